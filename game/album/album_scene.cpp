#include "game/album/album_scene.h"

#include <algorithm>
#include <cmath>

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/album/album.h"
#include "game/album/album_card.h"
#include "game/album/card_picture.h"
#include "game/core/layout.h"
#include "game/core/scene_id.h"
#include "engine/scene/label.h"
#include "game/toolkit/adult_gate.h"
#include "game/toolkit/asked_twice.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/sound.h"

using layout::bx;
using layout::by;
using layout::canvas;
using layout::ky;

namespace {

// The open book's picture is 920 x 640; its pages' places, in its own points.
constexpr float kBookWidth = 920;
constexpr float kBookHeight = 640;
constexpr float kBookSize = 0.9f;  // of ky, and at most this much of a narrow window's width
constexpr float kBookShare = 0.86f;
constexpr float kBookMiddle = 0.456f;  // of the window's height
constexpr cb::Vec2 kCardPlaces[AlbumScene::kCardsPerSpread] = {
    {247, 454}, {247, 190}, {673, 454}, {673, 190}};
constexpr cb::Vec2 kEmptyPictureAt{247, 322};
constexpr cb::Vec2 kEmptyPlayAt{690, 322};
constexpr float kEmptyPlaySize = 0.9f;  // of the book's scale
constexpr float kCardScale = 0.92f;     // of the book's points
constexpr float kArrowInset = 0;        // the arrows' middles, from the book's left and right edges
// A finger that travels this far across the book (in canvas points) turns the pages.
constexpr float kSwipe = 60;
constexpr float kTap = 24;
// The large card fills this much of the window at most.
constexpr float kLargeShare = 0.8f;
constexpr int kLargeZ = 20;
// With the grown-ups' buttons, the large card steps up and shrinks to this much of its size.
constexpr float kAsideScale = 0.62f;
constexpr float kAsideMiddle = 0.6f;      // of the window's height
constexpr float kWordButtonsY = 0.17f;    // of the window's height
constexpr float kWordButtonsApart = 140;  // canvas points either side of the middle
// How long Save says what became of the picture ("Saved!", "Not saved").
constexpr float kSavedWordSeconds = 2.f;

// A window point on the node's content box (turned as the node is).
bool contains(const cb::Node* node, cb::Vec2 point) {
  const cb::Vec2 local = node->convertToNodeSpace(point);
  const cb::Size s = node->getContentSize();
  return local.x >= 0 && local.y >= 0 && local.x <= s.width && local.y <= s.height;
}

cb::Button* addButton(cb::Node* parent, const std::string& picture, cb::Vec2 at, float scale,
                      cb::Button::TextureResType type, int z) {
  cb::Button* b = cb::Button::create(picture, picture, "", type);
  b->setAnchorPoint({0.5f, 0.5f});
  b->setPosition(at);
  b->setScale(scale);
  parent->addChild(b, z);
  return b;
}

}  // namespace

AlbumScene* AlbumScene::create() {
  return cb::createNode<AlbumScene>();
}

AlbumScene::AlbumScene() = default;
AlbumScene::~AlbumScene() = default;

bool AlbumScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  reloadItems();

  const cb::Size win = cb::Engine::current().director().getWinSize();
  cb::Sprite* room = cb::Sprite::create("BG_Album.png");
  room->setAnchorPoint({0.5f, 0.f});
  room->setPosition(win.width / 2, 0);
  room->setScale(bx(), by());
  addChild(room, 0);

  buildBook();
  back_ =
      addButton(this, "BTN_Back.png", canvas(60, 708), ky(), cb::Button::TextureResType::LOCAL, 10);
  back_->addClickEventListener([this](cb::Node*) { leaveForTheTitle(); });

  if (items_.empty()) {
    showing_ = Showing::Empty;
    buildEmptyPage();
  } else {
    spreadHolder_ = buildSpread(0);
    book_->addChild(spreadHolder_, 1);
  }
  showArrows();
  listenToTouches(false);
  listenToBackKey();
  return true;
}

void AlbumScene::buildBook() {
  const cb::Size win = cb::Engine::current().director().getWinSize();
  bookScale_ = std::min(kBookSize * ky(), kBookShare * win.width / kBookWidth);
  book_ = cb::Sprite::create("Album_Book.png");
  book_->setAnchorPoint({0.5f, 0.5f});
  book_->setPosition(win.width / 2, kBookMiddle * win.height);
  book_->setScale(bookScale_);
  addChild(book_, 1);

  const cb::Vec2 middle = book_->getPosition();
  const float edge = (kBookWidth / 2 - kArrowInset) * bookScale_;
  previous_ = addButton(this, "Album_ArrowL.png", {middle.x - edge, middle.y}, bookScale_,
                        cb::Button::TextureResType::PLIST, 5);
  previous_->addClickEventListener([this](cb::Node*) { turnPages(-1); });
  next_ = addButton(this, "Album_Arrow.png", {middle.x + edge, middle.y}, bookScale_,
                    cb::Button::TextureResType::PLIST, 5);
  next_->addClickEventListener([this](cb::Node*) { turnPages(+1); });
}

void AlbumScene::buildEmptyPage() {
  cb::Sprite* picture = cb::Sprite::createWithSpriteFrameName("Album_Empty.png");
  picture->setPosition(kEmptyPictureAt);
  book_->addChild(picture, 1);
  // The way to the shop, where the next item is made.
  const cb::Vec2 at = book_->convertToWorldSpace(kEmptyPlayAt);
  const float scale = kEmptyPlaySize * bookScale_;
  play_ = addButton(this, "BTN_Play.png", at, scale, cb::Button::TextureResType::LOCAL, 5);
  pulseBetween(play_, 0, 0.5f, layout::times(1.1, scale), scale, true);
  play_->addClickEventListener([this](cb::Node*) {
    squeezeButton(play_);
    playSound("Effect_B2.mp3");
    play_->setTouchEnabled(false);
    showSceneWhenReady(SceneId::Shop, play_);
  });
}

void AlbumScene::reloadItems() {
  // Newest first: what the child has just made opens the album.
  const Album album = Album::ofThisGame();
  items_.assign(album.items().rbegin(), album.items().rend());
}

int AlbumScene::spreadCount() const {
  return static_cast<int>((items_.size() + kCardsPerSpread - 1) / kCardsPerSpread);
}

cb::Node* AlbumScene::buildSpread(int spread) {
  cb::Node* holder = cb::Node::create();
  holder->setContentSize({kBookWidth, kBookHeight});
  cards_.clear();
  cardItems_.clear();
  std::vector<std::string> problems;
  for (int slot = 0; slot < kCardsPerSpread; ++slot) {
    const size_t index = static_cast<size_t>(spread * kCardsPerSpread + slot);
    if (index >= items_.size()) break;
    AlbumCard card = buildAlbumCard(items_[index], kCardScale, "NORMAL");
    card.card->setPosition(kCardPlaces[slot]);
    card.card->setTouchTarget(true);
    // A little tilt each, as cards stuck in by hand.
    card.card->setRotation(slot % 3 == 0 ? -2.f : (slot % 3 == 1 ? 1.5f : -1.f));
    holder->addChild(card.card, 1);
    cards_.push_back(card.card);
    cardItems_.push_back(index);
    for (const std::string& p : card.problems) problems.push_back(p);
  }
  if (!problems.empty()) {
    cb::log("album: %zu cards drawn without part of their recipe (%s)", problems.size(),
            problems.front().c_str());
  }
  return holder;
}

void AlbumScene::showArrows() {
  const bool pages = showing_ == Showing::Pages;
  const bool before = pages && spread_ > 0;
  const bool after = pages && spread_ + 1 < spreadCount();
  previous_->setVisible(before);
  previous_->setTouchEnabled(before);
  next_->setVisible(after);
  next_->setTouchEnabled(after);
}

void AlbumScene::turnPages(int direction) {
  if (showing_ != Showing::Pages || turning_) return;
  const int to = spread_ + (direction > 0 ? 1 : -1);
  if (to < 0 || to >= spreadCount()) return;
  turning_ = true;
  playSound("ICN_Effect1.mp3");
  // The pages shown slide off the way the finger went; the next ones come in behind them.
  const cb::Size win = cb::Engine::current().director().getWinSize();
  const float away = win.width / bookScale_ + kBookWidth;
  cb::Node* leaving = spreadHolder_;
  leaving->runAction(cb::Sequence::create(
      cb::EaseSineIn::create(cb::MoveTo::create(kTurnSeconds, {direction > 0 ? -away : away, 0})),
      cb::RemoveSelf::create()));
  spread_ = to;
  spreadHolder_ = buildSpread(spread_);
  spreadHolder_->setPosition(direction > 0 ? away : -away, 0);
  book_->addChild(spreadHolder_, 1);
  spreadHolder_->runAction(
      cb::Sequence::create(cb::EaseSineOut::create(cb::MoveTo::create(kTurnSeconds, {0, 0})),
                           cb::CallFunc::create([this] { turning_ = false; })));
  showArrows();
}

void AlbumScene::showLarge(size_t slot) {
  if (showing_ != Showing::Pages || turning_ || slot >= cards_.size()) return;
  showing_ = Showing::Large;
  const cb::Size win = cb::Engine::current().director().getWinSize();
  large_ = cb::Node::create();
  addChild(large_, kLargeZ);
  cb::DrawNode* dim = cb::DrawNode::create();
  dim->drawSegment({-10, win.height / 2}, {win.width + 10, win.height / 2}, win.height / 2 + 10,
                   {0.12f, 0.06f, 0.12f, 0.55f});
  large_->addChild(dim, 0);

  const float scale = std::min(win.width * kLargeShare / AlbumCard::kWidth,
                               win.height * kLargeShare / AlbumCard::kHeight);
  largeItem_ = cardItems_[slot];
  AlbumCard card = buildAlbumCard(items_[largeItem_], scale, "HAPPY");
  card.card->setPosition(win.width / 2, win.height / 2);
  card.card->setTouchTarget(true);
  large_->addChild(card.card, 1);
  largeCard_ = card.card;
  card.card->setScale(scale * 0.4f);
  card.card->runAction(cb::EaseBackOut::create(cb::ScaleTo::create(0.3f, scale)));
  addParticles(card.card, "Spark_Part_1.plist", {138, 120}, 1.f, 100);
  playSound("SEffect_X3.mp3");
  praise();
  // Under it, nothing but the way out answers a tap.
  showArrows();
  for (cb::Node* c : cards_) c->setTouchTarget(false);

  // The grown-ups' key, small and plain in the corner.
  grownUps_ =
      addButton(large_, "Album_GrownUps.png", {win.width - 60 * ky(), win.height - 60 * ky()}, ky(),
                cb::Button::TextureResType::PLIST, 2);
  grownUps_->addClickEventListener([this](cb::Node*) {
    squeezeButton(grownUps_);
    playSound("Click_A2.mp3");
    AdultGate::ask(this, [this] { showGrownUpButtons(); });
  });
}

cb::Button* AlbumScene::addWordButton(const std::string& word, cb::Vec2 at,
                                      std::function<void()> onClick, const std::string& question,
                                      cb::Label** wordOut) {
  cb::Button* button =
      addButton(large_, "Parents_Button.png", at, ky(), cb::Button::TextureResType::LOCAL, 3);
  // The word drawn at the size it shows.
  const float textScale = ky();
  cb::Label* label = cb::Label::createWithTTF(word, "ARLRDBD.ttf", 30 * textScale);
  label->setTextColor({255, 255, 255, 255});
  label->setPosition(layout::within(button, 0.5, 0.55));
  label->setScale(1 / textScale);
  button->addChild(label, 1);
  if (wordOut) *wordOut = label;
  std::function<void()> press = question.empty()
                                    ? std::move(onClick)
                                    : askedTwice(button, label, question, std::move(onClick));
  button->addClickEventListener([button, press = std::move(press)](cb::Node*) {
    squeezeButton(button);
    playSound("Click_A2.mp3");
    press();
  });
  return button;
}

void AlbumScene::showGrownUpButtons() {
  if (showing_ != Showing::Large || !large_) return;
  showing_ = Showing::GrownUps;
  const cb::Size win = cb::Engine::current().director().getWinSize();
  largeCard_->stopAllActions();
  largeCard_->setTouchTarget(false);
  largeCard_->runAction(cb::EaseSineOut::create(
      cb::Spawn::create(cb::MoveTo::create(0.25f, {win.width / 2, kAsideMiddle * win.height}),
                        cb::ScaleTo::create(0.25f, largeCard_->getScale() * kAsideScale))));
  grownUps_->setVisible(false);
  grownUps_->setTouchEnabled(false);
  const float y = kWordButtonsY * win.height;
  ++grownUpButtonsShown_;
  save_ = addWordButton(
      "Save", {win.width / 2 - kWordButtonsApart * ky(), y}, [this] { saveLargeCard(); }, "",
      &saveWord_);
  erase_ = addWordButton(
      "Delete", {win.width / 2 + kWordButtonsApart * ky(), y}, [this] { deleteLargeCard(); },
      "Sure?");
}

void AlbumScene::saveLargeCard() {
  if (showing_ != Showing::GrownUps) return;
  save_->setTouchEnabled(false);  // one picture a press
  // The picture is made by the scene, so it is saved even if the card is put back meanwhile;
  // what it then says goes to the buttons only if they are still the ones it was asked from.
  const int shownAs = grownUpButtonsShown_;
  saveCardPicture(this, items_[largeItem_], [this, shownAs](bool saved, const std::string&) {
    if (shownAs != grownUpButtonsShown_ || !save_) return;
    save_->setTouchEnabled(true);
    saveWord_->setString(saved ? "Saved!" : "Not saved");
    save_->scheduleOnce([this](float) { saveWord_->setString("Save"); }, kSavedWordSeconds,
                        "saved-word");
  });
}

void AlbumScene::deleteLargeCard() {
  if (showing_ != Showing::GrownUps) return;
  // The album keeps its items oldest first; the pages show them newest first.
  Album album = Album::ofThisGame();
  const size_t index = album.items().size() - 1 - largeItem_;
  if (index < album.items().size() && album.items()[index] == items_[largeItem_] &&
      album.remove(index))
    cb::log("album: a card deleted by a grown-up (%zu left)", album.items().size());
  showing_ = Showing::Large;
  putBackLarge();
  reloadItems();
  if (items_.empty()) {
    // The last one gone: the friendly page again.
    spreadHolder_->removeFromParent();
    spreadHolder_ = nullptr;
    cards_.clear();
    cardItems_.clear();
    showing_ = Showing::Empty;
    buildEmptyPage();
  } else {
    spread_ = std::min(spread_, spreadCount() - 1);
    spreadHolder_->removeFromParent();
    spreadHolder_ = buildSpread(spread_);
    book_->addChild(spreadHolder_, 1);
  }
  showArrows();
}

void AlbumScene::putBackLarge() {
  if (showing_ != Showing::Large && showing_ != Showing::GrownUps) return;
  showing_ = Showing::Pages;
  large_->removeFromParent();
  large_ = nullptr;
  largeCard_ = nullptr;
  grownUps_ = save_ = erase_ = nullptr;
  saveWord_ = nullptr;
  playSound("Click_A2.mp3");
  showArrows();
  for (cb::Node* c : cards_) c->setTouchTarget(true);
}

void AlbumScene::leaveForTheTitle() {
  squeezeButton(back_);
  playSound("Effect_B1.mp3");
  back_->setTouchEnabled(false);
  showScene(SceneId::Title);
}

int AlbumScene::cardAt(cb::Vec2 point) const {
  for (size_t i = 0; i < cards_.size(); ++i) {
    if (contains(cards_[i], point)) return static_cast<int>(i);
  }
  return -1;
}

bool AlbumScene::onTouchBegan(cb::Touch* touch, cb::Event*) {
  if (finger_ || turning_) return false;
  finger_ = touch->getId();
  touchStart_ = touch->getLocation();
  swiped_ = false;
  beganOver_ = showing_;
  return true;
}

void AlbumScene::onTouchMoved(cb::Touch* touch, cb::Event*) {
  if (finger_ != touch->getId() || swiped_ || showing_ != Showing::Pages) return;
  const cb::Vec2 d = touch->getLocation() - touchStart_;
  if (std::fabs(d.x) < kSwipe * ky() || std::fabs(d.x) < std::fabs(d.y)) return;
  swiped_ = true;
  // A finger going left brings the next pages, as a page turned from the right.
  turnPages(d.x < 0 ? +1 : -1);
}

void AlbumScene::onTouchEnded(cb::Touch* touch, cb::Event*) {
  if (finger_ != touch->getId()) return;
  finger_.reset();
  const cb::Vec2 end = touch->getLocation();
  const cb::Vec2 d = end - touchStart_;
  const bool tap = !swiped_ && std::fabs(d.x) < kTap * ky() && std::fabs(d.y) < kTap * ky();
  if (!tap) return;
  // A touch that began over a large card is that card's, whatever its end did.
  if (beganOver_ == Showing::Large || beganOver_ == Showing::GrownUps) {
    if (showing_ != Showing::Large && showing_ != Showing::GrownUps) return;
    // A tap on one of the buttons over it is the button's.
    for (cb::Button* b : {grownUps_, save_, erase_}) {
      if (b && b->isVisible() && contains(b, end)) return;
    }
    putBackLarge();
    return;
  }
  const int card = cardAt(end);
  if (card >= 0 && card == cardAt(touchStart_)) showLarge(static_cast<size_t>(card));
}

void AlbumScene::onTouchCancelled(cb::Touch* touch, cb::Event*) {
  if (finger_ == touch->getId()) finger_.reset();
}

void AlbumScene::onBackKeyReleased() {
  // The gate's own close comes first.
  if (AdultGate::dismissIn(this)) return;
  if (showing_ == Showing::Large || showing_ == Showing::GrownUps) {
    putBackLarge();
    return;
  }
  if (back_->isTouchEnabled()) leaveForTheTitle();
}

AlbumView AlbumScene::view() const {
  AlbumView v;
  v.cards = cards_;
  v.items = cardItems_;
  v.back = back_;
  v.previous = previous_->isVisible() ? previous_ : nullptr;
  v.next = next_->isVisible() ? next_ : nullptr;
  v.play = play_;
  v.large = largeCard_;
  v.grownUps = grownUps_ && grownUps_->isVisible() ? grownUps_ : nullptr;
  v.save = save_;
  v.erase = erase_;
  v.spread = spread_;
  v.spreads = spreadCount();
  v.turning = turning_;
  return v;
}
