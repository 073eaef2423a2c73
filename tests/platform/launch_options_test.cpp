// The command line of critter-boutique: what it accepts, and that bad arguments stop it with
// exit code 2 and one usage line.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "apps/critter-boutique/launch_options.h"
#include "game/app/launch.h"
#include "platform/core/run_options.h"
#include "tests/support/png_file.h"

// The parser lives with the app (apps/ is linked into the binary only); the test builds it in.
#include "apps/critter-boutique/launch_options.cpp"  // NOLINT(bugprone-suspicious-include)

namespace {

// An exitCode() of -1 means the parse asks for no exit and the program should go on; a help
// request gives 0 and a refused argument gives 2.
TEST(LaunchOptions, DefaultsWithoutArguments) {
  ParseResult r = parseLaunchOptions({});
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.exitCode(), -1);
  const LaunchOptions& o = r.options;
  EXPECT_FALSE(o.headless);
  EXPECT_EQ(o.windowWidth, 1280);
  EXPECT_EQ(o.windowHeight, 720);
  // A negative value marks the limit as not given. It cannot come from the command line, because
  // --run-for -3 is refused.
  EXPECT_LT(o.runFor, 0);
  EXPECT_FALSE(o.seed);
  EXPECT_TRUE(o.assets.empty());
  EXPECT_TRUE(o.screenshotAt.empty());
}

// Mixes the two spellings, "--name value" and "--name=value", so both must reach the same fields.
TEST(LaunchOptions, EveryOptionIsKept) {
  ParseResult r = parseLaunchOptions({"--assets",
                                      "/tmp/pack",
                                      "--data-dir=/tmp/data",
                                      "--seed",
                                      "42",
                                      "--headless",
                                      "--run-for",
                                      "5.5",
                                      "--window",
                                      "1080x1920",
                                      "--fullscreen",
                                      "--start",
                                      "Main_Level",
                                      "--line",
                                      "3",
                                      "--item",
                                      "2",
                                      "--mode",
                                      "WIN",
                                      "--animal",
                                      "BEAR",
                                      "--screenshot",
                                      "shot.png",
                                      "--at",
                                      "1",
                                      "--at=2.5",
                                      "--autoplay",
                                      "4",
                                      "--trace",
                                      "t.jsonl",
                                      "--script",
                                      "s.txt",
                                      "--contact-sheet",
                                      "sheet.png"});
  ASSERT_TRUE(r.ok) << r.error;
  const LaunchOptions& o = r.options;
  EXPECT_EQ(o.assets, "/tmp/pack");
  EXPECT_EQ(o.dataDir, "/tmp/data");
  EXPECT_EQ(o.seed, 42u);
  EXPECT_TRUE(o.headless);
  EXPECT_DOUBLE_EQ(o.runFor, 5.5);
  EXPECT_EQ(o.windowWidth, 1080);
  EXPECT_EQ(o.windowHeight, 1920);
  EXPECT_TRUE(o.fullscreen);
  EXPECT_EQ(o.startScene, "Main_Level");
  EXPECT_EQ(o.line, 3);
  EXPECT_EQ(o.item, 2);
  EXPECT_EQ(o.mode, "WIN");
  EXPECT_EQ(o.animal, "BEAR");
  EXPECT_EQ(o.screenshot, "shot.png");
  // --at may be repeated: each use appends a moment instead of replacing the last, so "1" followed
  // by "=2.5" gives {1.0, 2.5}.
  EXPECT_EQ(o.screenshotAt, (std::vector<double>{1.0, 2.5}));
  EXPECT_EQ(o.autoplay, 4);
  EXPECT_EQ(o.trace, "t.jsonl");
  EXPECT_EQ(o.script, "s.txt");
  EXPECT_EQ(o.contactSheet, "sheet.png");
}

TEST(LaunchOptions, BadArgumentsAreRefusedWithExitCodeTwo) {
  struct Case {
    std::vector<std::string> args;
    const char* mentions;  // the error names what is wrong
  } cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"extra"}, "extra"},
      {{"--seed"}, "--seed"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12abc"}, "--seed"},
      {{"--run-for", "soon"}, "--run-for"},
      {{"--run-for", "-3"}, "--run-for"},
      {{"--run-for", "nan"}, "--run-for"},
      // Past a day: a moment no run reaches.
      {{"--run-for", "1e308"}, "--run-for needs seconds (0 to 86400, a day), not '1e308'"},
      {{"--run-for", "86401"}, "--run-for"},
      {{"--screenshot", "shot.png", "--at", "1e308"}, "--at"},
      // Bytes of 0x80 and above are written out: the line stays valid UTF-8.
      {{"--caf\xc3\xa9"}, "unknown argument '--caf\\xC3\\xA9'"},
      {{"--window", "\xff"}, "not '\\xFF'"},
      {{"--window", "1280"}, "--window"},
      {{"--window", "0x720"}, "--window"},
      {{"--window", "1280x-720"}, "--window"},
      {{"--window", "99999x720"}, "--window"},
      {{"--start", "Main_Level", "--mode", "LOSE"}, "--mode"},
      {{"--start", "Main_Level", "--line", "two"}, "--line"},
      {{"--line", "2"}, "--start"},
      {{"--screenshot", "shot.png"}, "--at"},
      {{"--at", "2"}, "--screenshot"},
      {{"--boxes", "boxes.jsonl"}, "--at"},
      {{"--screenshot", "shot.png", "--at", "later"}, "--at"},
      {{"--autoplay", "-2"}, "--autoplay"},
      {{"--autoplay", "0"}, "--autoplay"},
      {{"--assets", ""}, "--assets"},
      {{"--assets="}, "--assets"},
  };
  for (const Case& c : cases) {
    std::string joined;
    for (const auto& a : c.args) joined += a + " ";
    SCOPED_TRACE(joined);
    ParseResult r = parseLaunchOptions(c.args);
    EXPECT_FALSE(r.ok);
    EXPECT_FALSE(r.help);
    EXPECT_EQ(r.exitCode(), 2);
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
  }
}

// Every example command of the README runs as written from the checkout: the binary where the
// build puts it, and arguments the game takes (the options, the scene and its values).
TEST(LaunchOptions, TheReadmesExampleCommandsAreAccepted) {
  std::ifstream readme(std::string(CB_TEST_FIXTURES) + "/../README.md");
  ASSERT_TRUE(readme) << "no README.md beside tests/";
  const std::string binary = "./build/release/critter-boutique";
  std::vector<std::string> commands;
  std::string pending;
  for (std::string line; std::getline(readme, line);) {
    const bool continues = !line.empty() && line.back() == '\\';
    if (continues) line.pop_back();
    if (!pending.empty()) {
      pending += " " + line;
    } else if (line.rfind("    ", 0) == 0 && line.find(binary) != std::string::npos) {
      pending = line;
    }
    if (!continues && !pending.empty()) {
      commands.push_back(pending);
      pending.clear();
    }
  }
  EXPECT_GE(commands.size(), 20u);
  for (const std::string& command : commands) {
    SCOPED_TRACE(command);
    std::istringstream words(command.substr(0, command.find(" #")));
    std::vector<std::string> args;
    bool afterBinary = false;
    for (std::string w; words >> w;) {
      if (afterBinary) args.push_back(w == "G1_LVL$s" ? "G1_LVL1" : w);
      if (w == binary) afterBinary = true;
    }
    EXPECT_TRUE(afterBinary) << "the binary is " << binary;
    const ParseResult r = parseLaunchOptions(args);
    ASSERT_TRUE(r.ok) << r.error;
    if (r.options.startScene.empty()) continue;
    LaunchValues values;
    values.line = r.options.line;
    values.item = r.options.item;
    values.mode = r.options.mode;
    values.animal = r.options.animal;
    std::string error;
    EXPECT_TRUE(setStartScene(r.options.startScene, values, &error)) << error;
    clearStartScene();
  }
}

// Help wins even when another valid option comes before it.
TEST(LaunchOptions, HelpExitsZero) {
  ParseResult r = parseLaunchOptions({"--headless", "--help"});
  EXPECT_TRUE(r.help);
  EXPECT_EQ(r.exitCode(), 0);
}

// The second argument is a zero-based index and the third the number of pictures. With more than
// one picture, index + 1 goes in before the extension, so index 2 of 3 gives "-3".
TEST(LaunchOptions, ScreenshotFilesGetANumberWhenThereAreSeveral) {
  EXPECT_EQ(cb::core::screenshotPath("shot.png", 0, 1), "shot.png");
  EXPECT_EQ(cb::core::screenshotPath("shot.png", 0, 3), "shot-1.png");
  EXPECT_EQ(cb::core::screenshotPath("out/shot.png", 2, 3), "out/shot-3.png");
  // Only a dot in the file name starts an extension. Splitting at the last dot of the whole path
  // would give "out-2.d/shot".
  EXPECT_EQ(cb::core::screenshotPath("out.d/shot", 1, 2), "out.d/shot-2");
  // A leading dot belongs to the name, so the number goes at the end and not in front of the dot.
  EXPECT_EQ(cb::core::screenshotPath(".hidden", 0, 2), ".hidden-1");
}

// The binary itself: a bad argument gives exit code 2 and one usage line on stderr; a short
// headless run exits 0 with its summary line.
struct RunResult {
  int exitCode = -1;
  std::string out, err;
};
RunResult runBinary(const std::string& args, const std::string& environment = "") {
  std::string dir = ::testing::TempDir();
  // Tests run side by side: each run its own files.
  std::string tag = std::to_string(getpid()) + "_" + std::to_string(std::rand());
  std::string outFile = dir + "cb_launch_out_" + tag, errFile = dir + "cb_launch_err_" + tag;
  std::string cmd = environment + std::string(CB_BINARY_DIR) + "/critter-boutique " + args + " >" +
                    outFile + " 2>" + errFile;
  int status = std::system(cmd.c_str());
  RunResult r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  auto slurp = [](const std::string& path) {
    std::ifstream in(path);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  };
  r.out = slurp(outFile);
  r.err = slurp(errFile);
  std::remove(outFile.c_str());
  std::remove(errFile.c_str());
  return r;
}

// Refused before anything starts: by the parser, or by the game for a scene and its values.
TEST(LaunchBinary, BadArgumentPrintsOneUsageLineAndExitsTwo) {
  const struct {
    const char* args;
    const char* names;
  } cases[] = {
      {"--window huge", "--window"},
      {"--autoplay 0", "--autoplay"},
      {"--start G1_LVL2 --line 3", "G1_LVL2 makes clothes (--line 1 or 2), not line 3"},
      {"--start G2_LVL1 --line 1", "G2_LVL1 makes shoes (--line 3), not line 1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args);
    RunResult r = runBinary(std::string("--headless --run-for 1 ") + c.args);
    ASSERT_NE(r.exitCode, 127) << "critter-boutique is not built in " << CB_BINARY_DIR;
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("usage: critter-boutique"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  }
}

// Without a display a window would play on unseen: the run says so and fails.
TEST(LaunchBinary, AWindowWithoutADisplayIsRefused) {
  RunResult r = runBinary("--run-for 1 --data-dir " + ::testing::TempDir() + "cb_launch_data",
                          "env -u SDL_VIDEODRIVER -u DISPLAY -u WAYLAND_DISPLAY ");
  ASSERT_NE(r.exitCode, 127) << "critter-boutique is not built in " << CB_BINARY_DIR;
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("there is no display"), std::string::npos) << r.err;
  EXPECT_EQ(r.out.find("summary:"), std::string::npos) << r.out;
}

// A window on a machine that may have no sound card: at most one line says so (libasound's own
// lines are kept quiet), and the game plays on.
TEST(LaunchBinary, AWindowWithoutASoundCardSaysSoOnce) {
  RunResult r = runBinary("--run-for 0.2 --data-dir " + ::testing::TempDir() + "cb_launch_data",
                          "env -u SDL_AUDIODRIVER SDL_VIDEODRIVER=offscreen ");
  ASSERT_NE(r.exitCode, 127) << "critter-boutique is not built in " << CB_BINARY_DIR;
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("ALSA lib"), std::string::npos) << r.err;
  size_t audioLines = 0;
  for (size_t at = r.err.find("audio:"); at != std::string::npos; at = r.err.find("audio:", at + 1))
    ++audioLines;
  EXPECT_LE(audioLines, 1u) << r.err;
  EXPECT_NE(r.out.find("summary: scenes=1"), std::string::npos) << r.out;
}

TEST(LaunchBinary, HeadlessRunEndsWithItsSummary) {
  std::string data = ::testing::TempDir() + "cb_launch_data";
  RunResult r = runBinary("--headless --run-for 1 --seed 7 --data-dir " + data);
  ASSERT_NE(r.exitCode, 127) << "critter-boutique is not built in " << CB_BINARY_DIR;
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // The text stops at the equals sign, so the number of missing assets is free to vary.
  EXPECT_NE(r.out.find("summary: scenes=1 missing_assets="), std::string::npos) << r.out;
  EXPECT_NE(r.err.find("scene: "), std::string::npos) << r.err;
}

// Screenshots go through the real renderer without a display: each --at gets its own numbered
// PNG of the window's size, and it shows the scene, not a black or empty window.
TEST(LaunchBinary, ScreenshotsAreWrittenAsPngsOfTheWindow) {
  std::string dir = ::testing::TempDir();
  std::string shot = dir + "cb_shot_" + std::to_string(getpid()) + ".png";
  // The moments are given out of order on purpose, and there is no --run-for: taking the last
  // picture ends the run.
  RunResult r = runBinary("--window 320x240 --seed 1 --data-dir " + dir + "cb_shot_data" +
                          " --screenshot " + shot + " --at 0.5 --at 0.1");
  ASSERT_NE(r.exitCode, 127) << "critter-boutique is not built in " << CB_BINARY_DIR;
  EXPECT_EQ(r.exitCode, 0) << r.err;
  for (int n : {1, 2}) {
    std::string path = cb::core::screenshotPath(shot, size_t(n - 1), 2);
    std::string error;
    const cb::Image shotImage = test_support::readPngFile(path, &error);
    // Stops here on an unreadable picture, before its pixels are indexed below.
    ASSERT_GT(shotImage.width, 0) << error;
    EXPECT_EQ(shotImage.width, 320);
    EXPECT_EQ(shotImage.height, 240);
    std::set<uint32_t> colours;
    // Sampling every 8th pixel both ways gives 40 x 30 = 1200 samples of a 320x240 picture.
    for (int y = 0; y < shotImage.height; y += 8) {
      for (int x = 0; x < shotImage.width; x += 8) {
        // Four bytes per pixel, row by row: x = 8, y = 8 starts at byte (8 * 320 + 8) * 4 = 10272.
        const uint8_t* p = &shotImage.pixels[(size_t(y) * size_t(shotImage.width) + x) * 4];
        // Packs the four channels into one key so that the set counts distinct colours. Widening
        // before the shift keeps the top byte out of the sign bit of an int.
        colours.insert(uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 |
                       uint32_t(p[3]) << 24);
      }
    }
    // A window of one flat colour would give a single entry.
    EXPECT_GT(colours.size(), 10u) << path << " looks empty";
    std::remove(path.c_str());
  }
  EXPECT_NE(r.out.find("summary: scenes=1"), std::string::npos) << r.out;
}

// --boxes: one JSON line per picture at each moment, in time order; the same headless (no GL)
// as in the window beside a screenshot.
TEST(LaunchBinary, BoxesAreTheSameHeadlessAndInTheWindow) {
  const std::string dir = ::testing::TempDir() + "cb_boxes_" + std::to_string(getpid());
  const std::string scene = " --start Title_Scene --window 1024x768 --data-dir " + dir + "_data";
  RunResult headless =
      runBinary("--headless" + scene + " --boxes " + dir + "_h.jsonl --at 3 --at 1");
  ASSERT_NE(headless.exitCode, 127) << "critter-boutique is not built in " << CB_BINARY_DIR;
  EXPECT_EQ(headless.exitCode, 0) << headless.err;
  RunResult window = runBinary(scene.substr(1) + " --boxes " + dir + "_w.jsonl --screenshot " +
                               dir + ".png --at 3 --at 1");
  EXPECT_EQ(window.exitCode, 0) << window.err;
  auto lines = [](const std::string& path) {
    std::ifstream in(path);
    std::vector<std::string> out;
    for (std::string line; std::getline(in, line);) out.push_back(line);
    return out;
  };
  const std::vector<std::string> h = lines(dir + "_h.jsonl");
  EXPECT_EQ(h, lines(dir + "_w.jsonl"));
  ASSERT_FALSE(h.empty());
  EXPECT_EQ(h.front().rfind("{\"t\":1.000,\"scene\":\"Title_Scene\",\"frame\":", 0), 0u)
      << h.front();
  EXPECT_EQ(h.back().rfind("{\"t\":3.000,", 0), 0u) << h.back();
  const auto play = std::find_if(h.begin(), h.end(), [](const std::string& l) {
    return l.find("\"frame\":\"BTN_Play.png\",\"touch\":true,") != std::string::npos;
  });
  EXPECT_NE(play, h.end());
  for (const char* suffix : {"_h.jsonl", "_w.jsonl", "-1.png", "-2.png"})
    std::remove((dir + suffix).c_str());
}

}  // namespace
