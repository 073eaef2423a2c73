#pragma once
// Reading a clothes item's level data from "Data_V2.plist": the item's dictionary by its key and
// the values inside it, checked as the scenes read them. Every failure throws cb::DataError with
// a text that names the file, the key path and what is wrong, e.g.
//   Data_V2.plist: WEAR_1_3/CutMove[4]: 7 is not a cut move (0 to 4)
// which the scene hands to leaveOnDataError.

#include <functional>
#include <optional>
#include <string>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/value.h"

namespace clothes_data {

inline constexpr const char* kFile = "Data_V2.plist";

// Runs a scene's reading of its data: nothing when it went well, else the error's text.
std::optional<std::string> readChecked(const std::function<void()>& read);

// The whole file (read afresh: nothing is kept between scenes).
cb::Value readFile();
// The dictionary under `key` in the root of the file.
const cb::Value& item(const cb::Value& file, const std::string& key);

// "Data_V2.plist: WEAR_1_3/CutDotV2[0][2]": where a value sits, for messages.
std::string where(const cb::Value& v);

// An array with at least `min` entries; `what` names one entry ("cut line", "stitch point").
const cb::ValueVector& list(const cb::Value& v, size_t min, const char* what);

// The text forms: a point text ("412,300"), a colour text ("255,128,0").
cb::Vec2 point(const cb::Value& v);
cb::Color3B colour(const cb::Value& v);

}  // namespace clothes_data
