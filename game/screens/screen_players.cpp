#include "game/screens/screen_players.h"

#include <algorithm>

#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/core/game_state.h"
#include "game/screens/item_picker.h"
#include "game/screens/parents_corner.h"
#include "game/screens/title_scene.h"

namespace {

class TitlePlayer : public ScenePlayer {
 public:
  explicit TitlePlayer(TitleScene* scene) : scene_(scene) {}
  void play(AutoplayHands& hands) override {
    const cb::Button* play = scene_->view().playButton;
    if (done_ || !play || !hands.ready(play)) return;
    hands.tap(play);
    done_ = true;
  }

 private:
  TitleScene* scene_;
  bool done_ = false;
};

class ParentsCornerPlayer : public ScenePlayer {
 public:
  explicit ParentsCornerPlayer(ParentsCornerScene* scene) : scene_(scene) {}
  void play(AutoplayHands& hands) override {
    cb::Button* back = scene_->backButton();
    if (done_ || !back || !hands.ready(back)) return;
    hands.tap(back);
    done_ = true;
  }

 private:
  ParentsCornerScene* scene_;
  bool done_ = false;
};

class PickerPlayer : public ScenePlayer {
 public:
  explicit PickerPlayer(ItemPickerScene* scene) : scene_(scene) {}
  void play(AutoplayHands& hands) override {
    const ItemPickerView v = scene_->view();
    if (done_ || v.itemButtons.empty() || !v.strip) return;
    if (v.strip->isScrolling() || v.strip->isAutoScrolling()) return;

    const int count = static_cast<int>(v.itemButtons.size());
    const int line = lineNumber(gameState().line);
    auto& next = hands.nextItem();
    int item = next.count(line) ? next[line] : 1;
    if (item < 1 || item > count) item = 1;
    const cb::Button* button = v.itemButtons[static_cast<size_t>(item - 1)];

    // Drag the strip until the item is well inside the window, as a child would.
    const float W = v.windowWidth;
    const cb::Vec2 at = AutoplayHands::screenCentre(button);
    const bool inside = at.x >= 0.1f * W && at.x <= 0.9f * W;
    if (!inside && drags_ < 12) {
      // On the strip, at the height of the frames (wherever the window's shape puts them).
      const float shift = std::clamp(at.x - W / 2, -0.6f * W, 0.6f * W);
      ++drags_;
      hands.drag({W / 2 + shift / 2, at.y}, {W / 2 - shift / 2, at.y});
      return;
    }
    if (!hands.ready(button)) return;
    hands.tap(button);
    hands.customer().item = item;
    next[line] = item % count + 1;
    done_ = true;
  }

 private:
  ItemPickerScene* scene_;
  int drags_ = 0;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<ScenePlayer> makeTitlePlayer(TitleScene* scene) {
  return std::make_unique<TitlePlayer>(scene);
}

std::unique_ptr<ScenePlayer> makeParentsCornerPlayer(ParentsCornerScene* scene) {
  return std::make_unique<ParentsCornerPlayer>(scene);
}

std::unique_ptr<ScenePlayer> makePickerPlayer(ItemPickerScene* scene) {
  return std::make_unique<PickerPlayer>(scene);
}
