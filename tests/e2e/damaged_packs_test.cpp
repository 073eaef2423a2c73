// The game on damaged copies of its content pack, through the game binary: one file broken in
// each (cut short, the wrong kind of file, empty, garbage, absent, a bad entry inside). The game
// starts, plays on (the autoplay takes it through at least one scene change; the workshop sheet
// draws itself to the end), ends well, and
// reports the broken file exactly once, by its pack name: one line in the log, one
// missing_asset event in the trace, and missing_assets=1 in the summary. No line names the file
// by its full path. Its peak memory and CPU time stay within a few times those of the same play
// on the intact pack, as the kernel counts them for the process.

#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/e2e_support.h"
#include "tests/support/soak_mode.h"

namespace fs = std::filesystem;

namespace {

using e2e::readFile;
using e2e::TempDir;

constexpr int kLimit = 120;  // seconds; a run that hangs is killed and the test fails

std::string packFile(const std::string& name) {
  return readFile(fs::path(CB_ASSETS) / name);
}

std::string cutInHalf(const std::string& bytes) {
  return bytes.substr(0, bytes.size() / 2);
}

std::string noise(size_t n) {
  std::string out;
  uint32_t x = 2463534242u;
  for (size_t i = 0; i < n; ++i) {
    x ^= x << 13, x ^= x >> 17, x ^= x << 5;
    out += static_cast<char>(x & 0xFF);
  }
  return out;
}

// A real JPEG picture (8 x 8, grey), to be put where a PNG should be.
std::string jpeg() {
  std::vector<unsigned char> pixels(8 * 8 * 3, 128);
  std::string out;
  stbi_write_jpg_to_func(
      [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<size_t>(size));
      },
      &out, 8, 8, 3, pixels.data(), 90);
  return out;
}

// A PNG whose header declares 60000 x 60000 pixels (about 14 GB once decoded).
std::string hugeDeclared(std::string png) {
  for (int i = 0; i < 4; ++i)
    png[16 + i] = png[20 + i] = static_cast<char>((60000 >> (24 - 8 * i)) & 0xFF);
  return png;
}

// The first frame rectangle of an atlas plist (format 3), replaced by `rect`.
std::string withFirstFrame(const std::string& plist, const std::string& rect) {
  static const std::regex first(R"(<key>textureRect</key>\s*<string>[^<]*</string>)");
  return std::regex_replace(plist, first, "<key>textureRect</key><string>" + rect + "</string>",
                            std::regex_constants::format_first_only);
}

// The first decoration place of the first shoe item is a number instead of an array of points.
std::string wrongTypedDecoration(const std::string& data) {
  static const std::regex places(
      R"(<key>DECO_WEAR_3_1</key>\s*<dict>\s*<key>DecoV2</key>\s*<array>)");
  std::string out =
      std::regex_replace(data, places,
                         "<key>DECO_WEAR_3_1</key><dict><key>DecoV2</key><integer>7</integer>"
                         "<key>Unused</key><array>",
                         std::regex_constants::format_first_only);
  return out;
}

// `entries` inserted at the top of a plist's root dictionary.
std::string withRootEntries(const std::string& plist, const std::string& entries) {
  const size_t root = plist.find("<dict>");
  if (root == std::string::npos) return plist;
  return plist.substr(0, root + 6) + entries + plist.substr(root + 6);
}

// A value nested `levels` arrays deep, under a key of its own.
std::string nestedDeep(const std::string& plist, int levels) {
  std::string entry = "<key>Nested</key>";
  entry.reserve(entry.size() + 16 * size_t(levels));
  for (int i = 0; i < levels; ++i) entry += "<array>";
  for (int i = 0; i < levels; ++i) entry += "</array>";
  return withRootEntries(plist, entry);
}

// `count` more keys in the root dictionary.
std::string manyKeys(const std::string& plist, int count) {
  std::string entries;
  entries.reserve(24 * size_t(count));
  for (int i = 0; i < count; ++i) entries += "<key>K" + std::to_string(i) + "</key><true/>";
  return withRootEntries(plist, entries);
}

// A particle file asking for everything at once: a billion particles a second, each a billion
// pixels wide, living eleven days, emitting forever, NaN speeds, no picture, unknown blend and
// emitter numbers.
std::string absurdParticles(const std::string& plist) {
  static const std::pair<const char*, const char*> kValues[] = {
      {"maxParticles", "<real>1e9</real>"},
      {"emissionRate", "<real>1e9</real>"},
      {"startParticleSize", "<real>1e9</real>"},
      {"finishParticleSize", "<real>inf</real>"},
      {"particleLifespan", "<real>1e6</real>"},
      {"duration", "<real>-1</real>"},
      {"speed", "<real>nan</real>"},
      {"emitterType", "<integer>7</integer>"},
      {"blendFuncSource", "<integer>12345</integer>"},
      {"textureFileName", "<string></string>"},
  };
  std::string out = plist;
  for (const auto& [key, element] : kValues) {
    const std::regex value("<key>" + std::string(key) + R"(</key>\s*<(\w+)>[^<]*</\1>)");
    out = std::regex_replace(out, value, "<key>" + std::string(key) + "</key>" + element);
  }
  return out;
}

// The point `index` of shoe 1's laser path replaced by `text`.
std::string withLaserPoint(const std::string& plist, int index, const std::string& text) {
  const size_t path = plist.find("<key>DOT_V2</key>");
  size_t at = plist.find("<string>", path);
  for (int i = 0; i < index && at != std::string::npos; ++i) at = plist.find("<string>", at + 1);
  const size_t end = plist.find("</string>", at);
  if (path == std::string::npos || at == std::string::npos || end == std::string::npos)
    return plist;
  return plist.substr(0, at + 8) + text + plist.substr(end);
}

// The first integer after `key` in the dictionary `entry` replaced by `value`.
std::string withEntryInteger(const std::string& plist, const std::string& entry,
                             const std::string& key, const std::string& value) {
  const size_t from = plist.find("<key>" + entry + "</key>");
  const size_t at = plist.find("<key>" + key + "</key>", from);
  const size_t open = plist.find("<integer>", at);
  const size_t close = plist.find("</integer>", open);
  if (from == std::string::npos || at == std::string::npos || close == std::string::npos)
    return plist;
  return plist.substr(0, open + 9) + value + plist.substr(close);
}

struct Damage {
  const char* what;
  const char* file;                                     // the pack name of the broken file
  std::function<std::string(const std::string&)> make;  // from the good bytes; nullptr: removed
  const char* start;      // where the run starts, so that the file is used
  int seconds = 20;       // of play: enough to reach the next scene
  const char* says = "";  // what the line naming the file says is wrong
  bool served = false;    // the autoplay serves its first customer all the same
  bool sheet = false;     // drawn by the workshop sheet (`start` its --line), not played
};

std::ostream& operator<<(std::ostream& out, const Damage& d) {
  return out << d.what;
}

const Damage kDamages[] = {
    {"a picture cut short", "BTN_Sound1.png", cutInHalf, ""},
    {"a JPEG named .png", "BTN_Sound1.png", [](const std::string&) { return jpeg(); }, ""},
    {"a picture declaring 60000 x 60000 pixels", "BG_M1.png", hugeDeclared, ""},
    {"an empty font", "ARLRDBD.ttf", [](const std::string&) { return std::string(); },
     "--start Main_Level"},
    {"a garbage font", "ARLRDBD.ttf", [](const std::string&) { return noise(40000); },
     "--start Main_Level"},
    {"garbage for the music", "BG_Music1.mp3", [](const std::string&) { return noise(20000); }, ""},
    {"an effect cut inside its first frames", "Hi.mp3",
     [](const std::string& mp3) { return mp3.substr(0, 300); }, "--start Main_Level"},
    {"a missing atlas page", "Main_Sprite1.png", nullptr, ""},
    {"an atlas frame of zero size", "Main_Sprite1.plist",
     [](const std::string& p) { return withFirstFrame(p, "{{2,2},{0,0}}"); }, ""},
    {"an atlas frame outside its page", "Main_Sprite1.plist",
     [](const std::string& p) { return withFirstFrame(p, "{{4000,4000},{20,20}}"); }, ""},
    {"a garbage particle file", "Part_Laser1.plist", [](const std::string&) { return noise(3000); },
     "--start G2_LVL1 --line 3 --item 1", 60},
    {"a wrong-typed entry in the level data", "Data_V2.plist", wrongTypedDecoration,
     "--start G2_LVL4 --line 3 --item 1"},
    {"a particle file nested 200,000 levels deep", "Part_Laser1.plist",
     [](const std::string& p) { return nestedDeep(p, 200000); },
     "--start G2_LVL1 --line 3 --item 1", 60, "nested deeper than 200 levels"},
    {"a particle file of 600,000 keys", "Part_Laser1.plist",
     [](const std::string& p) { return manyKeys(p, 600000); }, "--start G2_LVL1 --line 3 --item 1",
     60, "more than 50000 keys"},
    {"absurd particle values", "Tap_Part_1.plist", absurdParticles,
     "--start G1_LVL1 --line 1 --item 1", 60, "emitterType 7 is not an emitter type"},
    // The frames of a missing or broken page keep their boxes (drawn as the placeholder): the
    // laser cutter's handle can still be touched and the soles cut.
    {"a missing shoe page", "G2L1_Sprite1.png", nullptr, "--start G2_LVL1 --line 3 --item 1", 120,
     "missing asset: G2L1_Sprite1.png", true},
    {"a shoe page cut short", "G2L1_Sprite1.png", cutInHalf, "--start G2_LVL1 --line 3 --item 1",
     120, "G2L1_Sprite1.png: ", true},
    // The back button keeps a stand-in's box: every scene keeps its way out.
    {"a missing back button", "BTN_Back.png", nullptr, "--start G1_LVL1 --line 1 --item 1", 120,
     "missing asset: BTN_Back.png", true},
    // Every point of the level data lies near the design canvas, so no loop of the burnt line
    // grows with a number from the file.
    {"a far point on the laser path", "DataMap1.plist",
     [](const std::string& p) { return withLaserPoint(p, 1, "99999999,91"); },
     "--start G2_LVL1 --line 3 --item 1", 20,
     "data error: DataMap1.plist: G2L1_V2/DOT_V2[1]: point text \"99999999,91\" lies outside"},
    // The workshop sheet reads the items the scenes read: the same one line.
    {"a cloth of 2147483647 pieces on the workshop sheet", "Data_V2.plist",
     [](const std::string& p) {
       return withEntryInteger(p, "WEAR_1_1", "Count_Cut", "2147483647");
     },
     "--line 1", 0, "data error: Data_V2.plist: WEAR_1_1/Count_Cut: 2147483647", false, true},
    {"level data of 600,000 keys", "Data_V2.plist",
     [](const std::string& p) { return manyKeys(p, 600000); }, "--start G1_LVL1 --line 1 --item 1",
     20, "too large for its kind"},
};

// The arguments of a run in `dir`: "{dir}" stands for it.
std::string inFolder(std::string args, const fs::path& dir) {
  for (size_t at; (at = args.find("{dir}")) != std::string::npos;)
    args.replace(at, 5, dir.string());
  return args;
}

// What a run costs on the intact pack with the same arguments: the measure of a damaged one.
e2e::RunCost intactCost(const std::string& args, int limit) {
  static std::map<std::string, e2e::RunCost> known;
  auto it = known.find(args);
  if (it != known.end()) return it->second;
  TempDir dir;
  e2e::RunCost cost;
  const int code = e2e::runGame(inFolder(args, dir.path), dir.path, limit, &cost);
  EXPECT_EQ(code, 0) << "the intact pack: " << readFile(dir.path / "err.txt");
  return known[args] = cost;
}

class DamagedPack : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedPack, TheGamePlaysOnAndReportsTheBrokenFileOnce) {
  const Damage& d = GetParam();
  TempDir dir;
  const fs::path pack = dir.path / "pack";
  fs::create_directories(pack);
  for (const auto& entry : fs::directory_iterator(CB_ASSETS)) {
    if (entry.path().filename() == d.file) continue;
    fs::create_symlink(entry.path(), pack / entry.path().filename());
  }
  ASSERT_TRUE(fs::exists(fs::path(CB_ASSETS) / d.file)) << d.file << " is not in the pack";
  if (d.make) {
    const std::string bytes = d.make(packFile(d.file));
    ASSERT_NE(bytes, packFile(d.file)) << "the damage changed nothing";
    std::ofstream(pack / d.file, std::ios::binary) << bytes;
  }

  // The suite's own pack is given first; the damaged copy replaces it.
  const std::string trace = (dir.path / "run.jsonl").string();
  // `make soak` plays each damaged pack for long.
  const bool longRun = test_support::soakMode();
  const int seconds = longRun ? 600 : d.seconds;
  const std::string play = d.sheet ? std::string("--workshop-sheet {dir}/sheet.png ") + d.start
                                   : std::string("--headless --seed 5 --autoplay ") +
                                         (longRun ? "12" : "2") + " --run-for " +
                                         std::to_string(seconds) + " " + d.start;
  const int limit = longRun ? 1800 : kLimit;
  e2e::RunCost cost;
  const int code = e2e::runGame(
      "--assets " + pack.string() + " --trace " + trace + " " + inFolder(play, dir.path), dir.path,
      limit, &cost);
  const std::string out = readFile(dir.path / "out.txt");
  const std::string err = readFile(dir.path / "err.txt");
  ASSERT_NE(code, 124) << "the run hung";
  EXPECT_EQ(code, 0) << err;
  if (d.sheet) EXPECT_GT(fs::file_size(dir.path / "sheet.png"), 0u) << "no sheet drawn\n" << err;

  // Within a few times what the same play costs on the intact pack, by the kernel's count.
  const e2e::RunCost intact = intactCost(play, limit);
  EXPECT_LE(cost.peakMb, 3 * intact.peakMb)
      << "peak resident " << cost.peakMb << " MB against " << intact.peakMb << " MB intact";
  EXPECT_LE(cost.cpuSeconds, 3 * intact.cpuSeconds + 1.0)
      << "CPU " << cost.cpuSeconds << " s against " << intact.cpuSeconds << " s intact";

  // It played on: past its first scene (the sheet was drawn, above), and counted the one broken
  // file.
  std::smatch m;
  ASSERT_TRUE(
      std::regex_search(out, m, std::regex(R"(summary: scenes=(\d+) missing_assets=(\d+))")))
      << out;
  if (!d.sheet) {
    EXPECT_GE(std::stoi(m[1]), 2) << "the game did not get past its first scene\n" << err;
  }
  if (d.served) EXPECT_NE(err.find("result=happy"), std::string::npos) << err;
  EXPECT_EQ(m[2], "1") << err;

  // One line in the log, by its pack name, says what is wrong with the file; a workshop scene
  // that cannot go on without it may say so again as it goes back to the shop ("data error:").
  std::vector<std::string> said;
  std::istringstream lines(err);
  for (std::string l; std::getline(lines, l);) {
    EXPECT_EQ(l.find(pack.string()), std::string::npos) << "a line names a full path: " << l;
    if (l.find(d.file) != std::string::npos) said.push_back(l);
  }
  ASSERT_GE(said.size(), 1u) << err;
  EXPECT_NE(said[0].find(d.says), std::string::npos) << said[0];
  for (size_t i = 1; i < said.size(); ++i)
    EXPECT_EQ(said[i].rfind("data error: ", 0), 0u) << "said twice: " << said[i];

  // One event in the trace.
  std::vector<std::string> events;
  std::istringstream traced(readFile(trace));
  for (std::string l; std::getline(traced, l);)
    if (l.find("\"kind\":\"missing_asset\"") != std::string::npos) events.push_back(l);
  ASSERT_EQ(events.size(), 1u) << readFile(trace).substr(0, 2000);
  EXPECT_NE(events[0].find(std::string("\"name\":\"") + d.file + "\""), std::string::npos)
      << events[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedPack, ::testing::ValuesIn(kDamages),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c)
                             name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                           return name;
                         });

}  // namespace
