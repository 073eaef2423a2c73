#include "game/album/album.h"
#include "game/shop/shop_scene.h"

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/ui/button.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"
#include "game/core/catalogue.h"
#include "game/characters/animal_views.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"
#include "game/core/scene_id.h"

using layout::bx;
using layout::by;
using layout::canvas;
using layout::ky;
using layout::times;
using layout::within;

ShopScene* ShopScene::create() {
  return cb::createNode<ShopScene>();
}

ShopScene::ShopScene() = default;
ShopScene::~ShopScene() = default;

bool ShopScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  WIN_SIZE = cb::Engine::current().director().getWinSize();
  const float W = WIN_SIZE.width;

  BG_SPR = cb::Sprite::create("BG_ML1.png");
  BG_SPR->setAnchorPoint({0.5f, 0.f});
  BG_SPR->setPosition(W / 2, 0);
  BG_SPR->setScale(bx(), by());
  addChild(BG_SPR, 0);

  BACK_LAYER = cb::Layer::create();
  addChild(BACK_LAYER, 0);
  MS_DECO(BACK_LAYER, "BACK");

  FRONT_LAYER = cb::Layer::create();
  addChild(FRONT_LAYER, 3);
  MS_DECO(FRONT_LAYER, "FRONT");

  // The customer holder: its own opacity 0 hides only itself, the animal built into it shows.
  CHAR_NODE = cb::Sprite::create();
  CHAR_NODE->setAnchorPoint({0.5f, 0.f});
  CHAR_NODE->setPosition(PARKING_POINT);
  CHAR_NODE->setScale(by());
  CHAR_NODE->setContentSize({200, 300});
  CHAR_NODE->setOpacity(0);
  addChild(CHAR_NODE, 1);

  BUBBLE_SPR = cb::Sprite::createWithSpriteFrameName("Chat_Bbl1.png");
  BUBBLE_SPR->setAnchorPoint({0.5f, 0.5f});
  BUBBLE_SPR->setPosition(canvas(712, 550));
  BUBBLE_SPR->setScale(0);
  BUBBLE_SPR->setName("NULL");
  BUBBLE_SPR->setTouchTarget(true);
  addChild(BUBBLE_SPR, 2);

  COIN_SPR = cb::Sprite::createWithSpriteFrameName("CoinImg1.png");
  COIN_SPR->setAnchorPoint({0.5f, 0.5f});
  COIN_SPR->setPosition(PARKING_POINT);
  COIN_SPR->setScale(by());
  COIN_SPR->setName("NULL");
  COIN_SPR->setTouchTarget(true);
  addChild(COIN_SPR, 4);

  BAG_SPR = cb::Sprite::createWithSpriteFrameName("Bag_Img1.png");
  BAG_SPR->setAnchorPoint({0.5f, 0.f});
  BAG_SPR->setPosition(PARKING_POINT);
  BAG_SPR->setScale(by());
  BAG_SPR->setName("NULL");
  BAG_SPR->setTouchTarget(true);
  addChild(BAG_SPR, 4);

  BACK_BTN = cb::Button::create("BTN_Back.png", "BTN_Back.png");
  BACK_BTN->setAnchorPoint({0.5f, 0.5f});
  BACK_BTN->setPosition(canvas(60, 708));
  BACK_BTN->setScale(ky());
  BACK_BTN->setTouchEnabled(true);
  BACK_BTN->addClickEventListener([this](cb::Node*) { BACK_BTN_CLICKED(); });
  addChild(BACK_BTN, 9);

  listenToTouches(false);

  switch (gameState().shopEntry) {
    case ShopEntry::Won:
      keepTheMadeItem();
      TAKE_PAYMENT();
      break;
    case ShopEntry::Failed:
      START_FAIL();
      break;
    case ShopEntry::Begin:
      scheduleOnce([this](float) { START_BEGIN_1(); }, 1.0f, "START_BEGIN_1");
      break;
  }
  return true;
}

void ShopScene::MS_DECO(cb::Node* layer, std::string which) {
  const float W = WIN_SIZE.width;
  const float H = WIN_SIZE.height;
  if (which == "BACK") {
    cb::Sprite* rightWall = cb::Sprite::create("BG_SideW1.png");
    rightWall->setAnchorPoint({1.f, 1.f});
    rightWall->setPosition(W, H);
    rightWall->setScale(by());
    layer->addChild(rightWall);

    const float h = rightWall->getContentSize().height;
    cb::Sprite* deco8 = cb::Sprite::createWithSpriteFrameName("MS_Deco8.png");
    deco8->setAnchorPoint({0.5f, 0.9f});
    deco8->setPosition(40, h);
    rightWall->addChild(deco8);

    cb::Sprite* deco7 = cb::Sprite::createWithSpriteFrameName("MS_Deco7.png");
    deco7->setAnchorPoint({0.5f, 0.9f});
    deco7->setPosition(-70, h);
    rightWall->addChild(deco7);

    cb::Sprite* door = cb::Sprite::create("BG_SideD1.png");
    door->setAnchorPoint({0.85f, 1.f});
    door->setPosition(within(rightWall, 1.0, 0.85));
    rightWall->addChild(door);

    cb::Sprite* leftWall = cb::Sprite::create("BG_SideW2.png");
    leftWall->setAnchorPoint({0.f, 1.f});
    leftWall->setPosition(0, H);
    leftWall->setScale(by());
    layer->addChild(leftWall);

    cb::Sprite* deco10 = cb::Sprite::createWithSpriteFrameName("MS_Deco10.png");
    deco10->setAnchorPoint({0.5f, 0.f});
    deco10->setPosition(within(leftWall, 0.74, 0.47));
    leftWall->addChild(deco10);

    cb::Sprite* deco9 = cb::Sprite::createWithSpriteFrameName("MS_Deco9.png");
    deco9->setAnchorPoint({0.5f, 0.f});
    deco9->setPosition(W / 2, 450 * ky());
    deco9->setScale(by());
    layer->addChild(deco9);
  } else if (which == "FRONT") {
    cb::Sprite* table = cb::Sprite::create("Table_A2.png");
    table->setAnchorPoint({0.5f, 0.f});
    table->setPosition(W / 2, 0);
    table->setScale(bx(), by());
    FRONT_LAYER->addChild(table);

    cb::Sprite* deco11 = cb::Sprite::createWithSpriteFrameName("MS_Deco11.png");
    deco11->setAnchorPoint({0.5f, 0.f});
    deco11->setPosition(canvas(750, 120));
    deco11->setScale(by());
    FRONT_LAYER->addChild(deco11);

    cb::Sprite* display = cb::Sprite::createWithSpriteFrameName("MS_Deco13.png");
    display->setAnchorPoint({0.5f, 0.2f});
    display->setPosition(canvas(800, 90));
    display->setScale(by());
    FRONT_LAYER->addChild(display);

    // The coin counter: its right edge sits at its position on the counter display.
    COIN_LBL = cb::Label::createWithTTF("0", "ARLRDBD.ttf", 60);
    COIN_LBL->setAlignment(cb::TextAlign::Left);
    COIN_LBL->setAnchorPoint({1.f, 0.5f});
    COIN_LBL->setPosition(within(display, 0.55, 0.885));
    COIN_LBL->setTextColor(cb::Color4B(0, 0, 0, 255));
    COIN_LBL->setOpacity(200);
    display->addChild(COIN_LBL);

    cb::Sprite* deco14 = cb::Sprite::createWithSpriteFrameName("MS_Deco14.png");
    deco14->setAnchorPoint({0.5f, 0.2f});
    deco14->setPosition(canvas(300, 120));
    deco14->setScale(by());
    FRONT_LAYER->addChild(deco14);

    cb::Sprite* deco12 = cb::Sprite::createWithSpriteFrameName("MS_Deco12.png");
    deco12->setAnchorPoint({0.5f, 0.5f});
    deco12->setPosition(canvas(80, 150));
    deco12->setScale(by());
    FRONT_LAYER->addChild(deco12);
  }
}

// ------------------------------------------------------------------ the customer visit cycle

void ShopScene::CHAR_FRONT(const std::string& expression) {
  if (const std::optional<Animal> customer = gameState().customer) {
    showFrontView(CHAR_NODE, *customer, expression);
  }
}

void ShopScene::CHAR_SIDE(const std::string& expression) {
  if (const std::optional<Animal> customer = gameState().customer) {
    showSideView(CHAR_NODE, *customer, expression);
  }
}

void ShopScene::WALK(cb::Vec2 to, float seconds, float scale) {
  // Tiny one-pixel hops, two a second (the fraction dropped), give the walk its bob.
  const int jumps = static_cast<int>(2 * seconds);
  CHAR_NODE->runAction(cb::ScaleTo::create(seconds, scale));
  CHAR_NODE->runAction(cb::JumpTo::create(seconds, to, 1, jumps));
}

void ShopScene::START_BEGIN_1() {
  // The product lines take turns with every customer, served or not.
  GameState& state = gameState();
  state.lastLine = nextLine(state.lastLine);
  state.line = state.lastLine;

  // A random animal; if it is the one who was just here, draw once more and take whatever comes.
  cb::Random& random = cb::Engine::current().random();
  Animal animal = ALL_ANIMALS[random.next() % ALL_ANIMALS.size()];
  if (animal == state.customer) animal = ALL_ANIMALS[random.next() % ALL_ANIMALS.size()];
  state.customer = animal;

  CHAR_SIDE("NORMAL");
  CHAR_NODE->setPosition(canvas(-100, 250));
  CHAR_NODE->setScale(times(0.5, by()));
  COIN_LBL->setString("0");

  const float T = times(6, bx());
  WALK(canvas(550, 100), T, by());
  scheduleOnce([this](float) { START_BEGIN_2(); }, T + 0.2f, "START_BEGIN_2");
}

void ShopScene::START_BEGIN_2() {
  playSound("Hi.mp3");
  CHAR_FRONT("HEY");
  scheduleOnce([this](float) { WAITING_CHAR(); }, 2.0f, "WAITING_CHAR");
}

void ShopScene::WAITING_CHAR() {
  playSound("Voice_G4.mp3");
  CHAR_FRONT("WAITING");
  BUBBLE_SPR->setTag(1);
  // The bubble opens, then shows nine random icons 0.2 s apart and the order as the tenth.
  BUBBLE_SPR->runAction(cb::Sequence::create(
      cb::EaseSineOut::create(cb::ScaleTo::create(0.5f, by())),
      cb::Repeat::create(
          cb::Sequence::create(cb::CallFuncN::create([this](cb::Node* n) { PLAY_Anim_2(n); }),
                               cb::DelayTime::create(0.2f)),
          10)));
}

void ShopScene::PLAY_Anim_2(cb::Node* bubble) {
  bubble->removeAllChildren();
  cb::Random& random = cb::Engine::current().random();
  std::string icon;
  if (bubble->getTag() == 10) {
    bubble->setName("OPEN");
    const int line = lineNumber(gameState().line);
    const int items = lineItemCount(line);
    if (items > 0) {
      const int item = static_cast<int>(random.next() % static_cast<uint32_t>(items)) + 1;
      icon = itemIconName(line, item);
    }
    scheduleOnce([this](float) { PLAY_Anim_3(); }, 1.0f, "PLAY_Anim_3");
  } else {
    bubble->setTag(bubble->getTag() + 1);
    // A random icon of a random line: two separate draws, line first, and one of the first four
    // items, which every line has.
    const int line = static_cast<int>(random.next() % PRODUCT_LINE_COUNT) + 1;
    const int item = static_cast<int>(random.next() % 4) + 1;
    icon = itemIconName(line, item);
  }
  if (icon.empty()) return;
  cb::Sprite* sprite = cb::Sprite::createWithSpriteFrameName(icon);
  sprite->setAnchorPoint({0.5f, 0.5f});
  sprite->setPosition(within(bubble, 0.55, 0.45));
  sprite->setScale(0.6f);
  bubble->addChild(sprite);
}

void ShopScene::PLAY_Anim_3() {
  BUBBLE_SPR->runAction(cb::RepeatForever::create(cb::Sequence::create(
      cb::ScaleTo::create(0.5f, times(1.05, by())), cb::ScaleTo::create(0.5f, by()))));
  scheduleOnce([this](float) { GONE_SAD_1(); }, 10.0f, "GONE_SAD_1");
}

void ShopScene::ORDER_TAPPED() {
  gameState().shopEntry = ShopEntry::Failed;
  playSound("SEffect_X1.mp3");
  showScene(SceneId::ItemPicker);
}

void ShopScene::GONE_SAD_1() {
  playSound("Voice_G3.mp3");
  CHAR_FRONT("SAD");
  BUBBLE_SPR->stopAllActions();
  BUBBLE_SPR->setName("NULL");
  BUBBLE_SPR->runAction(cb::EaseBounceOut::create(cb::ScaleTo::create(0.5f, 0.f)));
  scheduleOnce([this](float) { GONE_SAD_2(); }, 1.0f, "GONE_SAD_2");
}

void ShopScene::GONE_SAD_2() {
  CHAR_SIDE("SAD");
  const float T2 = times(7, bx());
  WALK(canvas(-100, 250), T2, times(0.5, by()));
  scheduleOnce([this](float) { START_BEGIN_1(); }, T2 + 1.0f, "START_BEGIN_1");
}

void ShopScene::START_FAIL() {
  playSound("Voice_G3.mp3");
  CHAR_FRONT("SAD");
  CHAR_NODE->setPosition(canvas(550, 100));
  CHAR_NODE->setScale(by());
  scheduleOnce([this](float) { GONE_SAD_2(); }, 3.0f, "GONE_SAD_2");
}

void ShopScene::keepTheMadeItem() {
  // Nothing was made when the shop opens straight with "WIN".
  GameState& state = gameState();
  if (!state.madeItem) return;
  const AlbumRecord record{*state.madeItem, state.customer, CalendarDate::today()};
  state.madeItem.reset();
  Album::ofThisGame().add(record);
}

void ShopScene::TAKE_PAYMENT() {
  COIN_SPR->setName("TAKE");
  COIN_SPR->setTag(2);
  COIN_SPR->setPosition(canvas(550, 100));
  pulseBetween(COIN_SPR, 0, 0.5f, times(1.1, by()), by(), true);

  CHAR_NODE->setPosition(canvas(550, 100));
  CHAR_NODE->setScale(by());
  playSound("Voice_G4.mp3");
  CHAR_FRONT("NORMAL");
  SHOW_HINT();
}

void ShopScene::SHOW_HINT() {
  cb::Sprite* target = COIN_SPR->getName() == "TAKE" ? COIN_SPR : BAG_SPR;
  showTapHint(target, within(target, 0.5, 0.7), 1, 0, 10);
}

void ShopScene::COIN_TAPPED() {
  playSound("Coin_collect.mp3");
  COIN_SPR->removeAllChildren();
  COIN_SPR->setName("NULL");
  COIN_SPR->stopAllActions();
  // Onto the counter display in one hop.
  COIN_SPR->runAction(cb::JumpTo::create(1.0f, canvas(770, 90), 100, 1));
  scheduleOnce([this](float) { GIVE_PARCEL(); }, 1.0f, "GIVE_PARCEL");
}

void ShopScene::GIVE_PARCEL() {
  COIN_LBL->setString(cb::format("%d", COIN_SPR->getTag()));
  COIN_SPR->setPosition(PARKING_POINT);

  BAG_SPR->setPosition(canvas(550, -500));
  cb::Sprite* bag = BAG_SPR;
  BAG_SPR->runAction(
      cb::Sequence::create(cb::EaseSineOut::create(cb::MoveTo::create(1.0f, canvas(550, 70))),
                           cb::CallFunc::create([bag] { bag->setName("PAKED"); })));
  scheduleOnce([this](float) { SHOW_HINT(); }, 1.0f, "SHOW_HINT");
}

void ShopScene::BAG_TAPPED() {
  playSound("ICN_Effect1.mp3");
  BAG_SPR->setName("NULL");
  BAG_SPR->removeAllChildren();
  BAG_SPR->runAction(cb::JumpBy::create(1.0f, {0, 0}, 100, 1));
  // Half-way through the hop the bag goes behind the counter, in front of the customer.
  cb::Sprite* bag = BAG_SPR;
  BAG_SPR->runAction(cb::Sequence::create(
      cb::DelayTime::create(0.5f), cb::CallFunc::create([this, bag] { reorderChild(bag, 1); })));
  scheduleOnce([this](float) { GONE_HAPPY_1(); }, 1.0f, "GONE_HAPPY_1");
}

void ShopScene::GONE_HAPPY_1() {
  playSound("ThankYou.mp3");
  CHAR_FRONT("HAPPY");
  scheduleOnce([this](float) { GONE_HAPPY_2(); }, 5.0f, "GONE_HAPPY_2");
}

void ShopScene::GONE_HAPPY_2() {
  BAG_SPR->setPosition(PARKING_POINT);
  CHAR_SIDE("HAPPY");
  const float T2 = times(7, bx());
  WALK(canvas(-100, 250), T2, times(0.5, by()));
  scheduleOnce([this](float) { START_BEGIN_1(); }, T2 + 1.0f, "START_BEGIN_1");
}

// ------------------------------------------------------------------ input

void ShopScene::BACK_BTN_CLICKED() {
  cb::Engine::current().audio().stopAllEffects();
  playSound("Effect_B1.mp3");
  BACK_BTN->setTouchEnabled(false);
  BACK_BTN->runAction(cb::Sequence::create(cb::ScaleTo::create(0.2f, times(0.9, ky())),
                                           cb::ScaleTo::create(0.2f, ky())));
  showScene(SceneId::Title);
}

void ShopScene::convertTouch(cb::Touch* touch) {
  // Touch locations arrive in window pixels with y up: the drawing coordinates.
  TOUCH_POS = convertToNodeSpace(touch->getLocation());
}

bool ShopScene::onTouchBegan(cb::Touch* touch, cb::Event* event) {
  convertTouch(touch);
  if (BUBBLE_SPR->getBoundingBox().containsPoint(TOUCH_POS) && BUBBLE_SPR->getName() == "OPEN") {
    ORDER_TAPPED();
  } else if (COIN_SPR->getBoundingBox().containsPoint(TOUCH_POS) && COIN_SPR->getName() == "TAKE") {
    COIN_TAPPED();
  } else if (BAG_SPR->getBoundingBox().containsPoint(TOUCH_POS) && BAG_SPR->getName() == "PAKED") {
    BAG_TAPPED();
  }
  return true;
}

void ShopScene::onTouchEnded(cb::Touch* touch, cb::Event* event) {
  convertTouch(touch);
}
void ShopScene::onTouchMoved(cb::Touch* touch, cb::Event* event) {
  convertTouch(touch);
}
void ShopScene::onTouchCancelled(cb::Touch* touch, cb::Event* event) {
  convertTouch(touch);
}
