// Short soaks of what used to grow without end: the audio front's table of effect ids over a long
// run of one-shot sounds, and a screenshot run's memory over many frames. Each is bounded in time
// (a few seconds under the sanitizers) and holds a stated bound, not a timing.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/services/audio.h"
#include "platform/headless/harness.h"
#include "platform/headless/recording_audio.h"
#include "tests/e2e/e2e_support.h"

namespace {

// The number after "key=" in the game's --stats lines; -1 when it is not there.
double statsFigure(const std::string& out, const std::string& key) {
  const size_t at = out.find(" " + key + "=");
  return at == std::string::npos ? -1 : std::strtod(out.c_str() + at + key.size() + 2, nullptr);
}

}  // namespace

// A one-shot sound every frame for 60 s of game time: the front forgets each once the device says
// it has played out, so it knows at most the effects of the last few seconds; a looped one stays
// known (and stoppable) however long the run goes.
TEST(Soak, TheAudioFrontForgetsEffectsThatPlayedOut) {
  cb::headless::Harness h;
  h.runScene(cb::Scene::create());
  cb::Audio& audio = h.engine().audio();
  const unsigned loop = audio.playEffect("Click_A2.mp3", true);
  ASSERT_NE(loop, 0u);
  constexpr int kFrames = 60 * 60;
  const size_t bound =
      static_cast<size_t>(cb::headless::RecordingAudio::kOneShotSeconds * 60.0) + 2;
  size_t most = 0;
  for (int i = 0; i < kFrames; ++i) {
    audio.playEffect("Click_A2.mp3");
    h.step();
    most = std::max(most, audio.effectsKnown());
  }
  EXPECT_LE(most, bound);
  EXPECT_LE(h.audioDevice().effectsPlaying(), bound);
  h.clearAudioLog();
  audio.stopEffect(loop);
  ASSERT_EQ(h.audioLog().size(), 1u);
  EXPECT_EQ(h.audioLog()[0].what, "stop");
  EXPECT_EQ(h.audioLog()[0].id, loop);
}

// A screenshot run steps frames as fast as it can in a window that shows none of them: finished
// one by one, 6 s more of frames take no more memory. (Queued in the GL driver, as they were,
// they took some 30 MB a second at this size.)
TEST(Soak, AScreenshotRunsMemoryStaysFlatOverItsFrames) {
  e2e::TempDir dir;
  // Under AddressSanitizer freed memory waits in a quarantine of up to 256 MB before it is used
  // again, which would look like growth: the game runs with a small one here.
  const char* asan = std::getenv("ASAN_OPTIONS");
  const std::string before = asan ? asan : "";
  setenv("ASAN_OPTIONS", (before + (before.empty() ? "" : ":") + "quarantine_size_mb=8").c_str(),
         1);
  auto peakMb = [&](const char* at) {
    const std::string args = std::string(
                                 "--window 1920x1080 --start Main_Level --mode WIN "
                                 "--animal BEAR --stats --screenshot ") +
                             (dir.path / "shot.png").string() + " --at " + at;
    EXPECT_EQ(e2e::runGame(args, dir.path, 240), 0) << e2e::readFile(dir.path / "err.txt");
    return statsFigure(e2e::readFile(dir.path / "out.txt"), "peak_rss_mb");
  };
  const double early = peakMb("1");
  const double late = peakMb("7");
  if (asan)
    setenv("ASAN_OPTIONS", before.c_str(), 1);
  else
    unsetenv("ASAN_OPTIONS");
  ASSERT_GT(early, 0);
  ASSERT_GT(late, 0);
  EXPECT_LT(late - early, 25.0) << "peak resident memory " << early << " MB at 1 s, " << late
                                << " MB at 7 s";
}
