#pragma once
// The shoe workshop's level data, read once into typed parts and checked in one place (see
// game/toolkit/level_data.h): each shoe's laser path of sole cutting ("DataMap1.plist":
// G2L1_V2/DOT_V2, DOT_V2_2, ...)
// and each shoe's decorations ("Data_V2.plist": DECO_WEAR_<line>_<item>). The scenes, the workshop
// sheet and the tests all read these.

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "game/core/workshop_numbers.h"
#include "game/toolkit/level_data.h"

inline constexpr const char* LASER_PATH_FILE = "DataMap1.plist";
inline constexpr const char* SHOE_DECORATION_FILE = "Data_V2.plist";

inline constexpr int SHOE_ITEM_COUNT = 4;
inline bool isShoeItem(int item) {
  return item >= 1 && item <= SHOE_ITEM_COUNT;
}

// The cutter's path around the sole, in the cut piece's own pixels. A pass steps the cutter from
// point 0 to LAST_LASER_DOT and burns a line of one dot per pixel of the way, so the way is
// bounded: at most kMaxLength pixels (the pack's path is some 790).
struct LaserPath {
  static constexpr int kLastDot = LASER_LAST_DOT;  // points 0 to 106 are cut; more may follow
  static constexpr int kMaxPoints = 2048;
  static constexpr float kMaxLength = 8192;
  std::vector<cb::Vec2> points;  // at least kLastDot + 1
};

struct ShoeDecorationChoice {
  std::string thumbnail;        // "Thumb_Img", without ".png"
  std::string decoration;       // "Deco_Img", without ".png"
  int place = 0;                // "Parent_Deco": the index of the place it goes to
  float scale = 1;              // "Scale"
  cb::Vec2 anchor{0.5f, 0.5f};  // "APoint"
};

struct ShoeDecorating {
  static constexpr int kMaxPlaces = 16;
  static constexpr int kMaxChoices = 32;
  std::vector<cb::Vec2> places;  // in the sole's own pixels
  std::vector<ShoeDecorationChoice> choices;
};

// The names of shoe `item`'s cut sole pictures and laser path in "DataMap1.plist": the first
// shoe's are the workshop's first names ("G2L1_ShapeL1", "G2L1_Shape1" to "G2L1_Shape3",
// "DOT_V2"), each other shoe's have its number after them ("G2L1_ShapeL1_2", "DOT_V2_2").
std::string cutSoleName(const std::string& name, int item);

// The laser path around shoe `item`'s sole.
const Checked<LaserPath>& laserPath(int item);
// The decorations of shoe `item`, under the key of `line` (the shoe line, 3).
const Checked<ShoeDecorating>& shoeDecorating(int line, int item);
