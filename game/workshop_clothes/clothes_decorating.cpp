#include "game/workshop_clothes/clothes_decorating.h"

#include <algorithm>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/core/game_state.h"
#include "game/toolkit/choice_palette.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/idle_hint.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"
#include "game/workshop_clothes/finished_garment.h"

using layout::within;

ClothesDecoratingScene* ClothesDecoratingScene::create() {
  return cb::createNode<ClothesDecoratingScene>();
}

ClothesDecoratingScene::ClothesDecoratingScene() = default;
ClothesDecoratingScene::~ClothesDecoratingScene() = default;

ClothesDecoratingView ClothesDecoratingScene::view() const {
  ClothesDecoratingView v;
  v.panel = panel_;
  v.choiceButtons.assign(choiceButtons_.begin(), choiceButtons_.end());
  v.thumbnails.assign(thumbnails_.begin(), thumbnails_.end());
  v.shelves.assign(shelves_.begin(), shelves_.end());
  v.choiceMade = choiceMade_;
  v.doneButton = doneButton_;
  v.garment = garment_;
  v.places.assign(places_.begin(), places_.end());
  return v;
}

std::optional<DataFailure> ClothesDecoratingScene::readLevelData() {
  const Checked<ClothesDecorating>& read = itemData().decorating;
  if (read) data_ = *read;
  return failureOf(read);
}

void ClothesDecoratingScene::buildRoom() {
  addSewingRoom();
}

void ClothesDecoratingScene::build() {
  layOutTheGarment();
  offerTheDecorations();
  doneButton_ = addNextButton(this, [this] { finish(); });
  IdleHint::attach(this, [this] { return IdleHint::inOrder(doneButton_, choiceButtons_); });
}

void ClothesDecoratingScene::layOutTheGarment() {
  const Screen& s = screen();
  // The album draws the finished garment again with the same builder.
  FinishedGarment g = buildGarment(line(), item(), data_.places);
  garment_ = g.garment;
  places_ = std::move(g.places);
  garment_->setPosition(s.canvas(450, 384));
  garment_->setScale(s.ky());
  addChild(garment_, 0);
}

void ClothesDecoratingScene::offerTheDecorations() {
  const Screen& s = screen();
  const int choices = static_cast<int>(data_.choices.size());
  // Up to 180 points above the last button; never smaller than the panel (it shows its top).
  const float innerHeight = (choicePlace(choices - 1).y + 180) * s.by();
  panel_ = addPalette(this, s, std::max(innerHeight, s.height()), choices, PaletteStart::AtItsTop,
                      &shelves_);
  for (int k = 0; k < choices; ++k) {
    const ChoiceButton c = addChoiceButton(panel_, choicePlace(k) * s.ky(), s.ky(),
                                           data_.choices[static_cast<size_t>(k)].thumbnail + ".png",
                                           kCentre, 0.5, [this, k] { putOnDecoration(k); });
    choiceButtons_.push_back(c.button);
    thumbnails_.push_back(c.look);
  }
}

void ClothesDecoratingScene::putOnDecoration(int k) {
  if (k < 0 || k >= static_cast<int>(choiceButtons_.size())) return;
  playSound("SEffect_X3.mp3");
  // The chosen thumbnail looks pressed.
  for (size_t j = 0; j < thumbnails_.size(); ++j) {
    thumbnails_[j]->setScale(static_cast<int>(j) == k ? 0.9f : 1.0f);
  }
  if (!choiceMade_) {
    // It pops up at the upper right.
    choiceMade_ = true;
    bringInNextButton(doneButton_, screen());
  }
  chosen_ = k;
  // Only the first place is used here.
  cb::Sprite* place = places_[0];
  putGarmentDecoration(place, line(), data_.choices[static_cast<size_t>(k)].decoration);
  addParticles(place, "Spark_Part_1.plist", within(place, 0.5, 0.5), 1.0f, 100);
}

void ClothesDecoratingScene::finish() {
  celebrateTheFinishedItem(panel_, doneButton_, [this] {
    MadeItem made{gameState().line, item(), std::nullopt, {}};
    if (chosen_ >= 0)
      made.decorations.push_back({0, data_.choices[static_cast<size_t>(chosen_)].decoration});
    return made;
  });
}
