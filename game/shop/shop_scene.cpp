#include "game/shop/shop_scene.h"

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/engine.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/album/album.h"
#include "game/characters/animal_views.h"
#include "game/core/catalogue.h"
#include "game/core/game_state.h"
#include "game/core/scene_id.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/back_button.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"

using layout::times;
using layout::within;

ShopView ShopScene::view() const {
  ShopView v;
  v.bubble = bubble_;
  v.coin = coin_;
  v.bag = bag_;
  v.customer = customer_;
  v.backButton = backButton_;
  v.orderShows = waiting_ == Waiting::Order;
  v.coinWaits = waiting_ == Waiting::Coin;
  v.parcelWaits = waiting_ == Waiting::Parcel;
  return v;
}

bool ShopScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  screen_ = Screen::ofWindow();
  const Screen& s = screen_;
  const float by = s.by();

  placePicture(this, "BG_ML1.png", kBottomCentre, {s.width() / 2, 0}, cb::Vec2(s.bx(), by));
  cb::Layer* backLayer = cb::Layer::create();
  addChild(backLayer, 0);
  decorateTheBackWalls(backLayer);
  frontLayer_ = cb::Layer::create();
  addChild(frontLayer_, 3);
  setUpTheCounter();

  // The customer holder: its own opacity 0 hides only itself, the animal built into it shows.
  customer_ = cb::Sprite::create();
  customer_->setAnchorPoint(kBottomCentre);
  customer_->setPosition(PARKING_POINT);
  customer_->setScale(by);
  customer_->setContentSize({200, 300});
  customer_->setOpacity(0);
  addChild(customer_, 1);

  bubble_ = placeFrame(this, "Chat_Bbl1.png", kCentre, s.canvas(712, 550), 0, 2);
  bubble_->setTouchTarget(true);
  coin_ = placeFrame(this, "CoinImg1.png", kCentre, PARKING_POINT, by, 4);
  coin_->setTouchTarget(true);
  bag_ = placeFrame(this, "Bag_Img1.png", kBottomCentre, PARKING_POINT, by, 4);
  bag_->setTouchTarget(true);

  backButton_ = addBackButton(this, s.canvas(60, 708), s.ky(), 9, [this] { leaveForTheTitle(); });

  listenToTouches(false);

  switch (gameState().shopEntry) {
    case ShopEntry::Won:
      keepTheMadeItem();
      waitToPay();
      break;
    case ShopEntry::Failed:
      leaveSadFromTheCounter();
      break;
    case ShopEntry::Begin:
      scheduleOnce([this](float) { newCustomerWalksIn(); }, 1.0f, "newCustomerWalksIn");
      break;
  }
  return true;
}

void ShopScene::decorateTheBackWalls(cb::Node* layer) {
  const Screen& s = screen_;
  const float W = s.width(), H = s.height(), by = s.by();
  cb::Sprite* rightWall = placePicture(layer, "BG_SideW1.png", {1.f, 1.f}, {W, H}, by);
  const float h = rightWall->getContentSize().height;
  placeFrame(rightWall, "MS_Deco8.png", {0.5f, 0.9f}, {40, h});
  placeFrame(rightWall, "MS_Deco7.png", {0.5f, 0.9f}, {-70, h});
  placePicture(rightWall, "BG_SideD1.png", {0.85f, 1.f}, within(rightWall, 1.0, 0.85));

  cb::Sprite* leftWall = placePicture(layer, "BG_SideW2.png", {0.f, 1.f}, {0, H}, by);
  placeFrame(leftWall, "MS_Deco10.png", kBottomCentre, within(leftWall, 0.74, 0.47));
  placeFrame(layer, "MS_Deco9.png", kBottomCentre, {W / 2, 450 * s.ky()}, by);
}

void ShopScene::setUpTheCounter() {
  const Screen& s = screen_;
  const float by = s.by();
  placePicture(frontLayer_, "Table_A2.png", kBottomCentre, {s.width() / 2, 0},
               cb::Vec2(s.bx(), by));
  placeFrame(frontLayer_, "MS_Deco11.png", kBottomCentre, s.canvas(750, 120), by);
  cb::Sprite* display =
      placeFrame(frontLayer_, "MS_Deco13.png", {0.5f, 0.2f}, s.canvas(800, 90), by);

  // The coin counter: its right edge sits at its position on the counter display.
  coinCounter_ = cb::Label::createWithTTF("0", "ARLRDBD.ttf", 60);
  coinCounter_->setAlignment(cb::TextAlign::Left);
  coinCounter_->setAnchorPoint({1.f, 0.5f});
  coinCounter_->setPosition(within(display, 0.55, 0.885));
  coinCounter_->setTextColor(cb::Color4B(0, 0, 0, 255));
  coinCounter_->setOpacity(200);
  display->addChild(coinCounter_);

  placeFrame(frontLayer_, "MS_Deco14.png", {0.5f, 0.2f}, s.canvas(300, 120), by);
  placeFrame(frontLayer_, "MS_Deco12.png", kCentre, s.canvas(80, 150), by);
}

// ------------------------------------------------------------------ the visit of a customer

void ShopScene::showCustomerFront(const std::string& expression) {
  if (const std::optional<Animal> customer = gameState().customer) {
    showFrontView(customer_, *customer, expression);
  }
}

void ShopScene::showCustomerSide(const std::string& expression) {
  if (const std::optional<Animal> customer = gameState().customer) {
    showSideView(customer_, *customer, expression);
  }
}

void ShopScene::walkTo(cb::Vec2 to, float seconds, float scale) {
  // Tiny one-pixel hops, two a second (the fraction dropped), give the walk its bob.
  const int jumps = static_cast<int>(2 * seconds);
  customer_->runAction(cb::ScaleTo::create(seconds, scale));
  customer_->runAction(cb::JumpTo::create(seconds, to, 1, jumps));
}

void ShopScene::newCustomerWalksIn() {
  const Screen& s = screen_;
  // The product lines take turns with every customer, served or not.
  GameState& state = gameState();
  state.lastLine = nextLine(state.lastLine);
  state.line = state.lastLine;

  // A random animal; if it is the one who was just here, draw once more and take whatever comes.
  cb::Random& random = cb::Engine::current().random();
  Animal animal = ALL_ANIMALS[random.next() % ALL_ANIMALS.size()];
  if (animal == state.customer) animal = ALL_ANIMALS[random.next() % ALL_ANIMALS.size()];
  state.customer = animal;

  showCustomerSide("NORMAL");
  customer_->setPosition(s.canvas(-100, 250));
  customer_->setScale(times(0.5, s.by()));
  coinCounter_->setString("0");

  const float T = times(6, s.bx());
  walkTo(s.canvas(550, 100), T, s.by());
  scheduleOnce([this](float) { greet(); }, T + 0.2f, "greet");
}

void ShopScene::greet() {
  playSound("Hi.mp3");
  showCustomerFront("HEY");
  scheduleOnce([this](float) { placeTheOrder(); }, 2.0f, "placeTheOrder");
}

void ShopScene::placeTheOrder() {
  playSound("Voice_G4.mp3");
  showCustomerFront("WAITING");
  iconsShown_ = 1;
  // The bubble opens, then shows nine random icons 0.2 s apart and the order as the tenth.
  bubble_->runAction(cb::Sequence::create(
      cb::EaseSineOut::create(cb::ScaleTo::create(0.5f, screen_.by())),
      cb::Repeat::create(cb::Sequence::create(
                             cb::CallFuncN::create([this](cb::Node* n) { showNextBubbleIcon(n); }),
                             cb::DelayTime::create(0.2f)),
                         10)));
}

void ShopScene::showNextBubbleIcon(cb::Node* bubble) {
  bubble->removeAllChildren();
  cb::Random& random = cb::Engine::current().random();
  std::string icon;
  if (iconsShown_ == 10) {
    waiting_ = Waiting::Order;
    const int line = lineNumber(gameState().line);
    const int items = lineItemCount(line);
    if (items > 0) {
      const int item = static_cast<int>(random.next() % static_cast<uint32_t>(items)) + 1;
      icon = itemIconName(line, item);
    }
    scheduleOnce([this](float) { waitForTheOrderToBeTaken(); }, 1.0f, "waitForTheOrderToBeTaken");
  } else {
    ++iconsShown_;
    // A random icon of a random line: two separate draws, line first, and one of the first four
    // items, which every line has.
    const int line = static_cast<int>(random.next() % PRODUCT_LINE_COUNT) + 1;
    const int item = static_cast<int>(random.next() % 4) + 1;
    icon = itemIconName(line, item);
  }
  if (icon.empty()) return;
  placeFrame(bubble, icon, kCentre, within(bubble, 0.55, 0.45), 0.6f);
}

void ShopScene::waitForTheOrderToBeTaken() {
  const float by = screen_.by();
  bubble_->runAction(cb::RepeatForever::create(cb::Sequence::create(
      cb::ScaleTo::create(0.5f, times(1.05, by)), cb::ScaleTo::create(0.5f, by))));
  scheduleOnce([this](float) { giveUp(); }, 10.0f, "giveUp");
}

void ShopScene::takeTheOrder() {
  gameState().shopEntry = ShopEntry::Failed;
  playSound("SEffect_X1.mp3");
  showScene(SceneId::ItemPicker);
}

void ShopScene::giveUp() {
  playSound("Voice_G3.mp3");
  showCustomerFront("SAD");
  bubble_->stopAllActions();
  waiting_ = Waiting::Nothing;
  bubble_->runAction(cb::EaseBounceOut::create(cb::ScaleTo::create(0.5f, 0.f)));
  scheduleOnce([this](float) { walkOutSad(); }, 1.0f, "walkOutSad");
}

void ShopScene::walkOutSad() {
  showCustomerSide("SAD");
  const float T2 = times(7, screen_.bx());
  walkTo(screen_.canvas(-100, 250), T2, times(0.5, screen_.by()));
  scheduleOnce([this](float) { newCustomerWalksIn(); }, T2 + 1.0f, "newCustomerWalksIn");
}

void ShopScene::leaveSadFromTheCounter() {
  playSound("Voice_G3.mp3");
  showCustomerFront("SAD");
  customer_->setPosition(screen_.canvas(550, 100));
  customer_->setScale(screen_.by());
  scheduleOnce([this](float) { walkOutSad(); }, 3.0f, "walkOutSad");
}

void ShopScene::keepTheMadeItem() {
  // Nothing was made when the shop opens straight with "WIN".
  GameState& state = gameState();
  if (!state.madeItem) return;
  const AlbumRecord record{*state.madeItem, state.customer, CalendarDate::today()};
  state.madeItem.reset();
  Album::ofThisGame().add(record);
}

void ShopScene::waitToPay() {
  const float by = screen_.by();
  waiting_ = Waiting::Coin;
  coin_->setPosition(screen_.canvas(550, 100));
  pulseBetween(coin_, 0, 0.5f, times(1.1, by), by, true);

  customer_->setPosition(screen_.canvas(550, 100));
  customer_->setScale(by);
  playSound("Voice_G4.mp3");
  showCustomerFront("NORMAL");
  pointAtTheCounter();
}

void ShopScene::pointAtTheCounter() {
  cb::Sprite* target = waiting_ == Waiting::Coin ? coin_ : bag_;
  showTapHint(target, within(target, 0.5, 0.7), 1, 0, 10);
}

void ShopScene::takeTheCoin() {
  playSound("Coin_collect.mp3");
  coin_->removeAllChildren();
  waiting_ = Waiting::Nothing;
  coin_->stopAllActions();
  // Onto the counter display in one hop.
  coin_->runAction(cb::JumpTo::create(1.0f, screen_.canvas(770, 90), 100, 1));
  scheduleOnce([this](float) { raiseTheParcel(); }, 1.0f, "raiseTheParcel");
}

void ShopScene::raiseTheParcel() {
  coinCounter_->setString(cb::format("%d", kCoinsPaid));
  coin_->setPosition(PARKING_POINT);

  bag_->setPosition(screen_.canvas(550, -500));
  bag_->runAction(cb::Sequence::create(
      cb::EaseSineOut::create(cb::MoveTo::create(1.0f, screen_.canvas(550, 70))),
      cb::CallFunc::create([this] { waiting_ = Waiting::Parcel; })));
  scheduleOnce([this](float) { pointAtTheCounter(); }, 1.0f, "pointAtTheCounter");
}

void ShopScene::handOverTheParcel() {
  playSound("ICN_Effect1.mp3");
  waiting_ = Waiting::Nothing;
  bag_->removeAllChildren();
  bag_->runAction(cb::JumpBy::create(1.0f, {0, 0}, 100, 1));
  // Half-way through the hop the bag goes behind the counter, in front of the customer.
  bag_->runAction(cb::Sequence::create(cb::DelayTime::create(0.5f),
                                       cb::CallFunc::create([this] { reorderChild(bag_, 1); })));
  scheduleOnce([this](float) { thank(); }, 1.0f, "thank");
}

void ShopScene::thank() {
  playSound("ThankYou.mp3");
  showCustomerFront("HAPPY");
  scheduleOnce([this](float) { walkOutHappy(); }, 5.0f, "walkOutHappy");
}

void ShopScene::walkOutHappy() {
  bag_->setPosition(PARKING_POINT);
  showCustomerSide("HAPPY");
  const float T2 = times(7, screen_.bx());
  walkTo(screen_.canvas(-100, 250), T2, times(0.5, screen_.by()));
  scheduleOnce([this](float) { newCustomerWalksIn(); }, T2 + 1.0f, "newCustomerWalksIn");
}

// ------------------------------------------------------------------ input

void ShopScene::leaveForTheTitle() {
  pressBackButton(backButton_);
  showScene(SceneId::Title);
}

bool ShopScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  // Touch locations arrive in window pixels with y up: the drawing coordinates.
  const cb::Vec2 p = convertToNodeSpace(touch->getLocation());
  if (bubble_->getBoundingBox().containsPoint(p) && waiting_ == Waiting::Order) {
    takeTheOrder();
  } else if (coin_->getBoundingBox().containsPoint(p) && waiting_ == Waiting::Coin) {
    takeTheCoin();
  } else if (bag_->getBoundingBox().containsPoint(p) && waiting_ == Waiting::Parcel) {
    handOverTheParcel();
  }
  return true;
}
