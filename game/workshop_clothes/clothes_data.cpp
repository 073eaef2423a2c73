#include "game/workshop_clothes/clothes_data.h"

#include "engine/assets/asset_store.h"
#include "engine/runtime/engine.h"
#include "game/toolkit/value_text.h"
#include "game/toolkit/level_data_file.h"

namespace clothes_data {

std::optional<std::string> readChecked(const std::function<void()>& read) {
  try {
    // Only a DataError becomes text; other exceptions pass through to the caller.
    read();
  } catch (const cb::DataError& e) {
    return std::string(e.what());
  }
  return std::nullopt;
}

cb::Value readFile() {
  return readLevelDataFile(kFile);
}

const cb::Value& item(const cb::Value& file, const std::string& key) {
  const cb::Value& v = file.at(key);
  // Called for its check alone, so an entry that is no dictionary fails here, not at a later
  // lookup.
  v.asMapChecked();
  return v;
}

std::string where(const cb::Value& v) {
  std::string out = v.source();
  if (!v.path().empty()) out += (out.empty() ? "" : ": ") + v.path();
  return out;
}

const cb::ValueVector& list(const cb::Value& v, size_t min, const char* what) {
  const cb::ValueVector& entries = v.asArrayChecked();
  if (entries.size() < min) {
    // With min 2, "stitch point" and one entry this reads "needs at least 2 stitch points, has 1".
    v.fail("needs at least " + std::to_string(min) + " " + what + (min == 1 ? "" : "s") + ", has " +
           std::to_string(entries.size()));
  }
  return entries;
}

cb::Vec2 point(const cb::Value& v) {
  return pointFromText(v.asStringChecked(), where(v));
}

cb::Color3B colour(const cb::Value& v) {
  return colourFromText(v.asStringChecked(), where(v));
}

}  // namespace clothes_data
