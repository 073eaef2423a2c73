// The host core every driver ticks: the app's launch with the hooks around it, one frame step per
// tick, the end of a run (run-for, the game ending it), a game that stops its frame loop (the
// window waits, the headless driver ends), and screenshot runs: fixed 1/60 s steps whatever the
// driver's clock says, each moment read back, encoded and handed to the driver to save.

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "platform/core/host_core.h"
#include "platform/core/stb_image_decoder.h"
#include "platform/headless/recording_renderer.h"
#include "tests/engine/assets_test_support.h"

using cb::core::HostBackends;
using cb::core::HostCore;
using cb::core::RunOptions;

namespace {

// Launching shows an empty scene; the calls are written down.
class TinyApp : public cb::Application {
 public:
  bool applicationDidFinishLaunching() override {
    calls.push_back("launch");
    cb::Engine::current().director().runWithScene(cb::Scene::create());
    return true;
  }
  std::vector<std::string>& calls;
  explicit TinyApp(std::vector<std::string>& c) : calls(c) {}
};

// Reads back a 1 x 1 picture whose red is the number of frames drawn so far.
class CountingRenderer : public cb::headless::RecordingRenderer {
 public:
  bool readPixels(cb::Image& out) override {
    out = cb::Image();
    out.width = out.height = 1;
    out.pixels.assign(4, 255);
    out.pixels[0] = static_cast<uint8_t>(framesRendered());
    return true;
  }
};

struct TinyRun {
  std::vector<std::string> calls;
  TinyApp app{calls};
  CountingRenderer renderer;
  std::map<std::string, std::vector<unsigned char>> saved;
  HostBackends backends;
  RunOptions options;

  TinyRun() {
    backends.renderer = &renderer;
    backends.saveFile = [this](const std::string& path, const std::vector<unsigned char>& bytes,
                               std::string&) {
      saved[path] = bytes;
      return true;
    };
    options.report = false;
    options.onEngineReady = [this](cb::Engine&) { calls.push_back("ready"); };
    options.onLaunched = [this](cb::Engine&) { calls.push_back("launched"); };
    options.beforeFrame = [this](cb::Engine& e) {
      calls.push_back("frame " + std::to_string(e.director().getTotalFrames()));
    };
    options.onExit = [this](cb::Engine&) { calls.push_back("exit"); };
  }
  // The red of a saved screenshot: the frames drawn when it was taken.
  int framesIn(const std::string& path) {
    cb::Image image;
    std::string error;
    const auto& png = saved.at(path);
    EXPECT_TRUE(cb::core::StbImageDecoder::decodePixels(
        png.data(), png.size(), cb::core::StbImageDecoder::Alpha::Straight, image, error))
        << error;
    return image.pixels.empty() ? -1 : image.pixels[0];
  }
};

TEST(HostCore, LaunchesTheAppAndStepsAFramePerTickUntilRunForHasPassed) {
  TinyRun run;
  run.options.runFor = 0.05;
  HostCore core(run.options, run.backends);
  core.launch(run.app);
  int ticks = 0;
  while (core.tick(1.0 / 60.0)) ++ticks;
  EXPECT_TRUE(core.finished());
  EXPECT_EQ(ticks, 3);  // 3 x 1/60 s reach 0.05 s
  EXPECT_NEAR(core.engine().director().getTotalTime(), 0.05, 1e-5);
  EXPECT_EQ(run.renderer.framesRendered(), 3u);
  EXPECT_EQ(core.finish(), 0);
  EXPECT_EQ(core.finish(), 0);  // once only
  EXPECT_EQ(run.calls, (std::vector<std::string>{"ready", "launch", "launched", "frame 0",
                                                 "frame 1", "frame 2", "exit"}));
}

TEST(HostCore, TheGameEndingItEndsTheRun) {
  TinyRun run;
  HostCore core(run.options, run.backends);
  core.launch(run.app);
  EXPECT_TRUE(core.tick(0.1));
  core.engine().director().end();
  EXPECT_FALSE(core.tick(0.1));
  EXPECT_TRUE(core.finished());
  EXPECT_EQ(run.renderer.framesRendered(), 1u);
}

TEST(HostCore, AStoppedFrameLoopStepsNothingUntilItStartsAgain) {
  TinyRun run;
  HostCore core(run.options, run.backends);
  core.launch(run.app);
  ASSERT_TRUE(core.tick(0.02));
  core.engine().director().stopAnimation();  // the app went to the background
  EXPECT_FALSE(core.tick(0.02));
  EXPECT_FALSE(core.tick(0.02));
  EXPECT_FALSE(core.finished());  // a window waits; the headless driver ends here
  core.engine().director().startAnimation();
  EXPECT_TRUE(core.tick(0.03));
  EXPECT_NEAR(core.engine().director().getTotalTime(), 0.05, 1e-6);
}

TEST(HostCore, ScreenshotsAreTakenAtTheirMomentsInFixedStepsAndEndTheRun) {
  TinyRun run;
  run.options.screenshotFile = "shot.png";
  run.options.screenshotTimes = {0.5, 0, 0.5};
  run.options.runFor = 0.1;  // a screenshot run ends with its last picture, not before
  HostCore core(run.options, run.backends);
  ASSERT_TRUE(core.takesScreenshots());
  core.launch(run.app);
  int ticks = 0;
  while (core.tick(0.25)) ++ticks;  // the driver's clock is ignored: 1/60 s steps
  EXPECT_EQ(ticks, 31);             // the first moment (a step of no time), then 30 steps
  EXPECT_NEAR(core.engine().director().getTotalTime(), 0.5, 1e-5);
  EXPECT_EQ(core.finish(), 0);
  ASSERT_EQ(run.saved.size(), 3u);
  EXPECT_EQ(run.framesIn("shot-2.png"), 1);  // at 0 s
  EXPECT_EQ(run.framesIn("shot-1.png"), 31);
  EXPECT_EQ(run.framesIn("shot-3.png"), 31);
}

TEST(HostCore, AScreenshotThatCannotBeMadeFailsTheRun) {
  struct Case {
    const char* what;
    bool stopLoop;  // the game stops its frame loop before the moment
    bool saveFails;
    const char* said;
  };
  const Case cases[] = {
      {"the save fails", false, true, "screenshot: cannot write shot.png: disk full"},
      {"the loop stops", true, false, "screenshot: the game stopped its frame loop before 0.200 s"},
  };
  for (const Case& c : cases) {
    TinyRun run;
    run.options.screenshotFile = "shot.png";
    run.options.screenshotTimes = {0.2};
    if (c.saveFails) {
      run.backends.saveFile = [](const std::string&, const std::vector<unsigned char>&,
                                 std::string& error) {
        error = "disk full";
        return false;
      };
    }
    assets_test::LogCapture log;
    HostCore core(run.options, run.backends);
    core.launch(run.app);
    if (c.stopLoop) core.engine().director().stopAnimation();
    while (core.tick(0)) {
    }
    EXPECT_TRUE(core.finished()) << c.what;
    EXPECT_EQ(core.finish(), 1) << c.what;
    EXPECT_EQ(log.countContaining(c.said), 1u) << c.what;
  }
}

}  // namespace
