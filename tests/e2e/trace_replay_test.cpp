// The trace and the scripted input player, end to end through the game binary: a short script
// against the shop, read back from the trace as QA would.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  return out;
}

using e2e::readFile;
using e2e::TempDir;

// Runs the game binary headless; returns its exit code.
int runGame(const std::string& args, const fs::path& dir) {
  return e2e::runGame("--headless " + args, dir);
}

double timeOf(const std::string& line) {
  std::smatch m;
  static const std::regex t(R"re("t":([0-9.]+))re");
  return std::regex_search(line, m, t) ? std::stod(m[1]) : -1;
}

// The first line of the trace that holds every one of `parts`.
std::string find(const std::vector<std::string>& trace, std::initializer_list<std::string> parts) {
  for (const auto& l : trace) {
    bool all = true;
    for (const auto& p : parts) all = all && l.find(p) != std::string::npos;
    if (all) return l;
  }
  return "";
}

// The shop on a 1385 x 768 window: the customer comes in at 1 s and walks for 6 bx = 6 s, greets
// 0.2 s later (7.2 s), orders 2 s after that (9.2 s) and shows the real order 2.3 s later
// (11.5 s). The bubble sits at canvas point (712, 550).
constexpr const char* kScript =
    "# a tap on the bubble before the order shows does nothing\n"
    "at 10.0 canvas tap 712 550\n"
    "# once the order shows, the same tap opens the item picker\n"
    "at 12.0 canvas tap 712 550\n"
    "at 15.0 quit\n";

}  // namespace

TEST(TraceAndScript, AShortScriptAgainstTheShopShowsInTheTrace) {
  TempDir dir;
  std::ofstream(dir.path / "play.txt") << kScript;
  int code = runGame("--start Main_Level --window 1385x768 --seed 7 --script " +
                         (dir.path / "play.txt").string() + " --trace " +
                         (dir.path / "trace.jsonl").string(),
                     dir.path);
  ASSERT_EQ(code, 0) << readFile(dir.path / "err.txt");
  auto trace = lines(readFile(dir.path / "trace.jsonl"));
  ASSERT_FALSE(trace.empty());

  // The shop is the scene that shows first, at once.
  EXPECT_EQ(find(trace, {"\"kind\":\"scene\""}),
            R"({"t":0.000,"kind":"scene","name":"Main_Level"})");

  // The greeting sound at its time (frames are 1/60 s).
  std::string hi = find(trace, {"\"kind\":\"sound\"", "\"name\":\"Hi.mp3\""});
  ASSERT_FALSE(hi.empty());
  EXPECT_NEAR(timeOf(hi), 7.2, 0.02) << hi;

  // Both taps arrive as touches at the bubble's window pixel, origin top left.
  std::string began = find(trace, {"\"kind\":\"touch\"", "\"phase\":\"began\""});
  ASSERT_FALSE(began.empty());
  EXPECT_NE(began.find("\"x\":963.008"), std::string::npos) << began;
  EXPECT_NE(began.find("\"y\":218.000"), std::string::npos) << began;

  // The first tap does nothing; the second reaches the bubble: the order's sound and the picker.
  std::string order = find(trace, {"\"name\":\"SEffect_X1.mp3\""});
  ASSERT_FALSE(order.empty());
  EXPECT_NEAR(timeOf(order), 12.0, 0.05) << order;
  std::string picker = find(trace, {"\"kind\":\"scene\"", "Level_Scene"});
  EXPECT_NEAR(timeOf(picker), 12.0, 0.05) << picker;
  EXPECT_EQ(std::count_if(trace.begin(), trace.end(),
                          [](const std::string& l) { return l.find("SEffect_X1.mp3") != l.npos; }),
            1);

  // The run ended through the script's quit, and the trace was flushed before it.
  EXPECT_LT(timeOf(trace.back()), 15.1);
}

TEST(TraceAndScript, TheSameScriptSeedAndWindowGiveTheSameTrace) {
  TempDir a, b;
  for (TempDir* d : {&a, &b}) {
    std::ofstream(d->path / "play.txt") << kScript;
    ASSERT_EQ(runGame("--start Main_Level --window 1385x768 --seed 7 --run-for 14 --script " +
                          (d->path / "play.txt").string() + " --trace " +
                          (d->path / "trace.jsonl").string(),
                      d->path),
              0)
        << readFile(d->path / "err.txt");
  }
  std::string first = readFile(a.path / "trace.jsonl");
  EXPECT_GT(first.size(), 100u);
  EXPECT_EQ(first, readFile(b.path / "trace.jsonl"));
}

TEST(TraceAndScript, AMalformedScriptStopsTheRunBeforeItStarts) {
  TempDir dir;
  std::ofstream(dir.path / "bad.txt") << "at 1 tap 10 10\nat 2 tap 10\n";
  EXPECT_EQ(runGame("--script " + (dir.path / "bad.txt").string() + " --trace " +
                        (dir.path / "trace.jsonl").string(),
                    dir.path),
            2);
  EXPECT_NE(readFile(dir.path / "err.txt").find("bad.txt:2: 'tap' takes X Y"), std::string::npos)
      << readFile(dir.path / "err.txt");
  EXPECT_FALSE(fs::exists(dir.path / "trace.jsonl"));
}
