#include "game/workshop_clothes/clothes_players.h"

#include <algorithm>
#include <vector>

#include "engine/scene/progress_timer.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

#include "game/workshop_clothes/cloth_cutting.h"
#include "game/workshop_clothes/sewing.h"
#include "game/workshop_clothes/ironing.h"
#include "game/workshop_clothes/clothes_decorating.h"

// Each player plays its scene through touches on what a child would touch, with a child's
// clumsiness now and then. A scene whose data was faulty shows only its room and goes back to
// the shop by itself: its player does nothing.

namespace {

using Hands = AutoplayHands;

// A point well inside a box: fractions (fx, fy) of it.
cb::Vec2 inside(const cb::Rect& box, float fx, float fy) {
  return {box.getMinX() + fx * box.size.width, box.getMinY() + fy * box.size.height};
}

// A fraction between lo and hi, from the player's own draws.
float between(Hands& hands, float lo, float hi) {
  return lo + (hi - lo) * static_cast<float>(hands.random(1000)) / 999.f;
}

// ---------------------------------------------------------------- cloth cutting

class ClothCuttingPlayer : public ScenePlayer {
 public:
  explicit ClothCuttingPlayer(ClothCuttingScene* scene) : scene_(scene) {}

  void play(Hands& hands) override {
    const ClothCuttingView v = scene_->view();
    if (!v.cloth) return;
    if (v.mover) {
      cut(hands, v);
    } else {
      lay(hands, v);
    }
  }

 private:
  // Drags the first waiting part onto its outline; now and then it lands elsewhere first.
  void lay(Hands& hands, const ClothCuttingView& v) {
    // The sliding hand shows when the parts can be moved.
    if (!v.hintHolder->getChildren().empty()) started_ = true;
    if (!started_) return;
    for (size_t k = 0; k < v.waitingParts.size(); ++k) {
      const cb::Sprite* part = v.waitingParts[k];
      if (v.partPlaced[k] || !part->isVisible()) continue;
      if (!hands.ready(part)) return;
      const cb::Vec2 from = Hands::screenCentre(part);
      const cb::Rect place = Hands::screenBox(v.placedParts[k]);
      cb::Vec2 to = place.center();
      if (wrongDrops_ < 2 && hands.chance(0.3f)) {
        // Short of the place, on the side it came from.
        ++wrongDrops_;
        const cb::Vec2 miss = from + (to - from) * 0.35f;
        if (!place.containsPoint(miss)) to = miss;
      }
      hands.drag(from, to, 14);
      hands.wait(0.4);
      return;
    }
  }

  // Traces the cut line: every move on the mover pushes it one dot on.
  void cut(Hands& hands, const ClothCuttingView& v) {
    const cb::Sprite* mover = v.mover;
    const cb::Vec2 at = Hands::screenCentre(mover);
    if (!mover->isVisible()) {
      // The scissors are at work: the finger comes off.
      if (down_) hands.up(last_);
      down_ = false;
      return;
    }
    if (!down_) {
      if (v.moverHeld || !hands.ready(mover)) return;
      last_ = at;
      hands.down(at);
      down_ = true;
      return;
    }
    if (!v.moverHeld) {
      down_ = false;  // the touch did not take (it came too early): press again
      hands.up(last_);
      hands.wait(0.3);
      return;
    }
    const cb::Rect box = Hands::screenBox(mover);
    if (hands.chance(0.02f)) {
      // A swipe too fast: the finger leaves the mover, which waits, then comes back to it.
      last_ = at + cb::Vec2(1.6f * box.size.width, 0.8f * box.size.height);
      hands.move(last_);
      hands.pause(0.25);
      return;
    }
    if (hands.chance(0.01f)) {
      hands.up(last_);
      down_ = false;
      hands.wait(0.4);
      return;
    }
    last_ = inside(box, between(hands, 0.35f, 0.65f), between(hands, 0.35f, 0.65f));
    hands.move(last_);
    hands.pause(0.02);
  }

  ClothCuttingScene* scene_;
  bool started_ = false;
  int wrongDrops_ = 0;
  bool down_ = false;
  cb::Vec2 last_;
};

// ---------------------------------------------------------------- sewing

class SewingPlayer : public ScenePlayer {
 public:
  explicit SewingPlayer(SewingScene* scene) : scene_(scene) {}

  void play(Hands& hands) override {
    const SewingView v = scene_->view();
    const cb::Sprite* pedal = v.pedal;
    if (!pedal || finished_) return;
    const cb::Rect box = Hands::screenBox(pedal);
    if (!down_) {
      if (!hands.ready(pedal)) return;
      last_ = inside(box, between(hands, 0.3f, 0.7f), between(hands, 0.3f, 0.7f));
      hands.down(last_);
      down_ = true;
      pressedAt_ = hands.now();
      holdFor_ = between(hands, 0.6f, 1.8f);
      return;
    }
    const bool running = v.pedalDown;
    const double held = hands.now() - pressedAt_;
    if (!running && held > 0.3) {
      // The pedal came up under the finger: by itself when the seam is sewn, else another
      // finger let it go. The finger comes off, and unless the seam is done presses again.
      hands.up(last_);
      down_ = false;
      if (v.seamSewn) {
        finished_ = true;
      } else {
        hands.wait(between(hands, 0.3f, 0.8f));
      }
      return;
    }
    if (held >= holdFor_) {
      if (hands.chance(0.25f)) {
        // The foot slides off the pedal before it comes up.
        last_ = {box.getMinX() - 0.5f * box.size.width, box.getMidY()};
        hands.move(last_);
      }
      hands.up(last_);
      down_ = false;
      hands.wait(between(hands, 0.3f, 0.8f));
      return;
    }
    hands.pause(0.1);
  }

 private:
  SewingScene* scene_;
  bool down_ = false;
  bool finished_ = false;
  double pressedAt_ = 0;
  double holdFor_ = 0;
  cb::Vec2 last_;
};

// ---------------------------------------------------------------- ironing

class IroningPlayer : public ScenePlayer {
 public:
  explicit IroningPlayer(IroningScene* scene) : scene_(scene) {}

  void play(Hands& hands) override {
    const IroningView v = scene_->view();
    if (!v.iron || !v.garment || !v.bar) return;
    const bool smooth = v.bar->getPercentage() >= 100.f;
    if (!down_) {
      if (smooth || !v.iron->isVisible() || !hands.ready(v.iron)) return;
      last_ = Hands::screenCentre(v.iron);
      hands.down(last_);
      down_ = true;
      // Carried over to the garment, then rubbed back and forth for a while.
      carry_ = 8;
      strokes_ = 40 + static_cast<int>(hands.random(80));
      return;
    }
    if (smooth || strokes_ <= 0) {
      hands.up(last_);
      down_ = false;
      hands.wait(between(hands, 0.3f, 0.7f));
      return;
    }
    // A finger that keeps moving reports a move every frame: a few at a time.
    const cb::Rect garment = Hands::screenBox(v.garment);
    for (int i = 0; i < 4 && strokes_ > 0; ++i, --strokes_) {
      if (carry_ > 0) {
        const cb::Vec2 onto = inside(garment, 0.7f, 0.5f);
        last_ = last_ + (onto - last_) * (1.f / static_cast<float>(carry_));
        --carry_;
      } else if (hands.chance(0.04f)) {
        // Off the edge of the garment for a moment.
        last_ = {garment.getMaxX() + 0.15f * garment.size.width, garment.getMidY()};
      } else {
        // Back and forth across the garment, a little higher or lower on every sweep.
        ++sweep_;
        const int step = sweep_ % 24;
        const float fx = 0.15f + 0.7f * static_cast<float>(step < 12 ? step : 24 - step) / 12.f;
        const float fy = 0.25f + 0.5f * static_cast<float>((sweep_ / 24) % 5) / 4.f;
        last_ = inside(garment, fx, fy + between(hands, -0.03f, 0.03f));
      }
      hands.move(last_);
    }
  }

 private:
  IroningScene* scene_;
  bool down_ = false;
  int carry_ = 0;
  int strokes_ = 0;
  int sweep_ = 0;
  cb::Vec2 last_;
};

// ---------------------------------------------------------------- decorating

class DecoratingPlayer : public ScenePlayer {
 public:
  explicit DecoratingPlayer(ClothesDecoratingScene* scene) : scene_(scene) {}

  void play(Hands& hands) override {
    const ClothesDecoratingView v = scene_->view();
    if (!v.panel || !v.doneButton || done_) return;
    // The panel has slid in.
    if (v.panel->getNumberOfRunningActions() != 0) return;
    if (choices_ == 0 || (choices_ == 1 && wantsAnother_)) {
      if (!pick_) {
        // One of the choices in view, another than the one before.
        std::vector<const cb::Button*> seen;
        for (const cb::Button* b : v.choiceButtons) {
          if (b != last_ && b->isTouchableAt(Hands::screenCentre(b))) {
            seen.push_back(b);
          }
        }
        if (seen.empty()) return;
        pick_ = seen[hands.random(static_cast<uint32_t>(seen.size()))];
      }
      if (!hands.ready(pick_)) return;
      hands.tap(pick_);
      last_ = pick_;
      pick_ = nullptr;
      if (choices_ == 0) wantsAnother_ = hands.chance(0.5f);
      ++choices_;
      return;
    }
    const cb::Button* doneBtn = v.doneButton;
    if (!v.choiceMade || doneBtn->getNumberOfRunningActions() != 0) return;
    if (!hands.ready(doneBtn)) return;
    hands.tap(doneBtn);
    done_ = true;
  }

 private:
  ClothesDecoratingScene* scene_;
  const cb::Button* pick_ = nullptr;
  const cb::Button* last_ = nullptr;
  int choices_ = 0;
  bool wantsAnother_ = false;
  bool done_ = false;
};

}  // namespace

std::unique_ptr<ScenePlayer> makeClothCuttingPlayer(ClothCuttingScene* scene) {
  return std::make_unique<ClothCuttingPlayer>(scene);
}

std::unique_ptr<ScenePlayer> makeSewingPlayer(SewingScene* scene) {
  return std::make_unique<SewingPlayer>(scene);
}

std::unique_ptr<ScenePlayer> makeIroningPlayer(IroningScene* scene) {
  return std::make_unique<IroningPlayer>(scene);
}

std::unique_ptr<ScenePlayer> makeClothesDecoratingPlayer(ClothesDecoratingScene* scene) {
  return std::make_unique<DecoratingPlayer>(scene);
}
