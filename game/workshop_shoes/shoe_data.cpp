#include "game/workshop_shoes/shoe_data.h"

#include <cmath>
#include <string>

#include "game/toolkit/bridge_method.h"

namespace shoe_data {

namespace {

// The value's kind, as the error messages name it.
std::string found(const cb::Value& v) {
  return std::string("found ") + cb::Value::kindName(v.getType());
}

}  // namespace

cb::Vec2 pointOf(const cb::Value& v) {
  const std::string text = v.asStringChecked();
  try {
    return Bridge_Method::POINT_TEXT(text);
  } catch (const cb::DataError& e) {
    v.fail(e.what());
  }
}

cb::Vec2 realPointOf(const cb::Value& v) {
  const std::string text = v.asStringChecked();
  try {
    return Bridge_Method::REAL_POINT_TEXT(text);
  } catch (const cb::DataError& e) {
    v.fail(e.what());
  }
}

int integerOf(const cb::Value& v) {
  if (v.getType() != cb::Value::Type::Int) v.fail("expected an integer, " + found(v));
  return v.asIntChecked();
}

float numberOf(const cb::Value& v) {
  if (v.getType() != cb::Value::Type::Int && v.getType() != cb::Value::Type::Real)
    v.fail("expected a number, " + found(v));
  return v.asFloatChecked();
}

std::string nameOf(const cb::Value& v) {
  const std::string text = v.asStringChecked();
  if (text.empty()) v.fail("expected a frame name, found an empty text");
  return text;
}

}  // namespace shoe_data
