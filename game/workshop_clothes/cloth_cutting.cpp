#include "game/workshop_clothes/cloth_cutting.h"

#include <algorithm>
#include <utility>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/core/host_calls.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"
#include "game/toolkit/workshop_room.h"
#include "game/workshop_clothes/clothes_data.h"
#include "game/workshop_clothes/clothes_room.h"
#include "game/toolkit/idle_hint.h"
#include "game/core/scene_id.h"

using clothes_room::addFrame;
using layout::canvas;
using layout::ky;
using layout::within;

namespace {
constexpr cb::Vec2 kCentre{0.5f, 0.5f};
}  // namespace

ClothCuttingScene* ClothCuttingScene::create() {
  return cb::createNode<ClothCuttingScene>();
}

ClothCuttingScene::ClothCuttingScene()
    : LEVEL(lineNumber(gameState().line)), SUB_LEVEL(gameState().item) {}
ClothCuttingScene::~ClothCuttingScene() = default;

bool ClothCuttingScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();

  const std::optional<std::string> error = clothes_data::readChecked([this] { READ_DATA(); });
  DATA_OK = !error;

  BUILD_ROOM();
  if (error) {
    BACK_BTN = clothes_room::leaveOnDataError(
        this, [this] { BACK_BTN_CLICKED(); }, *error);
    return true;
  }
  BUILD_CLOTH();
  listenToTouches(false);
  // Idle, the next part to lay or the mover to hold.
  IdleHint::attach(this, [this] {
    return !INPUT_ON    ? IdleHint::inOrder()
           : PHASE == 1 ? IdleHint::inOrder(WOOD_PARTS)
                        : IdleHint::inOrder(MOVER_SPR);
  });
  scheduleOnce([this](float) { PLAY_STEP_2(); }, 1.0f, "PLAY_STEP_2");
  START_STEP_1();
  return true;
}

void ClothCuttingScene::READ_DATA() {
  DATA = clothes_data::readFile();
  ITEM_DATA = clothes_data::item(DATA, cb::format("WEAR_%d_%d", LEVEL, SUB_LEVEL));
  CUT_DOT_LIST = ITEM_DATA.at("CutDotV2");
  CUT_ROT_LIST = ITEM_DATA.at("CutRot");
  WOOD_LIST = ITEM_DATA.at("WoodenPart");
  CUT_MOVE_LIST = ITEM_DATA.at("CutMove");

  WOOD_VEC2(0);

  // One cut move per cut, in cutting order.
  const cb::ValueVector& moves = clothes_data::list(CUT_MOVE_LIST, 1, "cut");
  const int cuts = static_cast<int>(moves.size());
  if (cuts > MAX_CUTS) {
    CUT_MOVE_LIST.fail(cb::format("%d cuts, at most %d", cuts, MAX_CUTS));
  }
  int leaving = 0;
  CUT_MOVES.clear();
  for (const cb::Value& m : moves) {
    const int move = m.asIntChecked();
    if (move < 0 || move > 4) m.fail(cb::format("%d is not a cut move (0 to 4)", move));
    if (move != 0) ++leaving;
    CUT_MOVES.push_back(move);
  }

  // Enough pieces for every piece that carries scissors and every piece that leaves, enough
  // line pictures for the cuts.
  const cb::Value& countCut = ITEM_DATA.at("Count_Cut");
  const int pieces = countCut.asIntChecked();
  const int neededPieces = std::max(ATTACH_TABLE[cuts - 1], leaving) + 1;
  if (pieces < neededPieces) {
    countCut.fail(
        cb::format("%d, the %d cuts need at least %d cloth pieces", pieces, cuts, neededPieces));
  }
  if (pieces > MAX_PICTURES) {
    countCut.fail(cb::format("%d, at most %d cloth pieces", pieces, MAX_PICTURES));
  }
  const cb::Value& countLine = ITEM_DATA.at("Count_Line");
  const int lines = countLine.asIntChecked();
  if (lines < cuts) {
    countLine.fail(cb::format("%d, the %d cuts need at least %d line pictures", lines, cuts, cuts));
  }
  if (lines > MAX_PICTURES) {
    countLine.fail(cb::format("%d, at most %d line pictures", lines, MAX_PICTURES));
  }

  // Every cut line: two dots or more, and an angle for each dot.
  clothes_data::list(CUT_DOT_LIST, cuts, "cut line");
  clothes_data::list(CUT_ROT_LIST, cuts, "list of angles");
  for (int i = 0; i < cuts; ++i) {
    const size_t dots = clothes_data::list(CUT_DOT_LIST.at(i), 2, "dot").size();
    clothes_data::list(CUT_ROT_LIST.at(i), dots, "angle");
    GET_VEC(i);
  }
  DOTS.clear();
  DOT_ANGLES.clear();
}

void ClothCuttingScene::BUILD_ROOM() {
  BG_SPR = clothes_room::addBackground(this, "BG_A1.png");

  DESK_SPR = cb::Sprite::create("G1L1_Desk.png");
  DESK_SPR->setAnchorPoint({0.6f, 0.5f});
  DESK_SPR->setPosition(canvas(612, 384));
  DESK_SPR->setScale(ky());
  addChild(DESK_SPR, 0);

  TABLE_SPR = clothes_room::addTable(this);

  const struct {
    const char* frame;
    cb::Vec2 at;
  } decorations[] = {{"G1L1_Deco1.png", {330, 325}},
                     {"G1L1_Deco2.png", {1115, 300}},
                     {"G1L1_Deco3.png", {1115, 100}}};
  for (const auto& d : decorations) addFrame(DESK_SPR, d.frame, kCentre, d.at);
}

void ClothCuttingScene::BUILD_CLOTH() {
  const std::string cloth = cb::format("G1L%d_Cloth%d.png", LEVEL, SUB_LEVEL);
  CLOTH_SPR = addFrame(this, cloth, kCentre, canvas(612, 384), ky());

  BACK_BTN = workshop_room::addBackButton(this, [this] { BACK_BTN_CLICKED(); });

  // Lies exactly on the cloth, so the hands put into it point at the cloth's own coordinates.
  HINT_SPR = addFrame(this, cloth, kCentre, canvas(612, 384), ky(), 10);
  HINT_SPR->setOpacity(0);
}

void ClothCuttingScene::WOOD_VEC2(int) {
  PART_SCALES.clear();
  PART_STARTS.clear();
  PART_TARGETS.clear();
  const cb::ValueVector& wood = clothes_data::list(WOOD_LIST, 3, "list");
  const cb::ValueVector& scales = wood[0].asArrayChecked();
  const cb::ValueVector& starts = clothes_data::list(wood[1], 1, "wooden part");
  const cb::ValueVector& targets = wood[2].asArrayChecked();
  if (scales.size() != starts.size() || targets.size() != starts.size()) {
    WOOD_LIST.fail(
        cb::format("the scales, waiting places and drop places differ in length (%zu, %zu, %zu)",
                   scales.size(), starts.size(), targets.size()));
  }
  for (size_t j = 0; j < starts.size(); ++j) {
    PART_SCALES.push_back(scales[j].asFloatChecked());
    // A part waits 50 pixels left of the point the data gives.
    const cb::Vec2 start = clothes_data::point(starts[j]);
    PART_STARTS.emplace_back(start.x - 50, start.y);
    PART_TARGETS.push_back(clothes_data::point(targets[j]));
  }
}

void ClothCuttingScene::GET_VEC(int i) {
  DOTS.clear();
  DOT_ANGLES.clear();
  const cb::ValueVector& dots = CUT_DOT_LIST.at(i).asArrayChecked();
  const cb::ValueVector& angles = CUT_ROT_LIST.at(i).asArrayChecked();
  PIECE_COUNT = ITEM_DATA.at("Count_Cut").asIntChecked();
  LINE_COUNT = ITEM_DATA.at("Count_Line").asIntChecked();
  for (size_t j = 0; j < dots.size(); ++j) {
    DOTS.push_back(clothes_data::point(dots[j]));
    DOT_ANGLES.push_back(angles.at(j).asIntChecked());
  }
}

void ClothCuttingScene::START_STEP_1() {
  WOOD_VEC2(0);
  for (size_t k = 0; k < PART_STARTS.size(); ++k) {
    const int n = static_cast<int>(k) + 1;
    const std::string part = cb::format("G1L%d_Wood%d_P%d.png", LEVEL, SUB_LEVEL, n);

    cb::Sprite* waiting = addFrame(CLOTH_SPR, part, kCentre, PART_STARTS[k], PART_SCALES[k]);
    waiting->setTag(1);  // not placed yet
    waiting->setTouchTarget(true);
    WOOD_PARTS.push_back(waiting);

    DRAG_PARTS.push_back(addFrame(CLOTH_SPR, part, kCentre, PARKING_POINT, PART_SCALES[k], 5));

    cb::Sprite* marker = cb::Sprite::create();
    marker->setPosition(PARKING_POINT);
    CLOTH_SPR->addChild(marker, 0);
    DROP_MARKERS.push_back(marker);

    cb::Sprite* placed = addFrame(CLOTH_SPR, part, kCentre, PART_TARGETS[k], 1.0f, 1);
    placed->setVisible(false);
    PLACED_PARTS.push_back(placed);

    OUTLINES.push_back(addFrame(CLOTH_SPR, cb::format("G1L%d_DLine%d_P%d.png", LEVEL, SUB_LEVEL, n),
                                kCentre, within(CLOTH_SPR, 0.5, 0.5)));
  }
}

void ClothCuttingScene::PLAY_STEP_2() {
  INPUT_ON = true;
  SHOW_HINT(2, PART_STARTS[0], PART_TARGETS[0]);
}

void ClothCuttingScene::SHOW_HINT(int kind, cb::Vec2 from, cb::Vec2 to) {
  if (kind != 2) return;
  // The hand slides from the first waiting part to its place, again and again.
  cb::Sprite* hand = cb::Sprite::createWithSpriteFrameName("Hint_Hand2.png");
  hand->setAnchorPoint({0.25f, 0.75f});
  hand->setPosition(from);
  HINT_SPR->addChild(hand);
  hand->runAction(cb::RepeatForever::create(
      cb::Sequence::create(cb::DelayTime::create(0.5f), cb::MoveTo::create(1.0f, to),
                           cb::DelayTime::create(0.5f), cb::MoveTo::create(0.0f, from))));
}

void ClothCuttingScene::convertTouch(cb::Touch* touch, bool toCloth) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
  if (toCloth && CLOTH_SPR) CLOTH_POS = CLOTH_SPR->convertToNodeSpace(touch->getLocation());
}

bool ClothCuttingScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  convertTouch(touch, true);
  if (!INPUT_ON) return false;
  if (PHASE == 1) {
    if (PICKED != NONE_PICKED) return false;
    for (size_t k = 0; k < WOOD_PARTS.size(); ++k) {
      cb::Sprite* part = WOOD_PARTS[k];
      if (!part->getWorldBoundingBox().containsPoint(TOUCH_POS) ||
          part->getNumberOfRunningActions() != 0 || part->getTag() != 1) {
        continue;
      }
      PICKED = static_cast<int>(k);
      HINT_SPR->removeAllChildren();  // the sliding hint goes for good
      playSound("Push2.mp3");
      part->setVisible(false);
      DRAG_PARTS[k]->setPosition(CLOTH_POS);
      DRAG_PARTS[k]->runAction(cb::ScaleTo::create(0.5f, 1.0f));
      OUTLINES[k]->runAction(cb::RepeatForever::create(cb::Blink::create(0.3f, 1)));
      return true;
    }
    return false;
  }
  if (PHASE == 2 && MOVER_SPR && onMover() && MOVER_SPR->getTag() == 0) {
    playSound("Push1.mp3");
    HINT_SPR->removeAllChildren();
    MOVER_SPR->setTag(1);  // held
    return true;
  }
  return false;
}

void ClothCuttingScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  convertTouch(touch, true);
  if (!INPUT_ON) return;
  if (PHASE == 1) {
    if (PICKED == NONE_PICKED) return;
    DRAG_PARTS[PICKED]->setPosition(CLOTH_POS);
    DROP_MARKERS[PICKED]->setPosition(CLOTH_POS);
    DROP_POS = TOUCH_POS;
    return;
  }
  // The mover never follows the finger freely: each move that lands on it advances it one dot.
  if (MOVER_SPR && MOVER_SPR->getTag() == 1 && onMover()) {
    const int last = static_cast<int>(DOTS.size()) - 1;
    if (PICKED >= last) return;
    ++PICKED;
    MOVER_SPR->setPosition(DOTS[PICKED]);
    if (PICKED == last) RIGHT_METHOD_1(0);
  }
}

void ClothCuttingScene::onTouchEnded(cb::Touch* touch, cb::Event*) {
  convertTouch(touch, false);
  if (!INPUT_ON) return;
  if (PHASE == 2) {
    playSound("Woosh_S2.mp3");
    if (MOVER_SPR) MOVER_SPR->setTag(0);  // released; it keeps its dot
    return;
  }
  if (PICKED == NONE_PICKED) return;
  playSound("Woosh_S1.mp3");
  const int k = PICKED;
  OUTLINES[k]->stopAllActions();
  OUTLINES[k]->setVisible(true);
  // The finger point where the part was last moved to lies in the place's box, edges included.
  if (PLACED_PARTS[k]->getWorldBoundingBox().containsPoint(DROP_POS)) {
    WOOD_PARTS[k]->setTag(0);  // placed; it stays hidden
    PLACED_PARTS[k]->setVisible(true);
    RIGHT_METHOD_1(k);
  } else {
    WOOD_PARTS[k]->setVisible(true);
    PARK_DRAG_PART(k);
    PICKED = NONE_PICKED;
  }
}

void ClothCuttingScene::PARK_DRAG_PART(int k) {
  // A copy let go of before it has grown shrinks back at once instead of growing on, parked.
  DRAG_PARTS[k]->stopAllActions();
  DRAG_PARTS[k]->setPosition(PARKING_POINT);
  DRAG_PARTS[k]->setScale(PART_SCALES[k]);
  DROP_MARKERS[k]->setPosition(PARKING_POINT);
  DROP_POS = PARKING_POINT;
}

bool ClothCuttingScene::onMover() const {
  return MOVER_SPR->getWorldBoundingBox().containsPoint(TOUCH_POS);
}

void ClothCuttingScene::RIGHT_METHOD_1(int k) {
  if (PHASE == 1) {
    PARK_DRAG_PART(k);
    addParticles(PLACED_PARTS[k], "Tap_Part_1.plist", within(PLACED_PARTS[k], 0.5, 0.5), 1.0f, 0);
    const bool allPlaced = std::all_of(WOOD_PARTS.begin(), WOOD_PARTS.end(),
                                       [](const cb::Sprite* p) { return p->getTag() == 0; });
    if (allPlaced) {
      INPUT_ON = false;
      scheduleOnce([this](float) { START_STEP_2(); }, 1.0f, "START_STEP_2");
    } else {
      PICKED = NONE_PICKED;
    }
    return;
  }

  // The mover has reached the last dot: the scissors cut back along the line by themselves.
  INPUT_ON = false;
  MOVER_SPR->setVisible(false);
  LINE_SPRS[CURRENT_CUT]->setVisible(false);
  ++CURRENT_CUT;
  const int dots = static_cast<int>(DOTS.size());
  SCISSOR_STEP = dots;

  cb::Sprite* scissors = cb::Sprite::createWithSpriteFrameName("G1L1_Scissor1.png");
  scissors->setAnchorPoint({0.5f, 0.9f});
  scissors->setPosition(DOTS.back());
  CLOTH_PIECES[ATTACH_TABLE[CURRENT_CUT - 1]]->addChild(scissors, 10);
  // They snip between their two pictures.
  scissors->runAction(cb::RepeatForever::create(
      cb::Sequence::create(cb::DelayTime::create(0.2f),
                           cb::CallFunc::create(frameFlipper(scissors, "G1L1_Scissor", 2)))));
  scissors->runAction(cb::Sequence::create(
      cb::Repeat::create(
          cb::Sequence::create(cb::CallFunc::create([this, scissors] { CALL_F1(scissors); }),
                               cb::DelayTime::create(0.2f)),
          static_cast<unsigned>(dots)),
      cb::CallFunc::create([this, k] { RIGHT_METHOD_2(k); })));
}

void ClothCuttingScene::CALL_F1(cb::Node* scissors) {
  if (SCISSOR_STEP <= 0) return;
  --SCISSOR_STEP;
  playSound("Twizzer.mp3");
  scissors->runAction(cb::MoveTo::create(0.2f, DOTS[SCISSOR_STEP]));
  scissors->runAction(cb::RotateTo::create(0.2f, static_cast<float>(DOT_ANGLES[SCISSOR_STEP])));
}

void ClothCuttingScene::RIGHT_METHOD_2(int k) {
  CLOTH_PIECES[ATTACH_TABLE[CURRENT_CUT - 1]]->removeAllChildren();  // the scissors go
  praise();
  addParticles(CLOTH_SPR, "ALL_Clean.plist", within(CLOTH_SPR, 0.5, 0.5), 1.0f, 0);

  cb::Vec2 away;
  switch (CUT_MOVES[CURRENT_CUT - 1]) {
    case 1:
      away = {1000, 0};  // to the right
      break;
    case 2:
      away = {0, 1000};  // up
      break;
    case 3:
      away = {0, -1000};  // down
      break;
    case 4:
      away = {-1000, 0};  // to the left
      break;
    default:
      RIGHT_METHOD_3(k);
      return;
  }
  // The pieces leave in index order; piece 0 always stays.
  ++REMOVED_PIECES;
  CLOTH_PIECES[REMOVED_PIECES]->runAction(cb::Sequence::create(
      cb::MoveBy::create(2.0f, away), cb::CallFunc::create([this, k] { RIGHT_METHOD_3(k); })));
}

void ClothCuttingScene::RIGHT_METHOD_3(int) {
  if (PHASE != 2) return;
  if (CURRENT_CUT == static_cast<int>(CUT_MOVES.size())) {
    // All cut: the wooden parts drop away one after another.
    for (size_t j = 0; j < PLACED_PARTS.size(); ++j) {
      PLACED_PARTS[j]->runAction(
          cb::Sequence::create(cb::DelayTime::create(0.5f + 0.5f * static_cast<float>(j)),
                               cb::MoveBy::create(0.5f, {0, -1000})));
    }
    clothes_room::praiseTheStep(BG_SPR);
    scheduleOnce([this](float) { LC_STEP_1(); }, 3.0f, "LC_STEP_1");
    return;
  }
  INPUT_ON = true;
  MOVER_SPR->setVisible(true);
  LINE_SPRS[CURRENT_CUT]->setVisible(true);
  LINE_SPRS[CURRENT_CUT]->runAction(cb::FadeIn::create(0.1f));
  GET_VEC(CURRENT_CUT);
  MOVER_SPR->setPosition(DOTS[0]);
  MOVER_SPR->setTag(0);
  showTapHint(HINT_SPR, DOTS[0], 1.0f, 0.0f, 1);
  PICKED = 0;
}

void ClothCuttingScene::START_STEP_2() {
  PICKED = 0;
  PHASE = 2;
  LINE_SPRS.clear();
  PLACED_PARTS.clear();
  CURRENT_CUT = 0;
  REMOVED_PIECES = 0;

  // The whole-cloth picture vanishes; the pieces below take its place (opacity is not passed on
  // to children). The laying's nodes go with the cloth's children.
  CLOTH_SPR->removeAllChildren();
  WOOD_PARTS.clear();
  DRAG_PARTS.clear();
  DROP_MARKERS.clear();
  OUTLINES.clear();
  CLOTH_SPR->runAction(cb::FadeOut::create(0.5f));

  GET_VEC(0);
  WOOD_VEC2(0);
  INPUT_ON = true;

  const cb::Vec2 centre = within(CLOTH_SPR, 0.5, 0.5);
  CLOTH_PIECES.clear();
  for (int c = 1; c <= PIECE_COUNT; ++c) {
    CLOTH_PIECES.push_back(addFrame(
        CLOTH_SPR, cb::format("G1L%d_Cloth%d_C%d.png", LEVEL, SUB_LEVEL, c), kCentre, centre));
  }
  for (size_t k = 0; k < PART_TARGETS.size(); ++k) {
    const int n = static_cast<int>(k) + 1;
    PLACED_PARTS.push_back(addFrame(CLOTH_SPR,
                                    cb::format("G1L%d_Wood%d_P%d.png", LEVEL, SUB_LEVEL, n),
                                    kCentre, PART_TARGETS[k], 1.0f, 1));
  }
  for (int l = 1; l <= LINE_COUNT; ++l) {
    cb::Sprite* line = addFrame(CLOTH_SPR, cb::format("G1L%d_CLine%d_P%d.png", LEVEL, SUB_LEVEL, l),
                                kCentre, centre, 1.0f, 2);
    line->setOpacity(0);
    LINE_SPRS.push_back(line);
  }
  MOVER_SPR = addFrame(CLOTH_SPR, "G1L1_Mover.png", kCentre, DOTS[0], 1.0f, 5);
  MOVER_SPR->setTag(0);
  MOVER_SPR->setTouchTarget(true);

  LINE_SPRS[0]->runAction(cb::FadeIn::create(0.1f));
  showTapHint(HINT_SPR, DOTS[0], 1.0f, 0.0f, 1);
}

void ClothCuttingScene::LC_STEP_1() {
  host::showAdvert();
  playSound("Winner_S1.mp3");
  showScene(SceneId::Sewing);
}

void ClothCuttingScene::BACK_BTN_CLICKED() {
  workshop_room::leaveForTheShop(BACK_BTN, true);
}
