#pragma once
// A clothes item's level data ("Data_V2.plist": WEAR_<line>_<item> for cutting and sewing,
// DECO_WEAR_<line>_<item> for decorating), read once into typed parts and checked in one place:
// every value of its kind, every number and list within the limits the scenes can take (see
// game/toolkit/level_data.h). Each part is checked on its own, so a scene fails only for its own
// part; the cutting scene, the sewing scene, the decorating scene, the workshop sheet and the
// tests all read these.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "game/core/workshop_numbers.h"
#include "game/toolkit/level_data.h"

inline constexpr const char* CLOTHES_DATA_FILE = "Data_V2.plist";

// Where a cut-off piece slides when its cut is done ("CutMove": 0 to 4).
enum class PieceMove { Stays, Right, Up, Down, Left };

struct ClothCut {
  std::vector<cb::Vec2> dots;  // the cut line, in the cloth's own pixels, two or more
  std::vector<int> angles;     // the scissors' rotation at each dot
  PieceMove move = PieceMove::Stays;
};

// A wooden part (a pattern template) of the laying.
struct WoodenPart {
  float scale = 1;   // while it waits beside the cloth
  cb::Vec2 waitsAt;  // WOODEN_PART_SHIFT pixels left of the point the data gives
  cb::Vec2 placeAt;  // its place on the cloth
};

struct ClothCutting {
  static constexpr int kMaxCuts = 15;
  // More pictures than any cloth could use: a count beyond it is a fault in the data.
  static constexpr int kMaxPictures = 64;
  static constexpr int kMaxDotsPerCut = 512;
  static constexpr int kMaxParts = 16;
  // Entry c is the cloth piece that carries the scissors of cut c (from 0).
  static constexpr int kScissorsPiece[kMaxCuts] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};

  std::vector<ClothCut> cuts;  // in cutting order, 1 to 15
  int pieceCount = 0;          // "Count_Cut": the cloth pictures "G1L<l>_Cloth<i>_C<n>.png"
  int linePictureCount = 0;    // "Count_Line": the line pictures "G1L<l>_CLine<i>_P<n>.png"
  std::vector<WoodenPart> parts;
};

struct Sewing {
  static constexpr int kMaxStitches = 1024;
  std::vector<cb::Vec2> stitches;    // the stitch path, in the garment's own pixels, two or more
  std::vector<float> garmentAngles;  // the garment's rotation at each stitch point
  cb::Color3B thread;                // "DorCLR"
};

struct ClothesDecorationChoice {
  std::string thumbnail;   // "Thumb_Img", without ".png"
  std::string decoration;  // "Deco_Img", without ".png"
};

struct ClothesDecorating {
  static constexpr int kMaxPlaces = 16;
  static constexpr int kMaxChoices = 32;
  std::vector<cb::Vec2> places;  // on the garment; the scene uses the first
  std::vector<ClothesDecorationChoice> choices;
};

struct ClothesItem {
  Checked<ClothCutting> cutting;
  Checked<Sewing> sewing;
  Checked<ClothesDecorating> decorating;
};

// Item `item` of clothes line `line` (1 or 2), as "Data_V2.plist" holds it now.
const ClothesItem& clothesItem(int line, int item);
