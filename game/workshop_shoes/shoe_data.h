#pragma once
// Reading the shoe workshop's level data: point texts taken from plist values, and the kinds the
// readers insist on. Every failure throws cb::DataError naming the file, the key path and what is
// wrong ("DataMap1.plist: G2L1_V2/DOT_V2[5]: point text "12" needs 2 numbers separated by ","").

#include <string>

#include "engine/core/geometry.h"
#include "engine/core/value.h"

namespace shoe_data {

// A text of two whole numbers ("412,300").
cb::Vec2 pointOf(const cb::Value& v);
// A text of two decimal numbers ("0.5,0.25").
cb::Vec2 realPointOf(const cb::Value& v);
// An integer element (not a real, not a text).
int integerOf(const cb::Value& v);
// An integer or a real element.
float numberOf(const cb::Value& v);
// A text element that is not empty.
std::string nameOf(const cb::Value& v);

// The names of shoe `item`'s cut sole pictures and laser path in "DataMap1.plist": the first
// shoe's are the workshop's first names ("G2L1_ShapeL1", "G2L1_Shape1" to "G2L1_Shape3",
// "DOT_V2"), each other shoe's have its number after them ("G2L1_ShapeL1_2", "DOT_V2_2").
std::string cutSoleName(const std::string& name, int item);

}  // namespace shoe_data
