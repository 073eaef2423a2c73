#include "game/workshop_shoes/shoe_decorating.h"

#include "engine/action/action.h"
#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"
#include "game/toolkit/level_data_file.h"
#include "game/toolkit/workshop_room.h"
#include "game/toolkit/data_failure.h"
#include "game/workshop_shoes/shoe_data.h"
#include "game/workshop_shoes/shoe_layout.h"
#include "game/workshop_shoes/shoe_upper.h"
#include "game/toolkit/idle_hint.h"

using layout::by;
using layout::kx;
using layout::ky;
using layout::within;
using shoe_layout::fromCentre;
using shoe_layout::point;

namespace {

constexpr const char* kDataFile = "Data_V2.plist";

// The wings' second half: its frame and where it hinges.
struct Wing {
  const char* decoration;
  const char* otherHalf;
  cb::Vec2 anchor;
};
constexpr Wing kWings[] = {
    {"Deco_WingD1", "Deco_WingD1x.png", {1.f, 0.2f}},
    {"Deco_WingD2", "Deco_WingD2x.png", {0.95f, 0.2f}},
};

// One flap a second, from (from) to (to) and back, forever.
void flap(cb::Node* wing, cb::Vec2 from, cb::Vec2 to) {
  wing->runAction(cb::RepeatForever::create(cb::Sequence::create(
      cb::ScaleTo::create(0.5f, from.x, from.y), cb::ScaleTo::create(0.5f, to.x, to.y))));
}

}  // namespace

ShoeDecoratingScene* ShoeDecoratingScene::create() {
  return cb::createNode<ShoeDecoratingScene>();
}

ShoeDecoratingScene::ShoeDecoratingScene()
    : ITEM(gameState().item), COLOUR(gameState().shoeColour) {}
ShoeDecoratingScene::~ShoeDecoratingScene() = default;

bool ShoeDecoratingScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();
  WIN_CENTER = {WIN_SIZE.width / 2, WIN_SIZE.height / 2};

  BG_SPR = shoe_layout::addRoomPicture(this, "BG_P3.png");
  BG_FRONT = shoe_layout::addRoomPicture(this, "BG_Q1.png");
  try {
    readData();
  } catch (const cb::DataError& e) {
    BACK_BTN = workshop_room::addBackButton(this, [this] { BACK_BTN_CLICKED(); });
    leaveOnDataError(this, e);
    return true;
  }
  BUILD_LAYOUT();
  listenToTouches(false);
  IdleHint::attach(this, [this] { return IdleHint::inOrder(NEXT_BTN, CHOICE_BTNS); });
  return true;
}

void ShoeDecoratingScene::readData() {
  DATA_MAP = readLevelDataFile(kDataFile);
  const std::string key =
      cb::format("DECO_WEAR_%d_%d", lineNumber(gameState().line), gameState().item);
  if (!isShoeItem(ITEM)) {
    throw cb::DataError(cb::format("%s: %s: item %d is not a shoe item (1 to %d)", kDataFile,
                                   key.c_str(), ITEM, SHOE_ITEM_COUNT));
  }
  ITEM_MAP = DATA_MAP.at(key);
  ITEM_MAP.asMapChecked();
  PLACE_VALUES = ITEM_MAP.at("DecoV2");
  CHOICE_VALUES = ITEM_MAP.at("Deco_1");

  PLACES.clear();
  for (const cb::Value& place : PLACE_VALUES.asArrayChecked())
    PLACES.push_back(shoe_data::pointOf(place));
  if (PLACES.empty()) PLACE_VALUES.fail("no decoration place");
  if (CHOICE_VALUES.asArrayChecked().empty()) CHOICE_VALUES.fail("no decoration to choose");
  FETCH_DATA();

  PALETTE_POS.clear();
  for (size_t k = 0; k < DECO_NAMES.size(); ++k)
    PALETTE_POS.emplace_back(125.f, 30.f + 200.f * static_cast<float>(k));
}

void ShoeDecoratingScene::FETCH_DATA() {
  THUMB_NAMES.clear();
  DECO_NAMES.clear();
  PARENTS.clear();
  SCALES.clear();
  ANCHORS.clear();
  for (const cb::Value& choice : CHOICE_VALUES.asArrayChecked()) {
    choice.asMapChecked();
    THUMB_NAMES.push_back(shoe_data::nameOf(choice.at("Thumb_Img")));
    DECO_NAMES.push_back(shoe_data::nameOf(choice.at("Deco_Img")));
    const cb::Value& parent = choice.at("Parent_Deco");
    const int p = shoe_data::integerOf(parent);
    if (p < 0 || static_cast<size_t>(p) >= PLACES.size()) {
      parent.fail(
          cb::format("%d names no decoration place (DecoV2 has %zu, from 0)", p, PLACES.size()));
    }
    PARENTS.push_back(p);
    SCALES.push_back(shoe_data::numberOf(choice.at("Scale")));
    ANCHORS.push_back(shoe_data::realPointOf(choice.at("APoint")));
  }
}

void ShoeDecoratingScene::BUILD_LAYOUT() {
  STAND_SPR = cb::Sprite::createWithSpriteFrameName("G2L2_Stand2.png");
  STAND_SPR->setAnchorPoint({0.5f, 0.8f});
  STAND_SPR->setPosition(fromCentre(-100), 250 * by());
  STAND_SPR->setScale(by());
  addChild(STAND_SPR, 0);

  SOLE_SPR = cb::Sprite::createWithSpriteFrameName(cb::format("G2L1_FooterB%d.png", ITEM));
  SOLE_SPR->setAnchorPoint({0.5f, 0.f});
  SOLE_SPR->setPosition(fromCentre(-100), -500 * by());
  SOLE_SPR->setScale(by());
  addChild(SOLE_SPR, 1);
  UPPER_OFFSETS = shoeUpperOffsets(SOLE_SPR->getContentSize().width);
  READY_SHOES_DECO(SOLE_SPR, 0, "COLOR");
  SOLE_SPR->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(0.5f, {fromCentre(-100), 250 * by()})));

  for (const cb::Vec2& place : PLACES) {
    cb::Sprite* holder = cb::Sprite::create();
    holder->setContentSize({100, 100});
    holder->setAnchorPoint({0.5f, 0.5f});
    holder->setPosition(place);
    SOLE_SPR->addChild(holder, 10);
    PLACE_HOLDERS.push_back(holder);
  }
  onPlace_.assign(PLACES.size(), -1);

  const float innerHeight = (PALETTE_POS.back().y + 180) * by();
  PALETTE = shoe_layout::addPalette(this, innerHeight, static_cast<int>(DECO_NAMES.size()));
  for (size_t k = 0; k < DECO_NAMES.size(); ++k) {
    const int choice = static_cast<int>(k);
    cb::Button* button = shoe_layout::addChoiceButton(PALETTE, choice, PALETTE_POS[k] * by(), by(),
                                                      [this, choice] { DECO_BTN_CLICKED(choice); });
    cb::Sprite* thumb = cb::Sprite::createWithSpriteFrameName(THUMB_NAMES[k] + ".png");
    thumb->setPosition(within(button, 0.5, 0.5));
    thumb->setName("IMG");
    button->addChild(thumb, 0);
    CHOICE_BTNS.push_back(button);
  }

  BACK_BTN = workshop_room::addBackButton(this, [this] { BACK_BTN_CLICKED(); });
  NEXT_BTN = shoe_layout::addNextButton(this, [this] { DONE_METHOD(); });
}

void ShoeDecoratingScene::READY_SHOES_DECO(cb::Sprite* node, int, std::string mode) {
  buildShoeUpper(node, ITEM, COLOUR, mode, UPPER_OFFSETS, ShoeLook::Finished);
}

void ShoeDecoratingScene::DECO_BTN_CLICKED(int k) {
  if (k < 0 || static_cast<size_t>(k) >= DECO_NAMES.size()) return;
  const size_t choice = static_cast<size_t>(k);
  playSound("SEffect_X3.mp3");
  for (size_t i = 0; i < CHOICE_BTNS.size(); ++i) {
    if (cb::Node* thumb = CHOICE_BTNS[i]->getChildByName("IMG"))
      thumb->setScale(i == choice ? 0.9f : 1.f);
  }
  shoe_layout::showNextButton(NEXT_BTN);

  const int p = PARENTS[choice];
  cb::Sprite* holder = PLACE_HOLDERS[static_cast<size_t>(p)];
  // Some places sit in front of the strap (item 1, place 3) or behind the shoe (items 2 and 4,
  // place 1); once moved, they stay there.
  if (p == 3 && ITEM == 1) SOLE_SPR->reorderChild(holder, 2);
  if (p == 1 && (ITEM == 2 || ITEM == 4)) SOLE_SPR->reorderChild(holder, 0);

  // A place holds one decoration: the new one replaces the old.
  onPlace_[static_cast<size_t>(p)] = k;
  holder->removeAllChildren();
  const cb::Vec2 centre(50, 50);
  cb::Sprite* deco = cb::Sprite::createWithSpriteFrameName(DECO_NAMES[choice] + ".png");
  deco->setAnchorPoint(ANCHORS[choice]);
  deco->setPosition(centre);
  deco->setScale(SCALES[choice]);
  holder->addChild(deco, 1);
  addParticles(holder, "Spark_Part_P1.plist", centre, 1, 100);

  for (const Wing& wing : kWings) {
    if (DECO_NAMES[choice] != wing.decoration) continue;
    // The second wing opens the other way; the two flap in opposite phase.
    cb::Sprite* other = cb::Sprite::createWithSpriteFrameName(wing.otherHalf);
    other->setAnchorPoint(wing.anchor);
    other->setPosition(centre);
    other->setScale(SCALES[choice]);
    holder->addChild(other, 0);
    flap(other, {0.9f, 1.f}, {1.f, 0.9f});
    flap(deco, {1.f, 0.9f}, {0.9f, 1.f});
  }
  if (DECO_NAMES[choice] == "Deco_LineD1") {
    cb::Sprite* line = cb::Sprite::createWithSpriteFrameName("Deco_LineD1x.png");
    line->setPosition(within(deco, 0.5, 0.5));
    deco->addChild(line, 0);
  }
}

void ShoeDecoratingScene::DONE_METHOD() {
  PALETTE->runAction(cb::MoveBy::create(0.5f, point(500, 0)));
  NEXT_BTN->runAction(cb::Sequence::create(cb::DelayTime::create(0.5f), cb::FadeOut::create(1.0f)));
  playSound("Complete_E1.mp3");
  // Hearts from the bottom centre, confetti from both bottom corners.
  const float W = WIN_SIZE.width;
  addParticles(this, "Part_Heart1.plist", {W / 2, 0}, kx(), 100);
  addParticles(this, "Part_Confatti1.plist", {W, 0}, kx(), 100);
  addParticles(this, "Part_Confatti2.plist", {0, 0}, kx(), 100);
  scheduleOnce([this](float) { LC_METHOD(); }, 3.0f, "LC_METHOD");
}

void ShoeDecoratingScene::LC_METHOD() {
  GameState& state = gameState();
  state.shopEntry = ShopEntry::Won;
  // What was made goes on to the shop, for the album.
  MadeItem made{state.line, ITEM, COLOUR, {}};
  for (size_t p = 0; p < onPlace_.size(); ++p) {
    if (onPlace_[p] >= 0)
      made.decorations.push_back({static_cast<int>(p), DECO_NAMES[static_cast<size_t>(onPlace_[p])]});
  }
  state.madeItem = made;
  workshop_room::openTheShop();
}

void ShoeDecoratingScene::BACK_BTN_CLICKED() {
  workshop_room::leaveForTheShop(BACK_BTN, false);
}
