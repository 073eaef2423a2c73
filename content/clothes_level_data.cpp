// The clothes items' entries of "Data_V2.plist", written from the same designs the pictures are
// drawn from: WEAR_%d_%d (cutting and sewing) and DECO_WEAR_%d_%d (decorating) for lines 1, 2.
#include "content/clothes_content.h"
#include "content/clothes_design.h"
#include "game/core/workshop_numbers.h"

#include <cmath>

namespace content {
namespace {

// Rounds each coordinate to the nearest whole number, with halves going away from zero, so (12.5,
// -3.2) becomes "13,-3".
PlistValue pointText(Pt p) {
  return PlistValue::string(std::to_string(std::lround(p.x)) + "," +
                            std::to_string(std::lround(p.y)));
}

PlistValue makingData(const ClothesDesign& d) {
  PlistValue dots = PlistValue::array(), angles = PlistValue::array(), moves = PlistValue::array();
  for (const ClothesCut& cut : d.cuts) {
    PlistValue line = PlistValue::array(), turn = PlistValue::array();
    for (const Pt& p : cut.dots) line.push(pointText(p));
    for (int a : cut.angles) turn.push(PlistValue::integer(a));
    dots.push(std::move(line));
    angles.push(std::move(turn));
    moves.push(PlistValue::integer(cut.move));
  }
  // The wooden parts: their scales, where they wait (the reader moves that point
  // WOODEN_PART_SHIFT pixels to the left, so it is written as far to the right) and where they go.
  PlistValue scales = PlistValue::array(), starts = PlistValue::array(),
             targets = PlistValue::array();
  for (const ClothesPart& part : d.parts) {
    scales.push(PlistValue::real(part.scale));
    starts.push(pointText(part.start + Pt{WOODEN_PART_SHIFT, 0}));
    targets.push(pointText(part.target));
  }
  PlistValue wood = PlistValue::array();
  wood.push(std::move(scales)).push(std::move(starts)).push(std::move(targets));

  PlistValue seam = PlistValue::array(), turns = PlistValue::array();
  for (const Pt& p : d.seam) seam.push(pointText(p));
  for (double a : d.seamAngles) turns.push(PlistValue::integer(std::lround(a)));
  auto byte = [](double c) { return std::to_string(std::lround(c * 255)); };

  PlistValue item = PlistValue::dict();
  item.set("CutDotV2", std::move(dots));
  item.set("CutRot", std::move(angles));
  item.set("CutMove", std::move(moves));
  item.set("Count_Cut", static_cast<int>(d.pieces.size()));
  item.set("Count_Line", static_cast<int>(d.cuts.size()));
  item.set("WoodenPart", std::move(wood));
  item.set("SavingDot", std::move(seam));
  item.set("SavingRot", std::move(turns));
  item.set("DorCLR", byte(d.thread.r) + "," + byte(d.thread.g) + "," + byte(d.thread.b));
  return item;
}

// The single place is still wrapped in an array, as is the list of choices, which keeps the order
// of the design's decorations.
PlistValue decoratingData(const ClothesDesign& d) {
  PlistValue places = PlistValue::array();
  places.push(pointText(d.decoPlace));
  PlistValue choices = PlistValue::array();
  for (const ClothesDecoration& deco : d.decorations) {
    PlistValue entry = PlistValue::dict();
    entry.set("Thumb_Img", deco.thumb);
    entry.set("Deco_Img", deco.image);
    choices.push(std::move(entry));
  }
  PlistValue item = PlistValue::dict();
  item.set("DecoV2", std::move(places));
  item.set("Deco_1", std::move(choices));
  return item;
}

}  // namespace

// Fills in 24 entries, from "WEAR_1_1" to "DECO_WEAR_2_6". Line and index both count from 1, and
// clothesDesign is asked for the same twelve pairs in each pass.
void addClothesLevelData(PlistValue& dataV2) {
  for (int line = 1; line <= 2; ++line) {
    for (int index = 1; index <= 6; ++index) {
      const std::string key = std::to_string(line) + "_" + std::to_string(index);
      dataV2.set("WEAR_" + key, makingData(clothesDesign(line, index)));
    }
  }
  for (int line = 1; line <= 2; ++line) {
    for (int index = 1; index <= 6; ++index) {
      const std::string key = std::to_string(line) + "_" + std::to_string(index);
      dataV2.set("DECO_WEAR_" + key, decoratingData(clothesDesign(line, index)));
    }
  }
}

}  // namespace content
