#include "game/workshop_shoes/shoe_data.h"

#include <string>

#include "game/toolkit/value_text.h"

namespace shoe_data {

namespace {

// The value's kind, as the error messages name it.
std::string found(const cb::Value& v) {
  return std::string("found ") + cb::Value::kindName(v.getType());
}

// The text of `v` read by `parse`; its failure is told with the value's file and key path.
cb::Vec2 pointIn(const cb::Value& v, cb::Vec2 (*parse)(const std::string&, const std::string&)) {
  const std::string text = v.asStringChecked();
  try {
    return parse(text, "");
  } catch (const cb::DataError& e) {
    v.fail(e.what());
  }
}

}  // namespace

cb::Vec2 pointOf(const cb::Value& v) {
  return pointIn(v, &pointFromText);
}

cb::Vec2 realPointOf(const cb::Value& v) {
  return pointIn(v, &realPointFromText);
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

std::string cutSoleName(const std::string& name, int item) {
  return item == 1 ? name : name + "_" + std::to_string(item);
}

}  // namespace shoe_data
