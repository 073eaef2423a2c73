#include "game/workshop_clothes/clothes_item.h"

#include <algorithm>
#include <map>
#include <utility>

#include "engine/core/log.h"

using namespace level_data;

namespace {

// The limits of what no scene would ever show, for the numbers that only turn or scale.
constexpr int kMaxAngle = 3600;
constexpr float kMaxPartScale = 8;

const cb::Value& makingEntry(const cb::Value& root, int line, int item) {
  return entry(root, cb::format("WEAR_%d_%d", line, item));
}

ClothCutting readCutting(const cb::Value& root, int line, int item) {
  const cb::Value& making = makingEntry(root, line, item);
  const cb::Value& dotLists = making.at("CutDotV2");
  const cb::Value& angleLists = making.at("CutRot");
  const cb::Value& wood = making.at("WoodenPart");
  const cb::Value& moveList = making.at("CutMove");
  ClothCutting c;

  // The wooden parts: three lists of equal length (scales, waiting places, places).
  const cb::ValueVector& woodLists = list(wood, 3, wood.asArrayChecked().size(), "list");
  const cb::ValueVector& scales = woodLists[0].asArrayChecked();
  const cb::ValueVector& starts = list(woodLists[1], 1, ClothCutting::kMaxParts, "wooden part");
  const cb::ValueVector& targets = woodLists[2].asArrayChecked();
  if (scales.size() != starts.size() || targets.size() != starts.size()) {
    wood.fail(
        cb::format("the scales, waiting places and drop places differ in length (%zu, %zu, %zu)",
                   scales.size(), starts.size(), targets.size()));
  }
  for (size_t j = 0; j < starts.size(); ++j) {
    WoodenPart part;
    part.scale = numberWithin(scales[j], 0.01f, kMaxPartScale, "a scale");
    const cb::Vec2 start = point(starts[j]);
    part.waitsAt = {start.x - static_cast<float>(WOODEN_PART_SHIFT), start.y};
    part.placeAt = point(targets[j]);
    c.parts.push_back(part);
  }

  // One move per cut, in cutting order.
  const cb::ValueVector& moves = moveList.asArrayChecked();
  if (moves.size() > static_cast<size_t>(ClothCutting::kMaxCuts)) {
    moveList.fail(cb::format("%zu cuts, at most %d", moves.size(), ClothCutting::kMaxCuts));
  }
  list(moveList, 1, ClothCutting::kMaxCuts, "cut");
  const int cuts = static_cast<int>(moves.size());
  int leaving = 0;
  std::vector<PieceMove> pieceMoves;
  for (const cb::Value& m : moves) {
    const int move = integer(m);
    if (move < 0 || move > 4) m.fail(cb::format("%d is not a cut move (0 to 4)", move));
    if (move != 0) ++leaving;
    pieceMoves.push_back(static_cast<PieceMove>(move));
  }

  // Enough pieces for every piece that carries scissors and every piece that leaves, enough
  // line pictures for the cuts.
  const cb::Value& countCut = making.at("Count_Cut");
  c.pieceCount = integer(countCut);
  const int neededPieces = std::max(ClothCutting::kScissorsPiece[cuts - 1], leaving) + 1;
  if (c.pieceCount < neededPieces) {
    countCut.fail(cb::format("%d, the %d cuts need at least %d cloth pieces", c.pieceCount, cuts,
                             neededPieces));
  }
  if (c.pieceCount > ClothCutting::kMaxPictures) {
    countCut.fail(
        cb::format("%d, at most %d cloth pieces", c.pieceCount, ClothCutting::kMaxPictures));
  }
  const cb::Value& countLine = making.at("Count_Line");
  c.linePictureCount = integer(countLine);
  if (c.linePictureCount < cuts) {
    countLine.fail(cb::format("%d, the %d cuts need at least %d line pictures", c.linePictureCount,
                              cuts, cuts));
  }
  if (c.linePictureCount > ClothCutting::kMaxPictures) {
    countLine.fail(
        cb::format("%d, at most %d line pictures", c.linePictureCount, ClothCutting::kMaxPictures));
  }

  // Every cut line: two dots or more, and an angle for each dot (more lines than cuts are
  // never shown).
  const cb::ValueVector& lines = dotLists.asArrayChecked();
  list(dotLists, static_cast<size_t>(cuts), lines.size(), "cut line");
  const cb::ValueVector& turns = angleLists.asArrayChecked();
  list(angleLists, static_cast<size_t>(cuts), turns.size(), "list of angles");
  for (int i = 0; i < cuts; ++i) {
    const cb::ValueVector& dots =
        list(lines[static_cast<size_t>(i)], 2, ClothCutting::kMaxDotsPerCut, "dot");
    const cb::Value& turnList = turns[static_cast<size_t>(i)];
    const cb::ValueVector& angles =
        list(turnList, dots.size(), turnList.asArrayChecked().size(), "angle");
    ClothCut cut;
    cut.move = pieceMoves[static_cast<size_t>(i)];
    for (size_t j = 0; j < dots.size(); ++j) {
      cut.dots.push_back(point(dots[j]));
      cut.angles.push_back(integerWithin(angles[j], -kMaxAngle, kMaxAngle, "an angle"));
    }
    c.cuts.push_back(std::move(cut));
  }
  return c;
}

Sewing readSewing(const cb::Value& root, int line, int item) {
  const cb::Value& making = makingEntry(root, line, item);
  const cb::Value& dots = making.at("SavingDot");
  const cb::Value& turns = making.at("SavingRot");
  const cb::ValueVector& stitches = list(dots, 2, Sewing::kMaxStitches, "stitch point");
  const cb::ValueVector& angles =
      list(turns, stitches.size(), turns.asArrayChecked().size(), "angle");
  const cb::Value& thread = making.at("DorCLR");
  Sewing s;
  for (size_t j = 0; j < stitches.size(); ++j) {
    s.stitches.push_back(point(stitches[j]));
    s.garmentAngles.push_back(numberWithin(angles[j], -kMaxAngle, kMaxAngle, "an angle"));
  }
  s.thread = colour(thread);
  return s;
}

ClothesDecorating readDecorating(const cb::Value& root, int line, int item) {
  const cb::Value& deco = entry(root, cb::format("DECO_WEAR_%d_%d", line, item));
  const cb::Value& placeList = deco.at("DecoV2");
  const cb::Value& choiceList = deco.at("Deco_1");
  ClothesDecorating d;
  for (const cb::Value& place : list(placeList, 1, ClothesDecorating::kMaxPlaces, "place")) {
    d.places.push_back(point(place));
  }
  for (const cb::Value& choice : list(choiceList, 1, ClothesDecorating::kMaxChoices, "choice")) {
    choice.asMapChecked();
    ClothesDecorationChoice c;
    c.thumbnail = name(choice.at("Thumb_Img"));
    c.decoration = name(choice.at("Deco_Img"));
    d.choices.push_back(std::move(c));
  }
  return d;
}

}  // namespace

const ClothesItem& clothesItem(int line, int item) {
  static ItemsOfFile<std::pair<int, int>, ClothesItem> items(CLOTHES_DATA_FILE);
  return items.get({line, item}, [&](const cb::Value& root) {
    ClothesItem c;
    c.cutting = checked<ClothCutting>([&] { return readCutting(root, line, item); });
    c.sewing = checked<Sewing>([&] { return readSewing(root, line, item); });
    c.decorating = checked<ClothesDecorating>([&] { return readDecorating(root, line, item); });
    return c;
  });
}
