// A scripted grown-up passes the gate before the title's rate link, end to end through the game
// binary and as QA would do it: one run taps the link and writes the boxes (--boxes) of the
// gate, whose words name the two numbers and whose tiles say where each number is; a script then
// holds those two with two fingers, lets go, and the trace shows the host call after it. A child
// pressing the same two numbers one after the other gets nothing out. At a desktop the mouse holds
// one and the other's digit key the other; the mouse alone, or with another digit, does not.

#include <gtest/gtest.h>

#include <array>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"

namespace {

using e2e::readFile;
using e2e::TempDir;

constexpr const char* kRun = "--headless --start Title_Scene --window 1024x768 --seed 7 ";
// The rate link: the bottom row's first button, at (100 ky, 70 ky) from the bottom left.
constexpr const char* kOpenTheGate = "at 3 tap 100 698\n";

struct Point {
  double x = 0, y = 0;
};

struct GateSeen {
  std::array<int, 2> task{0, 0};
  std::map<int, Point> tiles;  // the middle of each number's tile, window pixels from the top left
};

GateSeen readGate(const std::string& boxes) {
  static const char* const kWords[] = {"one", "two",   "three", "four", "five",
                                       "six", "seven", "eight", "nine"};
  static const std::regex box(
      R"re("frame":"([^"]*)","touch":(true|false),"x":([-0-9.]+),"y":([-0-9.]+),"w":([0-9.]+),"h":([0-9.]+))re");
  static const std::regex pair(R"re((\w+) and (\w+))re");
  static const std::regex tile(R"re(Gate_Digit([1-9])\.png)re");
  GateSeen seen;
  std::istringstream in(boxes);
  for (std::string line; std::getline(in, line);) {
    std::smatch m, part;
    if (!std::regex_search(line, m, box)) continue;
    const std::string frame = m[1];
    if (std::regex_match(frame, part, pair)) {
      for (int n = 0; n < 9; ++n) {
        if (part[1] == kWords[n]) seen.task[0] = n + 1;
        if (part[2] == kWords[n]) seen.task[1] = n + 1;
      }
    } else if (std::regex_match(frame, part, tile) && m[2] == "true") {
      seen.tiles[std::stoi(part[1])] = {std::stod(m[3]) + std::stod(m[5]) / 2,
                                        std::stod(m[4]) + std::stod(m[6]) / 2};
    }
  }
  return seen;
}

std::string at(double t, const char* what, Point p, int finger) {
  std::ostringstream s;
  s << "at " << t << " " << what << " " << p.x << " " << p.y << " " << finger << "\n";
  return s.str();
}

std::string mouseAt(double t, const char* what, Point p) {
  std::ostringstream s;
  s << "at " << t << " mouse " << what << " " << p.x << " " << p.y << "\n";
  return s.str();
}

std::string keyAt(double t, const char* what, int digit) {
  return "at " + std::to_string(t) + " key " + what + " " + std::to_string(digit) + "\n";
}

std::vector<std::string> traceLines(const std::string& text, const std::string& kind) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);)
    if (l.find("\"kind\":\"" + kind + "\"") != std::string::npos) out.push_back(l);
  return out;
}

double timeOf(const std::string& line) {
  std::smatch m;
  static const std::regex t(R"re("t":([0-9.]+))re");
  return std::regex_search(line, m, t) ? std::stod(m[1]) : -1;
}

TEST(GateScript, AScriptedGrownUpPassesTheGateAndOnlyThenTheLinkGoesOut) {
  TempDir dir;
  std::ofstream(dir.path / "open.txt") << kOpenTheGate;
  ASSERT_EQ(e2e::runGame(std::string(kRun) + "--script " + (dir.path / "open.txt").string() +
                             " --boxes " + (dir.path / "boxes.jsonl").string() + " --at 4",
                         dir.path),
            0)
      << readFile(dir.path / "err.txt");
  const GateSeen gate = readGate(readFile(dir.path / "boxes.jsonl"));
  ASSERT_EQ(gate.tiles.size(), 9u) << "the gate's nine tiles, as touch boxes";
  ASSERT_TRUE(gate.tiles.count(gate.task[0]) && gate.tiles.count(gate.task[1]))
      << "the two numbers named in words";
  const Point a = gate.tiles.at(gate.task[0]), b = gate.tiles.at(gate.task[1]);
  int wrong = 1;  // a number on the panel that is not one of the two
  while (wrong == gate.task[0] || wrong == gate.task[1]) ++wrong;

  struct Player {
    const char* who;
    std::string script;
    bool linkOut;
  };
  const Player players[] = {
      {"a grown-up: both held together, then let go",
       std::string(kOpenTheGate) + at(5, "down", a, 0) + at(5, "down", b, 1) + at(6.5, "up", a, 0) +
           at(6.5, "up", b, 1) + "at 8 quit\n",
       true},
      {"a child: the same two, one after the other",
       std::string(kOpenTheGate) + at(5, "down", a, 0) + at(5.8, "up", a, 0) + at(6, "down", b, 0) +
           at(6.8, "up", b, 0) + "at 8 quit\n",
       false},
      {"a grown-up at a desktop: the mouse on one, the other's key with it, the mouse let go",
       std::string(kOpenTheGate) + mouseAt(5, "down", a) + keyAt(5.1, "down", gate.task[1]) +
           mouseAt(6.5, "up", a) + keyAt(6.6, "up", gate.task[1]) + "at 8 quit\n",
       true},
      {"a child with a mouse: one of the two held long, a key of another number",
       std::string(kOpenTheGate) + mouseAt(5, "down", a) + mouseAt(7, "up", a) +
           mouseAt(7.2, "down", b) + keyAt(7.3, "down", wrong) + mouseAt(8.5, "up", b) +
           "at 9 quit\n",
       false},
  };
  for (const Player& p : players) {
    SCOPED_TRACE(p.who);
    std::ofstream(dir.path / "play.txt") << p.script;
    ASSERT_EQ(e2e::runGame(std::string(kRun) + "--script " + (dir.path / "play.txt").string() +
                               " --trace " + (dir.path / "trace.jsonl").string(),
                           dir.path),
              0)
        << readFile(dir.path / "err.txt");
    const std::string trace = readFile(dir.path / "trace.jsonl");
    const std::vector<std::string> hosts = traceLines(trace, "host");
    if (!p.linkOut) {
      EXPECT_TRUE(hosts.empty()) << hosts.front();
      continue;
    }
    ASSERT_EQ(hosts.size(), 1u);
    EXPECT_NE(hosts[0].find("\"method\":\"openRateGame\""), std::string::npos) << hosts[0];
    // After the fingers are lifted, not before.
    const std::vector<std::string> touches = traceLines(trace, "touch");
    ASSERT_FALSE(touches.empty());
    EXPECT_GE(timeOf(hosts[0]), 6.5);
    EXPECT_GE(timeOf(hosts[0]), timeOf(touches.back()));
  }
}

}  // namespace
