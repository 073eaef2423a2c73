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

FinishedShoe ShoeDecoratingScene::standTheShoe(cb::Node* room, const Screen& s, int item,
                                               cb::Color3B colour, const ShoeDecorating& d) {
  const float by = s.by();
  const cb::Vec2 onTheStand{fromCentre(s, -100), 250 * by};
  placeFrame(room, "G2L2_Stand2.png", {0.5f, 0.8f}, onTheStand, by);
  // The album draws the finished shoe again with the same builder.
  FinishedShoe shoe = buildShoe(item, colour, d.places);
  shoe.sole->setPosition(onTheStand);
  shoe.sole->setScale(by);
  room->addChild(shoe.sole, 1);
  return shoe;
}

ChoicePanel ShoeDecoratingScene::offerTheDecorations(cb::Node* room, const Screen& s,
                                                     const ShoeDecorating& d,
                                                     const std::function<void(int)>& onChoice) {
  ChoicePanel p;
  const int choices = static_cast<int>(d.choices.size());
  const float innerHeight = (choicePlace(choices - 1).y + 180) * s.by();
  p.palette = addPalette(room, s, innerHeight, choices, PaletteStart::ScrolledToItsBottom);
  std::vector<std::string> thumbnails;
  for (const ShoeDecorationChoice& c : d.choices) thumbnails.push_back(c.thumbnail + ".png");
  addChoiceButtons(p, thumbnails, s.by(), kCentre, 0.5, onChoice);
  return p;
}

void ShoeDecoratingScene::showTheChoice(FinishedShoe& shoe,
                                        const std::vector<cb::Sprite*>& thumbnails,
                                        const ShoeDecorating& d, int k) {
  // The chosen thumbnail looks pressed.
  pressChoice(thumbnails, k);
  // A place holds one decoration: the new one replaces the old.
  putShoeDecoration(shoe, d.choices[static_cast<size_t>(k)]);
}

void ShoeDecoratingScene::bringTheShoe() {
  const Screen& s = screen();
  const float by = s.by();
  shoe_ = standTheShoe(this, s, item_, colour_, data_);
  sole_ = shoe_.sole;
  places_ = shoe_.places;
  // It rises onto the stand.
  const cb::Vec2 onTheStand = sole_->getPosition();
  sole_->setPosition(fromCentre(s, -100), -500 * by);
  sole_->runAction(cb::EaseSineOut::create(cb::MoveTo::create(0.5f, onTheStand)));
  onPlace_.assign(data_.places.size(), -1);
}

void ShoeDecoratingScene::offerTheDecorations() {
  ChoicePanel p = offerTheDecorations(this, screen(), data_, [this](int k) { putOnDecoration(k); });
  palette_ = p.palette;
  choiceButtons_ = std::move(p.buttons);
  thumbnails_ = std::move(p.looks);
}

void ShoeDecoratingScene::putOnDecoration(int k) {
  if (k < 0 || static_cast<size_t>(k) >= data_.choices.size()) return;
  const ShoeDecorationChoice& choice = data_.choices[static_cast<size_t>(k)];
  playSound("SEffect_X3.mp3");
  if (!choiceMade_) {
    choiceMade_ = true;
    bringInNextButton(nextButton_, screen());
  }

  // A place holds one decoration: the new one replaces the old, with a burst of sparks.
  const int p = choice.place;
  onPlace_[static_cast<size_t>(p)] = k;
  showTheChoice(shoe_, thumbnails_, data_, k);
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
