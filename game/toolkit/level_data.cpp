#include "game/toolkit/level_data.h"

#include <cmath>
#include <map>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/toolkit/level_data_file.h"
#include "game/toolkit/value_text.h"

namespace level_data {
namespace {

// A file as last read: its bytes, and the root parsed from them. Only a file that parsed is kept
// (a missing or broken one is said and counted by the engine each time it is read, so a fresh
// engine still hears of it); what it holds then depends on the bytes alone.
struct Kept {
  std::vector<unsigned char> bytes;
  File file;
};

std::map<std::string, Kept>& kept() {
  static std::map<std::string, Kept> files;
  return files;
}

unsigned nextGeneration() {
  static unsigned generation = 0;
  return ++generation;
}

std::string quoted(const std::string& text) {
  return "\"" + text + "\"";
}

}  // namespace

const File& read(const char* name) {
  cb::AssetStore& assets = cb::Engine::current().assets();
  Kept& k = kept()[name];
  std::vector<unsigned char> bytes;
  const bool there = assets.readBytes(name, bytes);
  if (there && k.file.generation != 0 && !k.bytes.empty() && k.bytes == bytes) return k.file;
  cb::Value root;
  std::string error;
  if (there && bytes.size() <= kLevelDataMaxBytes &&
      cb::parsePlistBytes(reinterpret_cast<const char*>(bytes.data()), bytes.size(), name, root,
                          error)) {
    k = Kept{std::move(bytes), {std::move(root), nextGeneration()}};
  } else {
    // Missing, too large or broken: the engine's reader says so (once) and gives an empty
    // dictionary.
    k = Kept{{}, {readLevelDataFile(name), nextGeneration()}};
  }
  return k.file;
}

const cb::Value& entry(const cb::Value& dictionary, const std::string& key) {
  const cb::Value& v = dictionary.at(key);
  v.asMapChecked();
  return v;
}

const cb::ValueVector& list(const cb::Value& v, size_t min, size_t max, const char* what) {
  const cb::ValueVector& entries = v.asArrayChecked();
  if (entries.size() < min) {
    v.fail("needs at least " + std::to_string(min) + " " + what + (min == 1 ? "" : "s") + ", has " +
           std::to_string(entries.size()));
  }
  if (entries.size() > max) {
    v.fail(cb::format("has %zu %ss, at most %zu", entries.size(), what, max));
  }
  return entries;
}

int integer(const cb::Value& v) {
  switch (v.getType()) {
    case cb::Value::Type::Int:
      return v.asIntChecked();
    case cb::Value::Type::String:
      v.fail("expected an integer, found the text " + quoted(v.asString()));
    case cb::Value::Type::Real:
      v.fail("expected an integer, found the real " + v.asString());
    default:
      v.fail(std::string("expected an integer, found ") + cb::Value::kindName(v.getType()));
  }
}

int integerWithin(const cb::Value& v, int min, int max, const char* what) {
  const int n = integer(v);
  if (n < min || n > max) v.fail(cb::format("%d is not %s (%d to %d)", n, what, min, max));
  return n;
}

float number(const cb::Value& v) {
  switch (v.getType()) {
    case cb::Value::Type::Int:
    case cb::Value::Type::Real:
      return v.asFloatChecked();
    case cb::Value::Type::String:
      v.fail("expected a number, found the text " + quoted(v.asString()));
    default:
      v.fail(std::string("expected a number, found ") + cb::Value::kindName(v.getType()));
  }
}

float numberWithin(const cb::Value& v, float min, float max, const char* what) {
  const float n = number(v);
  if (!(n >= min && n <= max)) v.fail(cb::format("%g is not %s (%g to %g)", n, what, min, max));
  return n;
}

namespace {

// The text of `v` read by `parse`; its failure is told with the value's file and key path.
template <class Parse>
auto parsedText(const cb::Value& v, Parse parse) {
  const std::string text = v.asStringChecked();
  try {
    return parse(text);
  } catch (const cb::DataError& e) {
    v.fail(e.what());
  }
}

}  // namespace

cb::Vec2 point(const cb::Value& v) {
  const cb::Vec2 p = parsedText(v, [](const std::string& t) { return pointFromText(t); });
  if (std::fabs(p.x) > kLevelPointLimit || std::fabs(p.y) > kLevelPointLimit) {
    v.fail(cb::format("point text %s lies outside -%g to %g", quoted(v.asString()).c_str(),
                      kLevelPointLimit, kLevelPointLimit));
  }
  return p;
}

cb::Vec2 realPoint(const cb::Value& v, float min, float max) {
  const cb::Vec2 p = parsedText(v, [](const std::string& t) { return realPointFromText(t); });
  if (!(p.x >= min && p.x <= max && p.y >= min && p.y <= max)) {
    v.fail(
        cb::format("point text %s lies outside %g to %g", quoted(v.asString()).c_str(), min, max));
  }
  return p;
}

cb::Color3B colour(const cb::Value& v) {
  return parsedText(v, [](const std::string& t) { return colourFromText(t); });
}

std::string name(const cb::Value& v) {
  const std::string text = v.asStringChecked();
  if (text.empty()) v.fail("expected a frame name, found an empty text");
  return text;
}

}  // namespace level_data
