#pragma once
// Shared by the shoe workshop's tests: a scene of the workshop opened for an item (as the item
// picker would open the first), a pack whose data files can be swapped for small fixtures, the
// data errors the game reports, and ways to look at the shoe as it is drawn.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/core/log.h"
#include "engine/scene/particles.h"
#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "game/app/scene_registry.h"
#include "game/workshop_shoes/sole_cutting.h"
#include "game/workshop_shoes/shoe_painting.h"
#include "linked_pack.h"
#include "shop_test_support.h"

namespace shoe_test {

namespace fs = std::filesystem;
using shop_test::DrawnQuad;

// The content pack with some files replaced: every other file of the pack is linked in.
class PackCopy {
 public:
  explicit PackCopy(const std::map<std::string, std::string>& files)
      : pack_(realPack(), namesOf(files), "cb-shoe-pack-") {
    for (const auto& [name, text] : files) pack_.write(name, text);
  }

  std::string path() const { return pack_.path(); }

  static fs::path realPack() {
    const char* env = std::getenv("CB_ASSETS");
    return env && *env ? fs::path(env) : fs::path(CB_ASSETS);
  }

 private:
  static std::set<std::string> namesOf(const std::map<std::string, std::string>& files) {
    std::set<std::string> names;
    for (const auto& entry : files) names.insert(entry.first);
    return names;
  }

  pack_test::LinkedPack pack_;
};

// An XML property list around `body` (one value: usually a <dict>).
inline std::string plist(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n" + body +
         "\n</plist>\n";
}

// The key of shoe `item`'s laser path in "DataMap1.plist": "DOT_V2", "DOT_V2_2", ...
inline std::string pathKey(int item) {
  return item == 1 ? "DOT_V2" : "DOT_V2_" + std::to_string(item);
}

// "DataMap1.plist" with shoe `item`'s laser path given as its point texts.
inline std::string dataMap1(const std::vector<std::string>& dots, int item = 1) {
  std::string body = "<dict><key>G2L1_V2</key><dict><key>" + pathKey(item) + "</key><array>";
  for (const std::string& d : dots) body += "<string>" + d + "</string>";
  return plist(body + "</array></dict></dict>");
}

class ShoeTest : public shop_test::GameTest {
 protected:
  const cb::headless::Harness& h() const { return *harness_; }
  cb::headless::Harness& h() { return *harness_; }

  void SetUp() override {
    GameTest::SetUp();
    previous_ = cb::setLogSink([this](const std::string& line) { log_.push_back(line); },
                               /*echo=*/false);
  }
  void TearDown() override {
    cb::setLogSink(previous_, true);
    GameTest::TearDown();
  }

  // A fresh harness (sound on) on the pack at `assets` ("" = the real one), showing a new scene
  // T made for shoe `item`, one frame in. The customer is waiting in the shop ("FAIL").
  template <class T>
  T* open(int item, cb::Size window = {1024, 768}, const std::string& assets = "",
          std::vector<uint32_t> random = {}) {
    harness_.reset();
    cb::headless::HarnessOptions o;
    o.window = window;
    o.assets = assets;
    o.random = std::move(random);
    o.renderer = drawWith_;
    harness_ = std::make_unique<cb::headless::Harness>(o);
    harness_->engine().settings().setBoolForKey("SOUND_IS", true);
    harness_->engine().assets().onDataError = [this](const std::string& m) {
      dataErrors_.push_back(m);
    };
    gameState().line = ProductLine::Shoes;
    gameState().item = item;
    gameState().shopEntry = ShopEntry::Failed;
    gameState().customer = Animal::Bear;
    T* s = createScene<T>();
    harness_->runScene(s);
    harness_->step();
    return s;
  }

  // Whether the pack holds every frame named (the tests of the art skip without it).
  bool packHasFrames(const std::vector<std::string>& frames) {
    for (const std::string& f : frames) {
      if (!h().engine().frames().getSpriteFrameByName(f)) return false;
    }
    return true;
  }

  // The quads of the last frame drawn with exactly this label, on screen.
  std::vector<DrawnQuad> quads(const std::string& label) const {
    std::vector<DrawnQuad> out;
    for (const DrawnQuad& q : onScreen(label)) {
      if (q.label == label) out.push_back(q);
    }
    return out;
  }

  // The quads of the last frame with this label drawn by children of `parent`, on screen.
  std::vector<DrawnQuad> quadsOf(const std::string& label, const cb::Node* parent) const {
    std::vector<DrawnQuad> out;
    for (const DrawnQuad& q : quads(label)) {
      if (q.node && q.node->getParent() == parent) out.push_back(q);
    }
    return out;
  }

  // Quads drawn by particle effects that are children of `parent`.
  size_t particleQuadsUnder(const cb::Node* parent) const {
    size_t n = 0;
    for (const DrawnQuad& q : h().drawn()) {
      const auto* p = dynamic_cast<const cb::ParticleSystem*>(q.node);
      if (p && p->getParent() == parent && q.color.a > 0) ++n;
    }
    return n;
  }

  const std::vector<cb::headless::AudioRecord>& audio() { return h().audioLog(); }

  // The lines of the log that start with `prefix`.
  std::vector<std::string> logLines(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const std::string& l : log_) {
      if (shop_test::startsWith(l, prefix)) out.push_back(l);
    }
    return out;
  }

  // ---- playing the scenes as a child does, through touches

  // Sole cutting: waits for the hint, puts a finger on the cutter and moves it along the path
  // until the pass ends (LASER_PATH_POINTS moves), then lifts it.
  void cutOnePass(SoleCuttingScene* s) {
    ASSERT_TRUE(advanceUntil([&] { return s->view().wayHintShowing; }, 8.f));
    h().touchDown(box(s->view().cutter).center());
    h().step();
    for (int i = 0; i <= LaserPath::kLastDot && s->view().cutter; ++i) {
      h().touchMove(box(s->view().cutter).center());
      h().step();
    }
    h().touchUp({10, 10});
    h().step();
  }

  // Waits for the palette to stand at the right edge with nothing scrolling it.
  void waitForPalette(const cb::ScrollView* palette) {
    ASSERT_TRUE(advanceUntil(
        [&] { return palette->getNumberOfRunningActions() == 0 && !palette->isAutoScrolling(); },
        5.f));
  }

  // Drags the palette, as a finger would, until the whole button shows in it.
  void showInPalette(const cb::ScrollView* palette, const cb::Node* button) {
    for (int drag = 0; drag < 10; ++drag) {
      const cb::Rect view = palette->getViewRectInWorld();
      const cb::Rect b = box(button);
      if (b.getMinY() >= view.getMinY() && b.getMaxY() <= view.getMaxY()) return;
      const float reach = 0.6f * view.size.height;
      const float shift = std::clamp(b.getMidY() - view.getMidY(), -reach, reach);
      const cb::Vec2 from(view.getMidX(), view.getMidY() + shift / 2);
      const cb::Vec2 to(view.getMidX(), view.getMidY() - shift / 2);
      h().touchDown(from);
      h().step();
      for (int i = 1; i <= 12; ++i) {
        h().touchMove(from + (to - from) * (i / 12.f));
        h().step();
      }
      for (int i = 0; i < 6; ++i) {
        h().touchMove(to);
        h().step();
      }
      h().touchUp(to);
      h().step();
      advanceUntil([&] { return !palette->isScrolling(); }, 3.f);
    }
    ADD_FAILURE() << "the button never came into view";
  }

  // Taps a button once it has come to rest.
  void tapWhenStill(const cb::Node* button) {
    ASSERT_TRUE(advanceUntil([&] { return button->getNumberOfRunningActions() == 0; }, 3.f));
    h().tap(button);
  }

  // Taps the scene's press target (the nozzle, the hammer) whenever it takes a press, `times`
  // times. The target is read afresh before every tap (a scene may build it anew between taps).
  template <class Scene>
  void tapWhenShown(Scene* s, int times) {
    for (int i = 0; i < times; ++i) {
      ASSERT_TRUE(advanceUntil(
          [&] {
            const auto v = s->view();
            return v.pressTarget && v.takesPress;
          },
          5.f))
          << "tap " << i + 1;
      h().tap(s->view().pressTarget);
    }
  }

  // Shoe painting: colour k (dragged into view when it is further up), the next button and five
  // presses, until the upper is painted.
  void paintFirstShoe(ShoePaintingScene* s, int k) {
    waitForPalette(s->view().palette);
    showInPalette(s->view().palette, s->view().colourButtons[static_cast<size_t>(k)]);
    h().tap(s->view().colourButtons[static_cast<size_t>(k)]);
    tapWhenStill(s->view().nextButton);
    const size_t painted = h().playCount("Effect_B1.mp3");
    tapWhenShown(s, ShoePaintingScene::kPresses);
    ASSERT_TRUE(advanceUntil([&] { return h().playCount("Effect_B1.mp3") > painted; }, 3.f));
  }

  // The looped effects started and not stopped since the harness started.
  std::vector<std::string> loopsPlaying() const {
    std::map<unsigned, std::string> playing;
    for (const cb::headless::AudioRecord& r : h().audioLog()) {
      if (r.what == "effect" && r.loop) playing[r.id] = r.name;
      if (r.what == "stop") playing.erase(r.id);
      if (r.what == "stopAll") playing.clear();
    }
    std::vector<std::string> out;
    for (const auto& [id, name] : playing) out.push_back(name);
    return out;
  }

  // A node's box on screen.
  static cb::Rect box(const cb::Node* node) { return cb::headless::Harness::worldBox(node); }

  std::vector<std::string> log_;
  std::vector<std::string> dataErrors_;
  cb::LogSink previous_;
};

inline bool sameColour(const cb::Color4B& c, int r, int g, int b) {
  return c.r == r && c.g == g && c.b == b;
}

}  // namespace shoe_test
