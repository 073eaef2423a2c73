#include "game/workshop_shoes/shoe_players.h"

#include <algorithm>
#include <vector>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/workshop_shoes/sole_cutting.h"
#include "game/workshop_shoes/shoe_painting.h"
#include "game/workshop_shoes/nailing.h"
#include "game/workshop_shoes/shoe_decorating.h"

// The shoe workshop played as a child plays it: a finger kept on the laser cutter and moved
// along (lifted now and then and put back), a colour picked from anywhere in the palette (dragged
// into view when it is far down), presses on the nozzle and taps on the hammer as soon as they
// are taken (and now and then one too soon), and one to three decorations before the next button.

namespace {

bool atRest(const cb::Node* node) {
  return node->getNumberOfRunningActions() == 0;
}

// The palette stands at the right edge and nothing scrolls it.
bool paletteSettled(const cb::ScrollView* palette) {
  return palette && atRest(palette) && !palette->isAutoScrolling() && !palette->isScrolling();
}

// True when the whole button shows in the palette; else drags the palette towards it (once a
// call) and returns false.
bool bringIntoView(AutoplayHands& hands, const cb::ScrollView* palette, const cb::Node* button) {
  const cb::Rect view = palette->getViewRectInWorld();
  const cb::Rect box = AutoplayHands::screenBox(button);
  if (box.getMinY() >= view.getMinY() && box.getMaxY() <= view.getMaxY()) return true;
  const float h = view.size.height;
  const float shift = std::clamp(box.getMidY() - view.getMidY(), -0.6f * h, 0.6f * h);
  const float x = view.getMidX();
  hands.drag({x, view.getMidY() + shift / 2}, {x, view.getMidY() - shift / 2});
  return false;
}

// The next button has grown in and takes a tap.
bool nextReady(const cb::Button* next, bool broughtIn) {
  return next && broughtIn && next->isTouchEnabled() && atRest(next);
}

// A tap, and now and then a second one a moment later (the game ignores it).
void tapEagerly(AutoplayHands& hands, const cb::Node* target, float again) {
  const cb::Vec2 p = AutoplayHands::screenCentre(target);
  hands.tapAt(p);
  if (hands.chance(again)) {
    hands.pause(0.15 + 0.1 * hands.random(3));
    hands.tapAt(p);
  }
}

class SoleCuttingPlayer : public ScenePlayer {
 public:
  explicit SoleCuttingPlayer(SoleCuttingScene* scene) : scene_(scene) {}

  void play(AutoplayHands& hands) override {
    const SoleCuttingView v = scene_->view();
    const cb::Sprite* cutter = v.cutter;
    const bool canCut =
        cutter && v.cutterAtRest && !v.cutSoleShown && (v.wayHintShowing || v.cuttingStarted);
    if (!holding_) {
      if (!canCut || !hands.ready(cutter)) return;
      at_ = AutoplayHands::screenCentre(cutter);
      hands.down(at_);
      holding_ = true;
      lastDot_ = v.cutterDot;
      stalled_ = 0;
      // Now and then the finger slips off somewhere along the way.
      liftAt_ = hands.chance(0.4f) ? lastDot_ + 15 + static_cast<int>(hands.random(60)) : -1;
      return;
    }
    if (!canCut) {
      // The pass is over (or the cutter went): the finger comes off.
      lift(hands, 0.3);
      return;
    }
    const int dot = v.cutterDot;
    if (dot != lastDot_) {
      lastDot_ = dot;
      stalled_ = 0;
    } else if (++stalled_ > 8) {
      lift(hands, 0.5);  // the cutter did not follow: try again
      return;
    }
    if (liftAt_ >= 0 && dot >= liftAt_ && dot < LaserPath::kLastDot) {
      liftAt_ = -1;
      lift(hands, 0.3 + 0.2 * hands.random(4));
      return;
    }
    // Along the cutter, wobbling a little inside it.
    const cb::Rect box = AutoplayHands::screenBox(cutter);
    const float wobble = 0.15f * (static_cast<float>(hands.random(5)) - 2.f) / 2.f;
    at_ = box.center() + cb::Vec2(wobble * box.size.width, wobble * box.size.height);
    hands.move(at_);
  }

 private:
  void lift(AutoplayHands& hands, double rest) {
    hands.up(at_);
    holding_ = false;
    hands.wait(rest);
  }

  SoleCuttingScene* scene_;
  bool holding_ = false;
  cb::Vec2 at_;
  int lastDot_ = 0;
  int stalled_ = 0;
  int liftAt_ = -1;
};

class PaintingPlayer : public ScenePlayer {
 public:
  explicit PaintingPlayer(ShoePaintingScene* scene) : scene_(scene) {}

  void play(AutoplayHands& hands) override {
    const ShoePaintingView v = scene_->view();
    if (!v.nextButton || !v.pressTarget || v.colourButtons.empty()) return;

    if (!v.colourChosen) {
      if (!paletteSettled(v.palette)) return;
      if (colour_ < 0)
        colour_ = static_cast<int>(hands.random(static_cast<uint32_t>(v.colourButtons.size())));
      const cb::Button* button = v.colourButtons[static_cast<size_t>(colour_)];
      if (!bringIntoView(hands, v.palette, button)) return;
      if (hands.ready(button)) hands.tap(button);
      return;
    }
    if (!nextTapped_) {
      if (nextReady(v.nextButton, v.colourChosen) && hands.ready(v.nextButton)) {
        hands.tap(v.nextButton);
        nextTapped_ = true;
      }
      return;
    }
    if (v.takesPress && hands.ready(v.pressTarget)) tapEagerly(hands, v.pressTarget, 0.15f);
  }

 private:
  ShoePaintingScene* scene_;
  int colour_ = -1;
  bool nextTapped_ = false;
};

class NailingPlayer : public ScenePlayer {
 public:
  explicit NailingPlayer(NailingScene* scene) : scene_(scene) {}

  void play(AutoplayHands& hands) override {
    const NailingView v = scene_->view();
    if (v.pressTarget && v.takesPress && hands.ready(v.pressTarget)) {
      tapEagerly(hands, v.pressTarget, 0.15f);
    }
  }

 private:
  NailingScene* scene_;
};

class DecoratingPlayer : public ScenePlayer {
 public:
  explicit DecoratingPlayer(ShoeDecoratingScene* scene) : scene_(scene) {}

  void play(AutoplayHands& hands) override {
    const ShoeDecoratingView v = scene_->view();
    if (!v.nextButton || v.choiceButtons.empty() || done_) return;
    if (picks_.empty() && !planned_) plan(hands, v);

    if (!picks_.empty()) {
      if (!paletteSettled(v.palette)) return;
      const cb::Button* button = v.choiceButtons[picks_.front()];
      if (!bringIntoView(hands, v.palette, button)) return;
      if (!hands.ready(button)) return;
      hands.tap(button);
      picks_.erase(picks_.begin());
      return;
    }
    if (nextReady(v.nextButton, v.choiceMade) && hands.ready(v.nextButton)) {
      hands.tap(v.nextButton);
      done_ = true;
    }
  }

 private:
  // One to three decorations, a pair of wings among them now and then.
  void plan(AutoplayHands& hands, const ShoeDecoratingView& v) {
    planned_ = true;
    const size_t count = v.choiceButtons.size();
    std::vector<size_t> wings;
    for (size_t k = 0; k < v.decorations.size() && k < count; ++k) {
      if (v.decorations[k].find("Wing") != std::string::npos) wings.push_back(k);
    }
    const size_t wanted = 1 + hands.random(3);
    if (!wings.empty() && hands.chance(0.4f)) {
      picks_.push_back(wings[hands.random(static_cast<uint32_t>(wings.size()))]);
    }
    while (picks_.size() < wanted) picks_.push_back(hands.random(static_cast<uint32_t>(count)));
  }

  ShoeDecoratingScene* scene_;
  std::vector<size_t> picks_;
  bool planned_ = false;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<ScenePlayer> makeSoleCuttingPlayer(SoleCuttingScene* scene) {
  // A scene with faulty data goes back to the shop by itself.
  if (!scene->view().cutPiece) return nullptr;
  return std::make_unique<SoleCuttingPlayer>(scene);
}

std::unique_ptr<ScenePlayer> makeShoePaintingPlayer(ShoePaintingScene* scene) {
  if (!scene->view().pressTarget) return nullptr;
  return std::make_unique<PaintingPlayer>(scene);
}

std::unique_ptr<ScenePlayer> makeNailingPlayer(NailingScene* scene) {
  if (!scene->view().pressTarget) return nullptr;
  return std::make_unique<NailingPlayer>(scene);
}

std::unique_ptr<ScenePlayer> makeShoeDecoratingPlayer(ShoeDecoratingScene* scene) {
  if (!scene->view().nextButton) return nullptr;
  return std::make_unique<DecoratingPlayer>(scene);
}
