#include "game/screens/item_picker.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/core/catalogue.h"
#include "game/core/game_state.h"
#include "game/core/host_calls.h"
#include "game/core/scene_id.h"
#include "game/toolkit/atlases.h"
#include "game/toolkit/back_button.h"
#include "game/toolkit/effects.h"
#include "game/toolkit/placing.h"
#include "game/toolkit/sound.h"

using layout::within;

ItemPickerView ItemPickerScene::view() const {
  ItemPickerView v;
  v.strip = strip_;
  v.itemButtons.assign(itemButtons_.begin(), itemButtons_.end());
  v.backButton = backButton_;
  v.windowWidth = screen_.width();
  return v;
}

bool ItemPickerScene::init() {
  if (!cb::Scene::init()) return false;
  loadGameAtlases();
  screen_ = Screen::ofWindow();
  const Screen& s = screen_;
  const cb::Vec2 roomScale(s.bx(), s.by());
  placePicture(this, "BG_P2.png", kBottomCentre, {512 * s.kx(), 0}, roomScale);
  placePicture(this, "BG_Q3.png", kBottomCentre, {s.width() / 2, 0}, roomScale);
  layOutTheStrip();
  backButton_ = addBackButton(this, s.canvas(60, 708), s.ky(), 9, [this] { leaveForTheShop(); });
  return true;
}

void ItemPickerScene::layOutTheStrip() {
  const Screen& s = screen_;
  const float W = s.width(), H = s.height(), k = s.ky();
  const int line = lineNumber(gameState().line);
  const int items = lineItemCount(line);
  for (int i = 1; i <= items; ++i) slots_.emplace_back(220.f + 440.f * (i - 1), 320.f);

  // The strip reaches 220 design points past the last slot, and is never narrower than the window.
  // The frames are laid out by ky: on a portrait window, where by is the smaller factor, the strip
  // still reaches past the last frame, so every item can be brought into view.
  float innerWidth = slots_.empty() ? W : (slots_.back().x + 220) * std::max(s.by(), k);
  if (innerWidth < W) innerWidth = W;

  strip_ = cb::ScrollView::create();
  strip_->setAnchorPoint({0.f, 0.f});
  strip_->setContentSize({W, H});
  strip_->setPosition(0, 0);
  strip_->setDirection(cb::ScrollView::Direction::HORIZONTAL);
  strip_->setScrollBarEnabled(false);
  strip_->setInnerContainerSize({innerWidth, H});
  addChild(strip_, 2);

  for (int i = 1; i <= items; ++i) {
    // The button's own picture is see-through: it is the tap area, its children are the look.
    const cb::Vec2 slot = slots_[static_cast<size_t>(i - 1)];
    cb::Button* button = cb::Button::create("Level_BTN.png", "Level_BTN.png");
    button->setAnchorPoint(kCentre);
    button->setPosition(slot.x * k, slot.y * k);
    button->setScale(k);
    button->setTouchEnabled(true);
    button->setOpacity(0);
    strip_->addChild(button, 5);
    itemButtons_.push_back(button);

    placeFrame(button, "LVL_Shadow1.png", {0.5f, 1.f}, within(button, 0.5, 0));
    cb::Sprite* frame = placeFrame(button, "LVL_Frame.png", {0.5f, 0.96f}, within(button, 0.5, 1.2));
    swingBetween(frame, 0, 1, 1, -1, true);
    placeFrame(frame, itemIconName(line, i), kCentre, within(frame, 0.5, 0.4));

    button->addClickEventListener([this, i](cb::Node*) { pickItem(i); });
  }
}

void ItemPickerScene::pickItem(int item) {
  playSound("SEffect_X3.mp3");
  gameState().item = item;
  if (item < 1 || item > static_cast<int>(itemButtons_.size())) return;
  openTheWorkshop(item);
}

void ItemPickerScene::openTheWorkshop(int item) {
  host::showAdvert();
  // The workshop opens once its pictures are in (a browser's first visit may still be fetching
  // them); meanwhile the item wiggles and the others wait.
  for (cb::Button* button : itemButtons_) button->setTouchEnabled(false);
  showSceneWhenReady(
      gameState().line == ProductLine::Shoes ? SceneId::SoleCutting : SceneId::ClothCutting,
      itemButtons_[static_cast<size_t>(item - 1)]);
}

void ItemPickerScene::leaveForTheShop() {
  pressBackButton(backButton_);
  strip_->stopAutoScroll();
  // The shop entry is still ShopEntry::Failed: the waiting customer leaves sad.
  showScene(SceneId::Shop);
}
