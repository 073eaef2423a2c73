// The monkey: a seeded stream of random taps, drags, multi-finger touches, stray touches and back
// keys over every scene of the game (each scene the launcher can open, with every line and item
// where the scene depends on them), on window sizes from a small phone to a large tablet and a
// portrait one. It fails on a crash or a sanitizer report (the suite runs under ASan and UBSan),
// on a frame step that does not advance the game's clock, and on a scene that the monkey leaves
// with no way out: its back button (Play on the title) never becomes tappable, or tapping it
// opens nothing.
//
// `make test` plays a bounded number of touches per scene and window size (each launch
// configuration once, each scene on every window size); `make soak` (CB_SOAK=1) plays every
// configuration on every window size with many more touches and several seeds. CB_MONKEY_SEED
// picks another seed; a failure names the seed, the window, the scene and its launch values.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/services/host_bridge.h"
#include "engine/services/key_value_store.h"
#include "engine/ui/button.h"
#include "game/album/album.h"
#include "game/album/album_scene.h"
#include "game/workshop_shoes/shoe_upper.h"
#include "game/core/game_state.h"
#include "game/core/catalogue.h"
#include "game/app/launch.h"
#include "game/screens/item_picker.h"
#include "game/screens/parents_corner.h"
#include "game/screens/title_scene.h"
#include "game/shop/shop_scene.h"
#include "game/toolkit/workshop_scene.h"
#include "game/workshop_clothes/cloth_cutting.h"
#include "game/workshop_clothes/sewing.h"
#include "game/workshop_clothes/ironing.h"
#include "game/workshop_clothes/clothes_decorating.h"
#include "game/workshop_shoes/sole_cutting.h"
#include "game/workshop_shoes/shoe_painting.h"
#include "game/workshop_shoes/nailing.h"
#include "game/workshop_shoes/shoe_decorating.h"
#include "game/toolkit/adult_gate.h"
#include "platform/headless/harness.h"
#include "tests/game/linked_pack.h"
#include "tests/support/soak_mode.h"

namespace {

using cb::Vec2;
using cb::headless::Harness;
using cb::headless::HarnessOptions;

uint64_t baseSeed() {
  const char* v = std::getenv("CB_MONKEY_SEED");
  return v && *v ? std::strtoull(v, nullptr, 10) : 20240611u;
}

// ---------------------------------------------------------------- what is played

struct Config {
  std::string scene;
  LaunchValues values;
  int albumItems = -1;  // the album holds this many items first (-1: as play left it)
  std::string describe() const {
    std::string s = scene;
    if (albumItems >= 0) s += " with " + std::to_string(albumItems) + " items in the album";
    if (values.line) s += " --line " + std::to_string(*values.line);
    if (values.item) s += " --item " + std::to_string(*values.item);
    if (values.mode) s += " --mode " + *values.mode;
    if (values.animal) s += " --animal " + *values.animal;
    return s;
  }
};

// Every way each scene can be opened that changes what it shows.
std::vector<Config> configsOf(const std::string& scene) {
  std::vector<Config> out;
  auto add = [&](LaunchValues v) { out.push_back({scene, std::move(v)}); };
  if (scene == "Main_Level") {
    add({.mode = std::string("BEGIN")});
    for (const char* mode : {"WIN", "FAIL"})
      for (const char* animal : {"RABBIT", "MONKEY", "BEAR", "CATE"})
        add({.mode = std::string(mode), .animal = std::string(animal)});
  } else if (scene == "Level_Scene") {
    for (int line = 1; line <= 3; ++line) add({.line = line});
  } else if (scene.rfind("G1_LVL", 0) == 0) {
    for (int line = 1; line <= 2; ++line)
      for (int item = 1; item <= lineItemCount(line); ++item) add({.line = line, .item = item});
  } else if (scene.rfind("G2_LVL", 0) == 0) {
    for (int item = 1; item <= lineItemCount(3); ++item) add({.line = 3, .item = item});
  } else if (scene == "Album_Scene") {
    // Empty, and with three spreads of cards.
    for (int items : {0, 9}) out.push_back({scene, {}, items});
  } else {
    add({});
  }
  return out;
}

const std::vector<cb::Size>& windows() {
  static const std::vector<cb::Size> w = {
      {1024, 768}, {1920, 1080}, {2732, 2048}, {800, 480}, {1080, 1920}};
  return w;
}

std::string windowName(cb::Size s) {
  return std::to_string(static_cast<int>(s.width)) + "x" +
         std::to_string(static_cast<int>(s.height));
}

// The configurations one window size plays: in `make test` each configuration on one window size
// and each scene on every window size; in `make soak` all of them everywhere.
std::vector<Config> configsFor(size_t windowIndex) {
  std::vector<Config> out;
  const size_t n = windows().size();
  for (const std::string& scene : knownSceneNames()) {
    const std::vector<Config> all = configsOf(scene);
    if (test_support::soakMode()) {
      out.insert(out.end(), all.begin(), all.end());
      continue;
    }
    const size_t runs = std::max(all.size(), n);
    for (size_t i = windowIndex; i < runs; i += n) out.push_back(all[i % all.size()]);
  }
  return out;
}

// The button that leaves the scene: the title's Play, every other scene's back button.
const cb::Button* wayOut(cb::Scene* scene) {
  if (auto* s = dynamic_cast<TitleScene*>(scene)) return s->view().playButton;
  if (auto* s = dynamic_cast<ShopScene*>(scene)) return s->backButton();
  if (auto* s = dynamic_cast<ItemPickerScene*>(scene)) return s->backButton();
  if (auto* s = dynamic_cast<WorkshopScene*>(scene)) return s->backButton();
  if (auto* s = dynamic_cast<ParentsCornerScene*>(scene)) return s->backButton();
  if (auto* s = dynamic_cast<AlbumScene*>(scene)) return s->view().back;
  return nullptr;
}

// The grown-ups' gate over the scene, showing or closing (it takes every touch till it is gone).
bool gateOver(const cb::Scene* scene) {
  for (const cb::Node* child : scene->getChildren())
    if (dynamic_cast<const AdultGate*>(child)) return true;
  return false;
}

// A child could press it now: it and every parent are shown, it takes touches, no gate lies
// over it, and its middle is on the screen.
bool pressable(const cb::Button* b, cb::Size win) {
  if (!b || !b->isTouchEnabled() || !b->isEnabled()) return false;
  if (b->getScene() && gateOver(b->getScene())) return false;
  for (const cb::Node* n = b; n; n = n->getParent())
    if (!n->isVisible()) return false;
  // Large enough for a finger (a button whose picture is gone keeps a stand-in's box).
  const cb::Rect box = Harness::worldBox(b);
  if (box.size.width < 20 || box.size.height < 20) return false;
  const Vec2 c = box.center();
  return c.x >= 0 && c.y >= 0 && c.x <= win.width && c.y <= win.height;
}

// The album cleared, then `items` made: each line and item in turn, with a decoration each.
void fillTheAlbum(int items) {
  Album album = Album::ofThisGame();
  album.clear();
  for (int i = 0; i < items; ++i) {
    AlbumRecord r;
    const int line = 1 + i % 3;
    r.made.line = *productLineNumbered(line);
    r.made.item = 1 + i % lineItemCount(line);
    if (line == 3) r.made.colour = shoeColourTable()[static_cast<size_t>(i) % SHOE_COLOUR_COUNT];
    r.animal = ALL_ANIMALS[static_cast<size_t>(i) % ALL_ANIMALS.size()];
    r.date = {2024, 6, 1 + i % 28};
    album.add(r);
  }
}

// ---------------------------------------------------------------- the monkey's hands

class MonkeyHands {
 public:
  MonkeyHands(Harness& h, uint64_t seed) : h_(h), rng_(seed) {}

  // One gesture and the frames it takes; false (with `fault`) when the game stopped advancing.
  bool gesture(std::string& fault) {
    const uint64_t frames = h_.engine().director().getTotalFrames();
    const double time = h_.time();
    const int kind = pick(100);
    if (kind < 35) {
      tapAt(somethingShown());
    } else if (kind < 50) {
      tapAt(anywhere());
    } else if (kind < 72) {
      drag(pick(2) ? somethingShown() : anywhere(), anywhere());
    } else if (kind < 84) {
      fingers();
    } else if (kind < 89) {
      stray();
    } else if (kind < 94) {
      h_.backKey();
    } else {
      h_.advance(0.3f + 0.1f * static_cast<float>(pick(25)));
    }
    frames_ += 1;
    if (h_.engine().director().getTotalFrames() <= frames || !(h_.time() > time)) {
      fault = "the game stopped advancing (frame " + std::to_string(frames) + ", " +
              std::to_string(time) + " s)";
      return false;
    }
    return true;
  }

 private:
  int pick(int n) { return static_cast<int>(rng_() % static_cast<uint32_t>(n)); }
  float unit() { return static_cast<float>(rng_() % 10001) / 10000.f; }
  cb::Size win() { return h_.engine().director().getWinSize(); }

  // A point a little beyond the window too: fingers slide off the edge.
  Vec2 anywhere() {
    const cb::Size w = win();
    return {(unit() * 1.1f - 0.05f) * w.width, (unit() * 1.1f - 0.05f) * w.height};
  }

  // The middle of something drawn on screen (a button, an item, a character), else anywhere.
  Vec2 somethingShown() {
    const auto drawn = h_.drawn();
    std::vector<Vec2> centres;
    const cb::Size w = win();
    for (const auto& q : drawn) {
      const Vec2 c = q.rect.center();
      if (!q.inRenderTarget && q.color.a > 0 && c.x >= 0 && c.y >= 0 && c.x <= w.width &&
          c.y <= w.height)
        centres.push_back(c);
    }
    if (centres.empty()) return anywhere();
    return centres[static_cast<size_t>(pick(static_cast<int>(centres.size())))];
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) h_.step();
  }

  void tapAt(Vec2 p) {
    const int finger = pick(3);
    h_.touchDown(p, finger);
    frames(1 + pick(4));
    h_.touchUp(p, finger);
    frames(1 + pick(2));
  }

  void drag(Vec2 from, Vec2 to) {
    const int finger = pick(2);
    const int steps = 3 + pick(18);
    h_.touchDown(from, finger);
    h_.step();
    for (int i = 1; i <= steps; ++i) {
      h_.touchMove(from + (to - from) * (static_cast<float>(i) / steps), finger);
      h_.step();
    }
    if (pick(4) == 0) h_.advance(0.5f + unit() * 1.5f);  // held (a pedal, a spray can)
    h_.touchUp(to, finger);
    h_.step();
  }

  // Two to four fingers at once, moving and lifting in any order; now and then the system
  // takes one away (a cancel).
  void fingers() {
    auto& events = h_.engine().events();
    const int count = 2 + pick(3);
    std::vector<Vec2> at;
    for (int f = 0; f < count; ++f) {
      at.push_back(pick(2) ? somethingShown() : anywhere());
      h_.touchDown(at.back(), f);
      if (pick(2)) h_.step();
    }
    const int moves = pick(12);
    for (int i = 0; i < moves; ++i) {
      const int f = pick(count);
      at[static_cast<size_t>(f)] =
          at[static_cast<size_t>(f)] + Vec2(unit() * 60 - 30, unit() * 60 - 30);
      h_.touchMove(at[static_cast<size_t>(f)], f);
      if (pick(2)) h_.step();
    }
    std::vector<int> order(static_cast<size_t>(count));
    for (int f = 0; f < count; ++f) order[static_cast<size_t>(f)] = f;
    std::shuffle(order.begin(), order.end(), rng_);
    for (int f : order) {
      if (pick(8) == 0)
        events.queueTouch(cb::TouchPhase::Cancelled, f, at[static_cast<size_t>(f)]);
      else
        h_.touchUp(at[static_cast<size_t>(f)], f);
      if (pick(2)) h_.step();
    }
    h_.step();
  }

  // What a flaky screen sends: a move or an up of a finger that is not down, a second down.
  void stray() {
    const int f = 5 + pick(3);
    switch (pick(3)) {
      case 0:
        h_.touchMove(anywhere(), f);
        break;
      case 1:
        h_.touchUp(anywhere(), f);
        break;
      default:
        h_.touchDown(anywhere(), f);
        h_.touchDown(anywhere(), f);
        h_.step();
        h_.touchUp(anywhere(), f);
        break;
    }
    h_.step();
  }

  Harness& h_;
  std::mt19937_64 rng_;
  int frames_ = 0;
};

// Keeps the game's log off the test's output, holding the latest lines for a failure message.
class RecentLog {
 public:
  RecentLog() {
    previous_ = cb::setLogSink(
        [this](const std::string& line) {
          lines_.push_back(line);
          if (lines_.size() > 12) lines_.pop_front();
        },
        false);
  }
  ~RecentLog() { cb::setLogSink(previous_, true); }
  std::string text() const {
    std::string out;
    for (const auto& l : lines_) out += "  " + l + "\n";
    return out;
  }

 private:
  cb::LogSink previous_;
  std::deque<std::string> lines_;
};

// ---------------------------------------------------------------- the runs

// The monkey over every scene on the first `windowCount` window sizes, one harness for all of them
// (the pack is loaded once): the window takes each size in turn, as a resized window or a turned
// phone does, and every scene is opened anew on it.
void playTheMonkey(const std::string& assets, size_t windowCount, int gestures, int seeds) {
  resetGameState();
  RecentLog log;
  HarnessOptions o;
  o.window = windows()[0];
  if (!assets.empty()) o.assets = assets;
  Harness h(o);
  h.engine().settings().setBoolForKey("SOUND_IS", true);
  cb::Director& director = h.engine().director();
  size_t touches = 0;  // touch events the game was given
  auto& watch = h.engine().events().onTouchObserved;
  watch = [previous = watch, &touches](cb::TouchPhase phase, int finger, Vec2 p) {
    if (previous) previous(phase, finger, p);
    ++touches;
  };

  size_t runs = 0;
  for (size_t windowIndex = 0; windowIndex < windowCount; ++windowIndex) {
    const cb::Size window = windows()[windowIndex];
    h.setWindowSize(window);
    const size_t runsBefore = runs;
    const double timeBefore = h.time();
    for (int s = 0; s < seeds; ++s) {
      for (const Config& config : configsFor(windowIndex)) {
        const uint64_t seed = baseSeed() + 7919u * runs;
        ++runs;
        const std::string where = "seed " + std::to_string(seed) + ", window " +
                                  windowName(window) + ", " + config.describe();
        if (config.albumItems >= 0) fillTheAlbum(config.albumItems);
        std::string error;
        ASSERT_TRUE(openScene(config.scene, config.values, &error)) << where << ": " << error;
        h.advance(1.2f);  // the fade in
        ASSERT_EQ(director.getRunningScene()->sceneName(), config.scene) << where;

        MonkeyHands monkey(h, seed);
        for (int g = 0; g < gestures; ++g) {
          std::string fault;
          ASSERT_TRUE(monkey.gesture(fault)) << where << ", gesture " << g << ": " << fault << "\n"
                                             << log.text();
        }

        // Whatever scene the monkey left the game in, a child can still leave it: once no scene
        // change is under way, its way out becomes pressable within a while.
        auto settled = [&] {
          cb::Scene* now = director.getRunningScene();
          return !director.isInTransition() && now && pressable(wayOut(now), window);
        };
        const double until = h.time() + 25.0;
        while (h.time() < until && !settled()) h.advance(0.25f);
        cb::Scene* scene = director.getRunningScene();
        ASSERT_TRUE(scene) << where;
        const std::string name = scene->sceneName();
        const cb::Button* out = wayOut(scene);
        ASSERT_TRUE(settled()) << where << ": the monkey left " << name << " with no way out: "
                               << (out ? "its button never became pressable"
                                       : "it has no way-out button")
                               << "\n"
                               << log.text();
        const size_t shown = director.scenesShown();
        h.tap(out);
        h.advance(1.5f);
        ASSERT_GT(director.scenesShown(), shown)
            << where << ": tapping the way out of " << name << " opened nothing\n"
            << log.text();
      }
    }
    std::printf("monkey %s: %zu runs of %d gestures, %.0f s of play\n", windowName(window).c_str(),
                runs - runsBefore, gestures, h.time() - timeBefore);
  }
  std::printf("monkey: %zu runs, %zu touch events, %zu scenes shown\n", runs, touches,
              director.scenesShown());
}

TEST(Monkey, PlaysEverySceneOnEveryWindowWithoutACrashAndEachKeepsAWayOut) {
  playTheMonkey("", windows().size(), test_support::soakMode() ? 150 : 40,
                test_support::soakMode() ? 2 : 1);
}

// The back button's picture and a page of the shoe workshop gone: every scene still shows a way
// out a finger can press (the button keeps a stand-in's box, drawn as the placeholder), and the
// laser cutter's handle stays to be touched.
TEST(Monkey, OverAPackWithoutTheBackButtonEverySceneKeepsAWayOut) {
  const pack_test::LinkedPack pack(CB_ASSETS, {"BTN_Back.png", "G2L1_Sprite1.png"},
                                   "cb-monkey-pack-");
  playTheMonkey(pack.path(), test_support::soakMode() ? windows().size() : 1,
                test_support::soakMode() ? 150 : 25, 1);
}

// The title's links and the parents' corner stand behind the grown-ups' gate: a monkey (random
// taps, drags, several fingers, back keys) opens the gate again and again and fails it, and never
// once gets a link out of the game or into the corner.
TEST(Monkey, OverTheTitleNeverGetsPastTheGrownUpsGate) {
  const size_t wanted = test_support::soakMode() ? 400000 : 100000;  // touch events
  resetGameState();
  RecentLog log;
  HarnessOptions o;
  o.window = {1024, 768};
  o.drawEvery = 4;  // the monkey aims at what was drawn a frame or three ago, as a child does
  Harness h(o);
  h.engine().settings().setBoolForKey("SOUND_IS", true);
  cb::Director& director = h.engine().director();
  size_t touches = 0;
  auto& watch = h.engine().events().onTouchObserved;
  watch = [previous = watch, &touches](cb::TouchPhase phase, int finger, Vec2 p) {
    if (previous) previous(phase, finger, p);
    ++touches;
  };
  std::vector<std::string> linksOut;
  auto& hostWatch = h.engine().host().onCall;
  hostWatch = [previous = hostWatch, &linksOut](const std::string& method) {
    if (previous) previous(method);
    if (method != "BackButtonClicked") linksOut.push_back(method);
  };

  std::string error;
  ASSERT_TRUE(openScene("Title_Scene", {}, &error)) << error;
  h.advance(1.2f);
  size_t gatesOpened = 0, titles = 1, cornersShown = 0;
  const AdultGate* lastGate = nullptr;
  MonkeyHands monkey(h, baseSeed());
  while (touches < wanted) {
    cb::Scene* scene = director.getRunningScene();
    if (!director.isInTransition() && scene && scene->sceneName() != "Title_Scene") {
      if (scene->sceneName() == "Parents_Corner") ++cornersShown;
      ASSERT_TRUE(openScene("Title_Scene", {}, &error)) << error;
      h.advance(1.2f);
      ++titles;
      continue;
    }
    std::string fault;
    ASSERT_TRUE(monkey.gesture(fault)) << fault << "\n" << log.text();
    if (const AdultGate* gate = AdultGate::showingIn(director.getRunningScene())) {
      if (gate != lastGate) ++gatesOpened;
      lastGate = gate;
    }
    h.clearRecords();
  }
  std::printf("monkey over the title: %zu touch events, the gate opened %zu times, %zu titles\n",
              touches, gatesOpened, titles);
  EXPECT_TRUE(linksOut.empty()) << linksOut.size() << " links out, the first " << linksOut.front();
  EXPECT_EQ(cornersShown, 0u);
  EXPECT_GT(gatesOpened, 20u);  // the monkey did stand before the gate, many times
}

}  // namespace
