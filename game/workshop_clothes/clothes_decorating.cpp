#include "game/workshop_clothes/clothes_decorating.h"

#include <algorithm>

#include "engine/action/action.h"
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
#include "game/toolkit/workshop_room.h"
#include "game/workshop_clothes/clothes_data.h"
#include "game/workshop_clothes/clothes_room.h"
#include "game/toolkit/idle_hint.h"

using layout::by;
using layout::canvas;
using layout::kx;
using layout::ky;
using layout::within;

ClothesDecoratingScene* ClothesDecoratingScene::create() {
  return cb::createNode<ClothesDecoratingScene>();
}

ClothesDecoratingScene::ClothesDecoratingScene()
    : LEVEL(lineNumber(gameState().line)), SUB_LEVEL(gameState().item) {}
ClothesDecoratingScene::~ClothesDecoratingScene() = default;

bool ClothesDecoratingScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();

  const std::optional<std::string> error = clothes_data::readChecked([this] { READ_DATA(); });
  DATA_OK = !error;

  BG_SPR = clothes_room::addBackground(this, "BG_A2.png");
  TABLE_SPR = clothes_room::addTable(this);
  clothes_room::addPatternCard(this, LEVEL, SUB_LEVEL);
  if (error) {
    BACK_BTN = clothes_room::leaveOnDataError(
        this, [this] { BACK_BTN_CLICKED(); }, *error);
    return true;
  }

  WEAR_SPR = clothes_room::addFrame(this, cb::format("G1L%d_Wear%d.png", LEVEL, SUB_LEVEL),
                                    {0.5f, 0.5f}, canvas(450, 384), ky());

  // Boxes without a picture: a decoration goes at the centre of one.
  for (const cb::Vec2& place : PLACES) {
    cb::Sprite* box = cb::Sprite::create();
    box->setContentSize({100, 100});
    box->setPosition(place);
    WEAR_SPR->addChild(box, 0);
    PLACE_NODES.push_back(box);
  }

  BUILD_PANEL();

  BACK_BTN = workshop_room::addBackButton(this, [this] { BACK_BTN_CLICKED(); });

  DONE_BTN = cb::Button::create("BTN_Right.png", "BTN_Right.png");
  DONE_BTN->setAnchorPoint({0.5f, 0.5f});
  DONE_BTN->setPosition(PARKING_POINT);
  DONE_BTN->setScale(0);
  DONE_BTN->setName("OUT");
  DONE_BTN->addClickEventListener([this](cb::Node*) {
    squeezeButton(DONE_BTN);
    DONE_BTN->setTouchEnabled(false);
    DONE_METHOD();
  });
  addChild(DONE_BTN, 5);

  listenToTouches(false);
  IdleHint::attach(this, [this] { return IdleHint::inOrder(DONE_BTN, DECO_BTNS); });
  return true;
}

void ClothesDecoratingScene::READ_DATA() {
  DATA = clothes_data::readFile();
  ITEM_DATA = clothes_data::item(DATA, cb::format("DECO_WEAR_%d_%d", LEVEL, SUB_LEVEL));
  DECO_V2 = ITEM_DATA.at("DecoV2");
  DECO_1 = ITEM_DATA.at("Deco_1");
  PLACES.clear();
  for (const cb::Value& place : clothes_data::list(DECO_V2, 1, "place")) {
    PLACES.push_back(clothes_data::point(place));
  }
  clothes_data::list(DECO_1, 1, "choice");
  FETCH_DATA();
}

void ClothesDecoratingScene::FETCH_DATA() {
  THUMBNAILS.clear();
  DECORATIONS.clear();
  BUTTON_POSITIONS.clear();
  for (const cb::Value& entry : DECO_1.asArrayChecked()) {
    entry.asMapChecked();
    THUMBNAILS.push_back(entry.at("Thumb_Img").asStringChecked());
    DECORATIONS.push_back(entry.at("Deco_Img").asStringChecked());
  }
  for (size_t i = 0; i < THUMBNAILS.size(); ++i) {
    BUTTON_POSITIONS.emplace_back(125.f, 30.f + 200.f * static_cast<float>(i));
  }
}

void ClothesDecoratingScene::BUILD_PANEL() {
  const float W = WIN_SIZE.width;
  const float H = WIN_SIZE.height;
  const float k = ky();
  const float b = by();

  PANEL = cb::ScrollView::create();
  PANEL->setDirection(cb::ScrollView::Direction::VERTICAL);
  PANEL->setContentSize({250 * k, H});
  PANEL->setAnchorPoint({1.f, 0.5f});
  PANEL->setPosition(W + 300 * b, 384 * b);
  PANEL->setTouchEnabled(true);
  PANEL->setScrollBarEnabled(false);
  // Up to 180 points above the last button; never smaller than the panel (it shows its top).
  const float innerHeight = (BUTTON_POSITIONS.back().y + 180) * b;
  PANEL->setInnerContainerSize({250 * k, std::max(innerHeight, H)});
  addChild(PANEL, 0);
  PANEL->runAction(
      cb::Sequence::create(cb::DelayTime::create(1.5f), cb::MoveTo::create(0.5f, {W, 384 * b})));

  float shelfY = 0;
  for (size_t i = 0; i < THUMBNAILS.size(); ++i) {
    cb::Sprite* shelf = cb::Sprite::createWithSpriteFrameName("G2L2_Desk1.png");
    shelf->setAnchorPoint({0.5f, 0.f});
    shelf->setPosition(PANEL->getContentSize().width / 2, shelfY);
    shelf->setScale(b);
    PANEL->addChild(shelf, 0);
    SHELVES.push_back(shelf);
    shelfY = static_cast<float>(static_cast<int>(200 * b + shelfY));

    // The button's own picture is see-through: the thumbnail is the look, the whole button area
    // takes the tap.
    const int choice = static_cast<int>(i);
    cb::Button* button = cb::Button::create("BTN_Back.png", "BTN_Back.png");
    button->setAnchorPoint({0.5f, 0.f});
    button->setPosition(BUTTON_POSITIONS[i] * k);
    button->setScale(k);
    button->setTouchEnabled(true);
    button->setTag(choice + 1);
    button->setName("OPEN");
    button->setOpacity(0);
    button->addClickEventListener([this, choice](cb::Node*) { DECO_BTN_CLICKED(choice); });
    PANEL->addChild(button, 5);
    DECO_BTNS.push_back(button);

    cb::Sprite* thumb = cb::Sprite::createWithSpriteFrameName(THUMBNAILS[i] + ".png");
    thumb->setPosition(within(button, 0.5, 0.5));
    thumb->setName("IMG");
    button->addChild(thumb, 0);
  }
}

void ClothesDecoratingScene::DECO_BTN_CLICKED(int i) {
  if (i < 0 || i >= static_cast<int>(DECO_BTNS.size())) return;
  playSound("SEffect_X3.mp3");
  // The chosen thumbnail looks pressed.
  for (size_t j = 0; j < DECO_BTNS.size(); ++j) {
    if (cb::Node* img = DECO_BTNS[j]->getChildByName("IMG")) {
      img->setScale(static_cast<int>(j) == i ? 0.9f : 1.0f);
    }
  }
  if (DONE_BTN->getName() == "OUT") {
    // It pops up at the upper right.
    DONE_BTN->setName("IN");
    DONE_BTN->setPosition(WIN_SIZE.width - 320 * ky(), 700 * ky());
    DONE_BTN->runAction(cb::ScaleTo::create(0.5f, ky()));
  }
  chosen_ = i;
  // Only the first place is used here.
  cb::Sprite* place = PLACE_NODES[0];
  place->removeAllChildren();  // the previous decoration and its sparkle
  cb::Sprite* deco = cb::Sprite::createWithSpriteFrameName(DECORATIONS[i] + ".png");
  const cb::Vec2 centre = within(place, 0.5, 0.5);
  deco->setPosition(centre);
  deco->setScale(LEVEL == 1 ? 0.8f : 1.0f);
  place->addChild(deco);
  addParticles(place, "Spark_Part_1.plist", centre, 1.0f, 100);
}

void ClothesDecoratingScene::DONE_METHOD() {
  const float W = WIN_SIZE.width;
  PANEL->runAction(cb::MoveBy::create(0.5f, {500 * kx(), 0}));
  DONE_BTN->runAction(cb::Sequence::create(cb::DelayTime::create(0.5f), cb::FadeOut::create(1.0f)));
  playSound("Complete_E1.mp3");
  addParticles(this, "Part_Heart1.plist", {W / 2, 0}, kx(), 100);
  addParticles(this, "Part_Confatti1.plist", {W, 0}, kx(), 100);
  addParticles(this, "Part_Confatti2.plist", {0, 0}, kx(), 100);
  scheduleOnce([this](float) { LC_METHOD(); }, 3.0f, "LC_METHOD");
}

void ClothesDecoratingScene::LC_METHOD() {
  GameState& state = gameState();
  state.shopEntry = ShopEntry::Won;  // the customer pays and takes the parcel
  // What was made goes on to the shop, for the album.
  MadeItem made{state.line, SUB_LEVEL, std::nullopt, {}};
  if (chosen_ >= 0) made.decorations.push_back({0, DECORATIONS[static_cast<size_t>(chosen_)]});
  state.madeItem = made;
  workshop_room::openTheShop();
}

void ClothesDecoratingScene::BACK_BTN_CLICKED() {
  workshop_room::leaveForTheShop(BACK_BTN, true);
}

// The scene only watches: the buttons and the panel handle every touch.
bool ClothesDecoratingScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
  return false;
}

void ClothesDecoratingScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
}

void ClothesDecoratingScene::onTouchEnded(cb::Touch* touch, cb::Event*) {
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
}
