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
#include "game/workshop_shoes/finished_shoe.h"
#include "game/workshop_shoes/shoe_layout.h"
#include "game/workshop_shoes/shoe_upper.h"

using layout::within;
using shoe_layout::fromCentre;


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
  // The album draws the finished shoe again with the same builder.
  shoe_ = buildShoe(item_, colour_, data_.places);
  sole_ = shoe_.sole;
  places_ = shoe_.places;
  sole_->setPosition(fromCentre(s, -100), -500 * by);
  sole_->setScale(by);
  addChild(sole_, 1);
  sole_->runAction(
      cb::EaseSineOut::create(cb::MoveTo::create(0.5f, {fromCentre(s, -100), 250 * by})));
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

  // A place holds one decoration: the new one replaces the old, with a burst of sparks.
  const int p = choice.place;
  onPlace_[static_cast<size_t>(p)] = k;
  putShoeDecoration(shoe_, choice);
  addParticles(places_[static_cast<size_t>(p)], "Spark_Part_P1.plist", {50, 50}, 1, 100);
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
