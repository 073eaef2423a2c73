#include "game/workshop_shoes/shoe_decorating.h"

#include "engine/action/action.h"
#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/core/game_state.h"
#include "game/toolkit/choice_palette.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/idle_hint.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"
#include "game/workshop_shoes/shoe_layout.h"
#include "game/workshop_shoes/shoe_upper.h"

using layout::within;
using shoe_layout::fromCentre;

namespace {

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
    : WorkshopScene(BackButton::WithoutAdvert),
      item_(gameState().item),
      colour_(gameState().shoeColour) {}
ShoeDecoratingScene::~ShoeDecoratingScene() = default;

ShoeDecoratingView ShoeDecoratingScene::view() const {
  ShoeDecoratingView v;
  v.palette = palette_;
  v.choiceButtons.assign(choiceButtons_.begin(), choiceButtons_.end());
  v.thumbnails.assign(thumbnails_.begin(), thumbnails_.end());
  for (const ShoeDecorationChoice& c : data_.choices) v.decorations.push_back(c.decoration);
  v.choiceMade = choiceMade_;
  v.nextButton = nextButton_;
  v.sole = sole_;
  v.places.assign(places_.begin(), places_.end());
  return v;
}

std::optional<DataFailure> ShoeDecoratingScene::readLevelData() {
  const Checked<ShoeDecorating>& read = shoeDecorating(lineNumber(gameState().line), item_);
  if (read) data_ = *read;
  return failureOf(read);
}

void ShoeDecoratingScene::buildRoom() {
  background_ = addShoeRoomPicture(this, screen(), "BG_P3.png");
  addShoeRoomPicture(this, screen(), "BG_Q1.png");
}

void ShoeDecoratingScene::build() {
  bringTheShoe();
  offerTheDecorations();
  nextButton_ = addNextButton(this, [this] { finish(); });
  IdleHint::attach(this, [this] { return IdleHint::inOrder(nextButton_, choiceButtons_); });
}

void ShoeDecoratingScene::bringTheShoe() {
  const Screen& s = screen();
  const float by = s.by();
  placeFrame(this, "G2L2_Stand2.png", {0.5f, 0.8f}, {fromCentre(s, -100), 250 * by}, by);
  sole_ = placeFrame(this, cb::format("G2L1_FooterB%d.png", item_), kBottomCentre,
                     {fromCentre(s, -100), -500 * by}, by, 1);
  buildShoeUpper(sole_, item_, colour_, ShoeLook::Finished);
  sole_->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(0.5f, {fromCentre(s, -100), 250 * by})));

  // Boxes without a picture: a decoration goes at the centre of one.
  for (const cb::Vec2& place : data_.places) {
    cb::Sprite* holder = cb::Sprite::create();
    holder->setContentSize({100, 100});
    holder->setAnchorPoint(kCentre);
    holder->setPosition(place);
    sole_->addChild(holder, 10);
    places_.push_back(holder);
  }
  onPlace_.assign(data_.places.size(), -1);
}

void ShoeDecoratingScene::offerTheDecorations() {
  const Screen& s = screen();
  const int choices = static_cast<int>(data_.choices.size());
  const float innerHeight = (choicePlace(choices - 1).y + 180) * s.by();
  palette_ = addPalette(this, s, innerHeight, choices, PaletteStart::ScrolledToItsBottom);
  for (int k = 0; k < choices; ++k) {
    const ChoiceButton c = addChoiceButton(palette_, choicePlace(k) * s.by(), s.by(),
                                           data_.choices[static_cast<size_t>(k)].thumbnail + ".png",
                                           kCentre, 0.5, [this, k] { putOnDecoration(k); });
    choiceButtons_.push_back(c.button);
    thumbnails_.push_back(c.look);
  }
}

void ShoeDecoratingScene::putOnDecoration(int k) {
  if (k < 0 || static_cast<size_t>(k) >= data_.choices.size()) return;
  const ShoeDecorationChoice& choice = data_.choices[static_cast<size_t>(k)];
  playSound("SEffect_X3.mp3");
  // The chosen thumbnail looks pressed.
  for (size_t i = 0; i < thumbnails_.size(); ++i)
    thumbnails_[i]->setScale(static_cast<int>(i) == k ? 0.9f : 1.f);
  if (!choiceMade_) {
    choiceMade_ = true;
    bringInNextButton(nextButton_, screen());
  }

  const int p = choice.place;
  cb::Sprite* holder = places_[static_cast<size_t>(p)];
  // Some places sit in front of the strap (item 1, place 3) or behind the shoe (items 2 and 4,
  // place 1); once moved, they stay there.
  if (p == 3 && item_ == 1) sole_->reorderChild(holder, 2);
  if (p == 1 && (item_ == 2 || item_ == 4)) sole_->reorderChild(holder, 0);

  // A place holds one decoration: the new one replaces the old.
  onPlace_[static_cast<size_t>(p)] = k;
  holder->removeAllChildren();
  const cb::Vec2 centre(50, 50);
  cb::Sprite* deco =
      placeFrame(holder, choice.decoration + ".png", choice.anchor, centre, choice.scale, 1);
  addParticles(holder, "Spark_Part_P1.plist", centre, 1, 100);

  for (const Wing& wing : kWings) {
    if (choice.decoration != wing.decoration) continue;
    // The second wing opens the other way; the two flap in opposite phase.
    cb::Sprite* other = placeFrame(holder, wing.otherHalf, wing.anchor, centre, choice.scale);
    flap(other, {0.9f, 1.f}, {1.f, 0.9f});
    flap(deco, {1.f, 0.9f}, {0.9f, 1.f});
  }
  if (choice.decoration == "Deco_LineD1") {
    placeFrame(deco, "Deco_LineD1x.png", kCentre, within(deco, 0.5, 0.5));
  }
}

void ShoeDecoratingScene::finish() {
  celebrateTheFinishedItem(palette_, nextButton_, [this] {
    MadeItem made{gameState().line, item_, colour_, {}};
    for (size_t p = 0; p < onPlace_.size(); ++p) {
      if (onPlace_[p] >= 0)
        made.decorations.push_back(
            {static_cast<int>(p), data_.choices[static_cast<size_t>(onPlace_[p])].decoration});
    }
    return made;
  });
}
