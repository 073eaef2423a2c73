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
  setUpTheDecorating();
  doneButton_ = addNextButton(this, [this] { finish(); });
  IdleHint::attach(this, [this] { return IdleHint::inOrder(doneButton_, choiceButtons_); });
}

cb::Sprite* ClothesDecoratingScene::layOutTheGarment(cb::Node* room, const Screen& s,
                                                     const ClothesFrames& item,
                                                     const ClothesDecorating& d,
                                                     std::vector<cb::Sprite*>& places) {
  // The album draws the finished garment again with the same builder.
  FinishedGarment g = buildGarment(item.line, item.item, d.places);
  places = std::move(g.places);
  g.garment->setPosition(s.canvas(450, 384));
  g.garment->setScale(s.ky());
  room->addChild(g.garment, 0);
  return g.garment;
}

ChoicePanel ClothesDecoratingScene::offerTheDecorations(
    cb::Node* room, const Screen& s, const ClothesDecorating& d,
    const std::function<void(int)>& onChoice) {
  ChoicePanel p;
  const int choices = static_cast<int>(d.choices.size());
  // Up to 180 points above the last button; never smaller than the panel (it shows its top).
  const float innerHeight = (choicePlace(choices - 1).y + 180) * s.by();
  p.palette = addPalette(room, s, std::max(innerHeight, s.height()), choices,
                       PaletteStart::AtItsTop, &p.shelves);
  std::vector<std::string> thumbnails;
  for (const ClothesDecorationChoice& c : d.choices) thumbnails.push_back(c.thumbnail + ".png");
  addChoiceButtons(p, thumbnails, s.ky(), kCentre, 0.5, onChoice);
  return p;
}

void ClothesDecoratingScene::showTheChoice(cb::Sprite* place,
                                           const std::vector<cb::Sprite*>& thumbnails,
                                           const ClothesDecorating& d, int k, int line) {
  // The chosen thumbnail looks pressed.
  pressChoice(thumbnails, k);
  putGarmentDecoration(place, line, d.choices[static_cast<size_t>(k)].decoration);
}

void ClothesDecoratingScene::setUpTheDecorating() {
  const Screen& s = screen();
  garment_ = layOutTheGarment(this, s, frames(), data_, places_);
  ChoicePanel p = offerTheDecorations(this, s, data_, [this](int k) { putOnDecoration(k); });
  panel_ = p.palette;
  shelves_ = std::move(p.shelves);
  choiceButtons_ = std::move(p.buttons);
  thumbnails_ = std::move(p.looks);
}

void ClothesDecoratingScene::putOnDecoration(int k) {
  if (k < 0 || k >= static_cast<int>(choiceButtons_.size())) return;
  playSound("SEffect_X3.mp3");
  if (!choiceMade_) {
    // It pops up at the upper right.
    choiceMade_ = true;
    bringInNextButton(doneButton_, screen());
  }
  chosen_ = k;
  // Only the first place is used here.
  cb::Sprite* place = places_[0];
  showTheChoice(place, thumbnails_, data_, k, line());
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
