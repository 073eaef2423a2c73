#pragma once
// Shared by the app, shop and screens tests: a headless harness with the game's state reset and
// sound switched on, and ways to see what the child sees and hears.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/services/key_value_store.h"
#include "game/app/scene_registry.h"
#include "game/core/game_state.h"
#include "platform/headless/harness.h"
#include "game/shop/shop_scene.h"

namespace shop_test {

using cb::headless::DrawnQuad;
using cb::headless::Harness;
using cb::headless::HarnessOptions;

// The frame prefixes of the four animals, front and side view.
inline const std::vector<std::string>& animalPrefixes() {
  static const std::vector<std::string> p = {"MNK1_", "RBT1_", "BR1_", "CAT1_",
                                             "MNK2_", "RBT2_", "BR2_", "CAT2_"};
  return p;
}

inline bool startsWith(const std::string& s, const std::string& prefix) {
  return s.compare(0, prefix.size(), prefix) == 0;
}

class GameTest : public ::testing::Test {
 protected:
  void SetUp() override { resetGameState(); }
  void TearDown() override {
    harness_.reset();
    resetGameState();
  }

  // A fresh harness; sound is switched on unless told otherwise, so the effects are heard.
  Harness& start(cb::Size window = {1385, 768}, std::vector<uint32_t> random = {},
                 bool soundOn = true, std::string dataDir = "") {
    harness_.reset();
    HarnessOptions o;
    o.window = window;
    o.random = std::move(random);
    o.dataDir = std::move(dataDir);
    o.renderer = drawWith_;
    harness_ = std::make_unique<Harness>(o);
    if (soundOn) harness_->engine().settings().setBoolForKey("SOUND_IS", true);
    return *harness_;
  }

  Harness& h() { return *harness_; }

  // The harnesses made from now on draw with this renderer (a real GL one), not the recording one.
  void drawWith(cb::Renderer* renderer) { drawWith_ = renderer; }

  // A fresh harness showing a new shop, one frame in.
  ShopScene* openShop(cb::Size window = {1385, 768}, std::vector<uint32_t> random = {}) {
    start(window, std::move(random));
    ShopScene* shop = createScene<ShopScene>();
    harness_->runScene(shop);
    harness_->step();
    return shop;
  }

  template <class T>
  T* scene() {
    return dynamic_cast<T*>(harness_->runningScene());
  }

  // Steps frames until `done` holds (checked after every frame) or `seconds` have passed.
  bool advanceUntil(const std::function<bool()>& done, float seconds) {
    const double end = harness_->time() + seconds;
    while (harness_->time() < end) {
      harness_->step();
      if (done()) return true;
    }
    return done();
  }

  // Steps until the game clock reaches `t` (the frame that reaches it is the last).
  void advanceTo(double t) {
    while (harness_->time() + 1e-6 < t) harness_->step();
  }

  // Lets a scene change through its fade run to the end.
  void finishFade() {
    advanceUntil([&] { return !harness_->engine().director().isInTransition(); }, 3.0f);
  }

  // When the effect first played (at or after `after`), or nothing.
  std::optional<double> soundTime(const std::string& name, double after = -1) const {
    for (const auto& s : harness_->soundsPlayed()) {
      if (s.name == name && s.time >= after) return s.time;
    }
    return std::nullopt;
  }

  // Quads in the window (alpha above 0, not in a render target) whose label starts with
  // `prefix`. A node waiting at the parking point is drawn far outside and does not count.
  std::vector<DrawnQuad> onScreen(const std::string& prefix) const {
    const cb::Size win = harness_->engine().director().getWinSize();
    const cb::Rect window(0, 0, win.width, win.height);
    std::vector<DrawnQuad> out;
    for (const DrawnQuad& q : harness_->drawn()) {
      if (!q.inRenderTarget && q.color.a > 0 && startsWith(q.label, prefix) &&
          q.rect.intersectsRect(window)) {
        out.push_back(q);
      }
    }
    return out;
  }

  bool seen(const std::string& label) const {
    for (const DrawnQuad& q : onScreen(label)) {
      if (q.label == label) return true;
    }
    return false;
  }

  // Any part of any animal drawn on screen.
  bool animalDrawn() const {
    for (const std::string& p : animalPrefixes()) {
      if (!onScreen(p).empty()) return true;
    }
    return false;
  }

  // Any part of an animal drawn, in the window or outside it (walking in from the left).
  bool animalBuilt(const std::vector<std::string>& prefixes = animalPrefixes()) const {
    for (const DrawnQuad& q : harness_->drawn()) {
      for (const std::string& p : prefixes) {
        if (q.color.a > 0 && startsWith(q.label, p)) return true;
      }
    }
    return false;
  }

  // The order icons ("LVL<line>_Icon<item>.png") drawn on screen.
  std::vector<std::string> iconsOnScreen() const {
    std::vector<std::string> out;
    for (const DrawnQuad& q : onScreen("LVL")) {
      if (q.label.find("_Icon") != std::string::npos && q.rect.size.width > 0) {
        out.push_back(q.label);
      }
    }
    return out;
  }

  bool stored(const std::string& key) const {
    return harness_->engine().settings().getBoolForKey(key, false);
  }

  cb::Renderer* drawWith_ = nullptr;
  std::unique_ptr<Harness> harness_;
};

// A settings folder that outlives one harness, for the next launch.
class SettingsDir {
 public:
  const std::string& path() const { return path_; }

 private:
  test_support::TempFolder folder_{"cb-settings-"};
  std::string path_ = folder_.text();
};

inline void expectNear(cb::Vec2 got, cb::Vec2 want, float tolerance = 0.01f) {
  EXPECT_NEAR(got.x, want.x, tolerance);
  EXPECT_NEAR(got.y, want.y, tolerance);
}

}  // namespace shop_test
