// The soak: hundreds of customers played by the autoplay, headless, through the shop, the picker
// and every workshop, as one long run. After the first customers the game's live nodes, its
// textures (on the renderer and in the texture cache, counted and in bytes), its live heap and
// its resident memory must stay at the level they reached: whatever one customer builds goes
// with it. Sampled each time a customer leaves, always in the shop.
//
// `make test` plays a few hundred customers in larger frame steps (1/10 s), drawing one frame in
// ten (the game's state is what is watched; the drawing still runs); `make soak` (CB_SOAK=1)
// plays six hundred at 1/60 s, drawing every frame.

#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/services/key_value_store.h"
#include "game/app/autoplay.h"
#include "game/app/game_app.h"
#include "game/core/game_state.h"
#include "game/app/launch.h"
#include "game/app/scene_registry.h"
#include "platform/headless/harness.h"
#include "platform/headless/recording_renderer.h"
#include "tests/support/soak_mode.h"

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CB_SOAK_ASAN 1
#endif
#endif
#ifdef CB_SOAK_ASAN
#include <sanitizer/allocator_interface.h>
#endif

namespace {

struct Sample {
  size_t nodes = 0;
  size_t rendererTextures = 0;
  size_t cachedTextures = 0;
  size_t liveTextures = 0;
  size_t textureBytes = 0;
  size_t heapBytes = 0;
  size_t residentBytes = 0;
};

// Bytes the program has allocated and not freed, and what it holds in memory: with the address
// sanitizer, its quarantine of freed blocks is emptied first, so both count what is alive.
size_t heapBytes() {
#ifdef CB_SOAK_ASAN
  __sanitizer_purge_allocator();
  return __sanitizer_get_current_allocated_bytes();
#else
  malloc_trim(0);
  return mallinfo2().uordblks;
#endif
}

size_t residentBytes() {
  std::ifstream statm("/proc/self/statm");
  size_t pages = 0, resident = 0;
  statm >> pages >> resident;
  return resident * static_cast<size_t>(sysconf(_SC_PAGESIZE));
}

Sample sample(cb::headless::Harness& h) {
  cb::Engine& e = h.engine();
  Sample s;
  s.nodes = e.liveNodeCount();
  s.rendererTextures = h.renderer().textureCount();
  s.cachedTextures = e.textures().count();
  s.liveTextures = e.textures().liveCount();
  s.textureBytes = e.textures().memoryBytes();
  s.heapBytes = heapBytes();
  s.residentBytes = residentBytes();
  return s;
}

template <class F>
size_t maxOf(const std::vector<Sample>& samples, size_t from, size_t to, F field) {
  size_t m = 0;
  for (size_t i = from; i < to && i < samples.size(); ++i) m = std::max(m, field(samples[i]));
  return m;
}

// Keeps the game's log off the test's output (a line per scene and customer), holding the lines
// that say level data was faulty.
class QuietLog {
 public:
  QuietLog() {
    previous_ = cb::setLogSink(
        [this](const std::string& line) {
          if (line.rfind("data error: ", 0) == 0 && dataErrors_.size() < 20)
            dataErrors_.push_back(line);
        },
        false);
  }
  ~QuietLog() { cb::setLogSink(previous_, true); }
  const std::vector<std::string>& dataErrors() const { return dataErrors_; }

 private:
  cb::LogSink previous_;
  std::vector<std::string> dataErrors_;
};

TEST(CustomerSoak, HundredsOfCustomersLeaveNothingBehind) {
  const int customers = test_support::soakMode() ? 600 : 240;
  const size_t warm = 40;  // the level is reached within these: every line, item and animal
  resetGameState();
  clearStartScene();
  QuietLog log;
  cb::headless::HarnessOptions o;
  o.window = {1385, 768};
  o.frameStep = test_support::soakMode() ? 1.0f / 60.0f : 1.0f / 10.0f;
  o.drawEvery = test_support::soakMode() ? 1 : 10;
  cb::headless::Harness h(o);
  h.engine().settings().setBoolForKey("SOUND_IS", true);
  std::set<std::string> scenes;
  cb::Director& director = h.engine().director();
  auto previousShown = director.onSceneShown;
  director.onSceneShown = [&scenes, previousShown](cb::Scene* s, const std::string& name) {
    if (previousShown) previousShown(s, name);
    scenes.insert(name);
  };

  GameApp app;
  app.applicationDidFinishLaunching();
  AutoplayOptions ao;
  ao.customers = customers;
  ao.seed = 11;
  Autoplay autoplay(ao);
  std::vector<Sample> samples;
  int lastCount = 0;
  while (!director.shouldQuit()) {
    autoplay.update();
    h.step();
    const int served = autoplay.summary().customers;
    if (served != lastCount) {
      lastCount = served;
      h.clearRecords();  // the harness's own record of the run is not the game's
      samples.push_back(sample(h));
    }
  }
  const AutoplaySummary& summary = autoplay.summary();
  ASSERT_FALSE(summary.stuck) << "the autoplay got stuck after " << summary.customers
                              << " customers";
  ASSERT_EQ(summary.customers, customers);
  EXPECT_EQ(h.engine().assets().unusableCount(), 0u);
  for (const std::string& line : log.dataErrors()) ADD_FAILURE() << line;

  // Through the shop, the picker and every workshop the autoplay plays to its end (all but the
  // parents' corner, behind the grown-ups' gate, and the album, which the autoplay fills as it
  // serves and the monkey plays).
  EXPECT_GT(summary.happy, customers / 10);
  for (const SceneEntry& e : registeredScenes())
    if (e.id != SceneId::ParentsCorner && e.id != SceneId::Album)
      EXPECT_TRUE(scenes.count(e.name)) << e.name << " was never played";

  // Back to their level after the first customers.
  const size_t n = samples.size();
  ASSERT_GE(n, 3 * warm);
  auto check = [&](const char* what, auto field, size_t slack) {
    const size_t level = maxOf(samples, warm, 2 * warm, field);
    const size_t late = maxOf(samples, n - warm, n, field);
    EXPECT_LE(late, level + slack) << what << ": " << level << " after " << 2 * warm
                                   << " customers, " << late << " at the end";
    return std::make_pair(level, late);
  };
  const auto nodes = check(
      "live nodes", [](const Sample& s) { return s.nodes; }, 0);
  check(
      "textures on the renderer", [](const Sample& s) { return s.rendererTextures; }, 0);
  check(
      "textures in the cache", [](const Sample& s) { return s.cachedTextures; }, 0);
  check(
      "live textures", [](const Sample& s) { return s.liveTextures; }, 0);
  check(
      "texture bytes", [](const Sample& s) { return s.textureBytes; }, 0);
  const auto heap = check(
      "live heap bytes", [](const Sample& s) { return s.heapBytes; }, 256u << 10);
  const auto rss = check(
      "resident bytes", [](const Sample& s) { return s.residentBytes; }, 48u << 20);
  std::printf(
      "soak: %d customers (%d happy) in %.0f s of play; live nodes %zu -> %zu, heap %.1f -> %.1f "
      "MB, resident %.1f -> %.1f MB, textures %zu (%.1f MB)\n",
      summary.customers, summary.happy, h.time(), nodes.first, nodes.second, heap.first / 1048576.0,
      heap.second / 1048576.0, rss.first / 1048576.0, rss.second / 1048576.0,
      samples.back().rendererTextures, samples.back().textureBytes / 1048576.0);
}

}  // namespace
