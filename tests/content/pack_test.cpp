// The content pack the build made: atlases that parse and fit their pages, every name the scenes
// load, pictures the game can read, sounds with sound MP3 streams, and the layout promises the
// scenes rely on (the order icon inside the bubble, the coin landing on the counter display).
#include "tests/support/temp_folder.h"
#include "game/core/workshop_numbers.h"
#include "content/pack_names.h"
#include "content/pack_pixels.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"

#include <gtest/gtest.h>
#include <plist/plist.h>

#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using pack_pixels::decode;
using pack_pixels::frameAlpha;
using pack_pixels::FrameInfo;
using pack_pixels::Pixels;
using pack_pixels::readFile;

namespace {

const fs::path kPack = CB_ASSETS;

// Picks the numbers out of a plist string and ignores braces and commas, so "{{2,3},{40,50}}"
// gives 2, 3, 40, 50. Text without numbers gives an empty vector, which is why callers check the
// size before indexing.
std::vector<double> numbers(const std::string& text) {
  static const std::regex number(R"([-+]?\d*\.?\d+([eE][-+]?\d+)?)");
  std::vector<double> out;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), number);
       it != std::sregex_iterator(); ++it) {
    out.push_back(std::stod(it->str()));
  }
  return out;
}

// A missing key or a value that is not a string gives "", which numbers() turns into an empty
// list, so the size checks in read() catch it. The node still belongs to its dictionary; only the
// copied string is freed here.
std::string stringOf(plist_t dict, const char* key) {
  plist_t node = plist_dict_get_item(dict, key);
  if (!node || plist_get_node_type(node) != PLIST_STRING) return "";
  char* s = nullptr;
  plist_get_string_val(node, &s);
  std::string out = s ? s : "";
  free(s);
  return out;
}

struct Atlas {
  int pageW = 0, pageH = 0;
  std::string texture;
};

// Reads every atlas once; failures are reported by the test that needs them.
struct PackIndex {
  // Keyed by frame name across all atlases, because the tests look frames up without knowing their
  // page; FrameInfo::atlas leads back to it.
  std::map<std::string, FrameInfo> frames;
  // Holds only atlases that passed the checks in read(), keyed without an extension.
  std::map<std::string, Atlas> atlases;
  std::vector<std::string> problems;

  PackIndex() {
    for (const auto& name : pack_names::atlases()) read(name);
  }

  // A failed check notes a problem and returns before the atlas is stored, so the count in the
  // first test falls short as well. Each return after parsing frees root.
  void read(const std::string& name) {
    const fs::path path = kPack / (name + ".plist");
    const std::string xml = readFile(path);
    if (xml.empty()) {
      problems.push_back(name + ".plist is missing");
      return;
    }
    plist_t root = nullptr;
    plist_from_xml(xml.data(), static_cast<uint32_t>(xml.size()), &root);
    if (!root || plist_get_node_type(root) != PLIST_DICT) {
      problems.push_back(name + ".plist does not parse as an XML plist dictionary");
      if (root) plist_free(root);
      return;
    }
    plist_t meta = plist_dict_get_item(root, "metadata");
    plist_t frameDict = plist_dict_get_item(root, "frames");
    // Stays 0 when the key is absent, so a plist without a format is refused like one with the
    // wrong format.
    uint64_t format = 0;
    if (meta) {
      if (plist_t f = plist_dict_get_item(meta, "format")) plist_get_uint_val(f, &format);
    }
    if (!meta || !frameDict || format != 3) {
      problems.push_back(name + ".plist lacks frames, metadata or format 3");
      plist_free(root);
      return;
    }
    Atlas atlas;
    atlas.texture = stringOf(meta, "realTextureFileName");
    const auto size = numbers(stringOf(meta, "size"));
    // Otherwise the page size stays 0 by 0, which the comparison with the PNG header then reports.
    if (size.size() == 2) {
      atlas.pageW = static_cast<int>(size[0]);
      atlas.pageH = static_cast<int>(size[1]);
    }
    atlases[name] = atlas;

    plist_dict_iter it = nullptr;
    plist_dict_new_iter(frameDict, &it);
    for (;;) {
      char* key = nullptr;
      plist_t value = nullptr;
      plist_dict_next_item(frameDict, it, &key, &value);
      // A null key marks the end of the dictionary. The key is a copy that must be freed on each
      // round, while the value stays owned by root.
      if (!key) break;
      const std::string frameName = key;
      free(key);
      const auto rect = numbers(stringOf(value, "textureRect"));
      const auto offset = numbers(stringOf(value, "spriteOffset"));
      const auto source = numbers(stringOf(value, "spriteSourceSize"));
      const auto trimmed = numbers(stringOf(value, "spriteSize"));
      // Starts as rotated, so a frame has to state textureRotated as false to be accepted.
      // FrameInfo keeps no rotation, and frameAlpha reads the rectangle as upright.
      uint8_t rotated = 1;
      if (plist_t r = plist_dict_get_item(value, "textureRotated")) plist_get_bool_val(r, &rotated);
      if (rect.size() != 4 || offset.size() != 2 || source.size() != 2 || trimmed.size() != 2 ||
          rotated) {
        problems.push_back(name + ": frame " + frameName + " has malformed keys");
        continue;
      }
      if (trimmed[0] != rect[2] || trimmed[1] != rect[3]) {
        problems.push_back(name + ": frame " + frameName + " spriteSize differs from its rect");
      }
      // The map holds one entry per name, so the later atlas replaces the earlier one. The earlier
      // atlas then also counts one frame too few in the engine reader test.
      if (frames.count(frameName)) {
        problems.push_back(frameName + " is in both " + frames[frameName].atlas + " and " + name);
      }
      frames[frameName] = FrameInfo{name,      rect[0],   rect[1],   rect[2],  rect[3],
                                    offset[0], offset[1], source[0], source[1]};
    }
    free(it);
    // Everything kept has been copied into strings and doubles by now, so nothing in the index
    // points into the freed tree.
    plist_free(root);
  }
};

// The index is built on the first call and shared by the tests that follow. That is why read()
// collects problems instead of asserting: it may run inside any test that happens to come first.
const PackIndex& pack() {
  static const PackIndex index;
  return index;
}

struct PngHeader {
  bool ok = false;
  uint32_t w = 0, h = 0;
  int depth = 0, colourType = 0;
};

// Checks the 8-byte signature and that the first chunk is IHDR, whose data starts at byte 16:
// width, height, depth, colour type. The 33 bytes span the signature and that whole chunk. A
// missing or short file leaves ok false.
PngHeader pngHeader(const fs::path& p) {
  const std::string d = readFile(p).substr(0, 33);
  PngHeader h;
  if (d.size() < 33 || d.compare(0, 8, "\x89PNG\r\n\x1a\n", 8) != 0 ||
      d.compare(12, 4, "IHDR") != 0) {
    return h;
  }
  // PNG stores numbers with the high byte first: 00 00 05 69 gives 5 * 256 + 105 = 1385. The cast
  // to uint8_t comes first because a signed char of 0x80 or more would otherwise spread its sign
  // over the higher bits.
  auto be32 = [&](size_t at) {
    return (uint32_t(uint8_t(d[at])) << 24) | (uint32_t(uint8_t(d[at + 1])) << 16) |
           (uint32_t(uint8_t(d[at + 2])) << 8) | uint32_t(uint8_t(d[at + 3]));
  };
  h.ok = true;
  h.w = be32(16);
  h.h = be32(20);
  h.depth = uint8_t(d[24]);
  h.colourType = uint8_t(d[25]);
  return h;
}

TEST(ContentPack, EveryAtlasParsesAndItsFramesLieOnItsPage) {
  const PackIndex& index = pack();
  for (const auto& problem : index.problems) ADD_FAILURE() << problem;
  // Stops here if an atlas was refused, since the checks below would only cover the ones that were
  // read.
  ASSERT_EQ(index.atlases.size(), pack_names::atlases().size());
  for (const auto& [name, atlas] : index.atlases) {
    EXPECT_EQ(atlas.texture, name + ".png");
    const PngHeader png = pngHeader(kPack / atlas.texture);
    ASSERT_TRUE(png.ok) << atlas.texture << " is not a PNG";
    EXPECT_EQ(static_cast<int>(png.w), atlas.pageW) << name;
    EXPECT_EQ(static_cast<int>(png.h), atlas.pageH) << name;
    EXPECT_LE(atlas.pageW, 2048) << name;
    EXPECT_LE(atlas.pageH, 2048) << name;
  }
  for (const auto& [name, f] : index.frames) {
    const Atlas& page = index.atlases.at(f.atlas);
    EXPECT_TRUE(f.x >= 0 && f.y >= 0 && f.x + f.w <= page.pageW && f.y + f.h <= page.pageH)
        << name << " in " << f.atlas << " lies outside its page";
    // The trimmed rectangle lies inside the untrimmed picture.
    const double left = f.sourceW / 2 + f.ox - f.w / 2, top = f.sourceH / 2 - f.oy - f.h / 2;
    EXPECT_TRUE(left >= 0 && top >= 0 && left + f.w <= f.sourceW && top + f.h <= f.sourceH)
        << name << " has offsets that leave its source size";
  }
}

// The engine's own atlas reader takes every frame of every atlas, skipping none.
TEST(ContentPack, EngineAtlasReaderTakesEveryFrame) {
  const PackIndex& index = pack();
  for (const auto& name : pack_names::atlases()) {
    const std::string xml = readFile(kPack / (name + ".plist"));
    const cb::AtlasData atlas = cb::parseAtlas(cb::parsePlistBytes(xml.data(), xml.size(), name));
    for (const auto& error : atlas.errors) ADD_FAILURE() << name << ": " << error;
    EXPECT_EQ(atlas.format, 3) << name;
    EXPECT_FALSE(atlas.premultipliedAlpha) << name;
    EXPECT_EQ(atlas.textureFile, name + ".png");
    size_t expected = 0;
    // The comparison adds 1 for each frame the index assigned to this atlas, giving a count
    // obtained through libplist, apart from the engine's parser.
    for (const auto& [frame, info] : index.frames) expected += info.atlas == name;
    EXPECT_EQ(atlas.frames.size(), expected) << name;
  }
}

TEST(ContentPack, HoldsEveryNameTheScenesLoad) {
  const PackIndex& index = pack();
  for (const auto& name : pack_names::frames()) {
    EXPECT_TRUE(index.frames.count(name)) << "no sprite frame " << name;
  }
  for (const auto& name : pack_names::pictures()) {
    const PngHeader png = pngHeader(kPack / name);
    EXPECT_TRUE(png.ok) << "no picture file " << name;
  }
  for (const auto& name : pack_names::sounds()) {
    EXPECT_TRUE(fs::is_regular_file(kPack / name)) << "no sound " << name;
  }
  const std::string font = readFile(kPack / "ARLRDBD.ttf");
  ASSERT_GE(font.size(), 4u) << "no font ARLRDBD.ttf";
  // The length 4 is needed because the signature starts with a zero byte, where a plain C string
  // would end.
  EXPECT_EQ(font.compare(0, 4, std::string("\0\1\0\0", 4)), 0) << "ARLRDBD.ttf is not TrueType";
  EXPECT_NE(readFile(kPack / "ARLRDBD_LICENSE.txt").find("SIL Open Font License"),
            std::string::npos);
}

TEST(ContentPack, PicturesAreStraightAlphaRgba) {
  for (const auto& entry : fs::directory_iterator(kPack)) {
    if (entry.path().extension() != ".png") continue;
    const PngHeader png = pngHeader(entry.path());
    ASSERT_TRUE(png.ok) << entry.path();
    EXPECT_EQ(png.depth, 8) << entry.path();
    EXPECT_EQ(png.colourType, 6) << entry.path() << " is not RGBA";
  }
  // Premultiplied pixels never have a colour above their alpha; the soft edges of the white rabbit
  // do when the alpha is straight.
  const Pixels page = decode(kPack / "Char_Sprite1.png");
  ASSERT_GT(page.w, 0) << page.error;
  size_t brighterThanAlpha = 0;
  // Pixels are four bytes each, R, G, B, A, hence the step of 4.
  for (size_t i = 0; i < page.px.size(); i += 4) {
    const uint8_t a = page.px[i + 3];
    // A white edge pixel with alpha 60 stores 255 when straight but 60 when premultiplied; it
    // counts because 255 is above 60 + 40. Keeping alpha under 128 leaves room for a colour to
    // exceed it by that margin.
    if (a > 0 && a < 128 && std::max({page.px[i], page.px[i + 1], page.px[i + 2]}) > a + 40) {
      ++brighterThanAlpha;
    }
  }
  EXPECT_GT(brighterThanAlpha, 100u);
}

// One MPEG audio layer III frame header, or length 0 when the bytes are not one.
struct Mp3Frame {
  int length = 0;
  int sampleRate = 0;
  int samples = 0;
};

// Works out the frame's byte length from its four header bytes, so the caller can step to the next
// frame. Fewer than four bytes left gives length 0.
Mp3Frame mp3Frame(const std::string& d, size_t at) {
  Mp3Frame f;
  if (at + 4 > d.size()) return f;
  const uint32_t h = (uint32_t(uint8_t(d[at])) << 24) | (uint32_t(uint8_t(d[at + 1])) << 16) |
                     (uint32_t(uint8_t(d[at + 2])) << 8) | uint32_t(uint8_t(d[at + 3]));
  if ((h >> 21) != 0x7ff) return f;   // frame sync
  const int version = (h >> 19) & 3;  // 3: MPEG 1, 2: MPEG 2, 0: MPEG 2.5
  const int layer = (h >> 17) & 3;    // 1: layer III
  const int bitrateIndex = (h >> 12) & 15;
  const int rateIndex = (h >> 10) & 3;
  const int padding = (h >> 9) & 1;
  // Reserved values have no table entry to use, and bitrate index 0 means a free bitrate, from
  // which no length can be computed.
  if (version == 1 || layer != 1 || bitrateIndex == 0 || bitrateIndex == 15 || rateIndex == 3) {
    return f;
  }
  // Bitrates in kbit/s, the first table for MPEG 1 and the second for MPEG 2 and 2.5. Index 15 has
  // no entry, so the check above must come first.
  static const int kRates1[] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
  static const int kRates2[] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
  static const int kSampleRates[] = {44100, 48000, 32000};
  const bool mpeg1 = version == 3;
  const int bitrate = (mpeg1 ? kRates1 : kRates2)[bitrateIndex] * 1000;
  // MPEG 2 halves the listed sample rates and MPEG 2.5 quarters them: 44100 becomes 22050 or
  // 11025.
  f.sampleRate = kSampleRates[rateIndex] / (mpeg1 ? 1 : version == 2 ? 2 : 4);
  f.samples = mpeg1 ? 1152 : 576;
  // The factor is samples per frame divided by 8 bits. MPEG 1 at 128 kbit/s and 44100 Hz gives 144
  // * 128000 / 44100 = 417 after rounding down, or 418 with padding.
  f.length = (mpeg1 ? 144 : 72) * bitrate / f.sampleRate + padding;
  return f;
}

// Walks each sound from header to header, so the frames must follow one another from the first
// byte to the last. A leading tag or stray bytes between frames fail the header check.
TEST(ContentPack, SoundsAreWholeMp3StreamsOfSensibleLength) {
  for (const auto& name : pack_names::sounds()) {
    const std::string d = readFile(kPack / name);
    ASSERT_FALSE(d.empty()) << name;
    size_t at = 0;
    int frames = 0;
    double seconds = 0;
    while (at < d.size()) {
      const Mp3Frame f = mp3Frame(d, at);
      // Must stop the test: a length of 0 would never advance the loop, and the sample rate
      // divided by below would be 0 too.
      ASSERT_GT(f.length, 0) << name << ": no frame header at byte " << at;
      at += static_cast<size_t>(f.length);
      seconds += static_cast<double>(f.samples) / f.sampleRate;
      ++frames;
    }
    // A truncated last frame still has a valid header, so its full length carries the position
    // past the end of the file.
    EXPECT_EQ(at, d.size()) << name << ": the last frame is cut short";
    if (name == "BG_Music1.mp3") {
      EXPECT_GE(seconds, 20.0) << name;
      EXPECT_LE(seconds, 41.0) << name;
    } else {
      EXPECT_GT(frames, 3) << name;
      EXPECT_LT(seconds, 5.0) << name;
    }
  }
}

TEST(ContentPack, OrderIconSitsInsideTheBubbleAndTheCoinLandsOnTheDisplay) {
  const PackIndex& index = pack();
  // The lookups with at() below throw on an absent name, so presence is settled first.
  ASSERT_TRUE(index.frames.count("Chat_Bbl1.png") && index.frames.count("MS_Deco13.png") &&
              index.frames.count("LVL1_Icon1.png"));
  const FrameInfo& bubble = index.frames.at("Chat_Bbl1.png");
  const FrameInfo& icon = index.frames.at("LVL1_Icon1.png");
  const Pixels page = decode(kPack / (bubble.atlas + ".png"));
  ASSERT_GT(page.w, 0) << page.error;
  // The icon is shown at (0.55 w, 0.45 h) of the bubble at scale 0.6: its corners, pulled in a
  // little, lie on the bubble's body.
  const double cx = 0.55 * bubble.sourceW, cy = 0.45 * bubble.sourceH;
  // Half the icon's width at scale 0.6, times 0.8 to pull the corners in: a 100-wide icon gives
  // 24. The same distance is used vertically, which treats the icon as square.
  const double half = 0.6 * icon.sourceW / 2 * 0.8;
  for (double dx : {-half, half}) {
    for (double dy : {-half, half}) {
      EXPECT_EQ(frameAlpha(page, bubble, cx + dx, cy + dy), 255)
          << "the order icon's corner (" << dx << ", " << dy << ") leaves the bubble";
    }
  }
  // The coin lands at canvas (770, 90); the display stands with its (0.5, 0.2) point at (800, 90),
  // scaled by the vertical factor. On windows from 4:3 to about 2:1 the coin's centre falls on the
  // display.
  const FrameInfo& display = index.frames.at("MS_Deco13.png");
  const Pixels displayPage = decode(kPack / (display.atlas + ".png"));
  for (double aspect : {4.0 / 3.0, 16.0 / 9.0, 2.0}) {
    // Positions across the window stretch with kx, but the display's picture scales with by, so
    // the 30 units between coin and anchor are converted into picture units. The ratio is 1 at
    // 4:3, 1.33 at 16:9 and 1.5 at 2:1, putting the coin 30, 40 and 45 left of the anchor.
    const double kxOverBy = aspect * 768 / 1024;  // kx / by on a landscape window
    const double u = 0.5 * display.sourceW + (770 - 800) * kxOverBy;
    // Coin and anchor share the canvas height 90, so the coin's centre lies at the anchor's own
    // height in the picture.
    const double v = 0.2 * display.sourceH;
    EXPECT_EQ(frameAlpha(displayPage, display, u, v), 255) << "aspect " << aspect;
  }
}

TEST(ContentPack, WorkshopRoomsFillTheWindowAndTheirDecorStandsOnTheDesk) {
  // The rooms are full-window pictures; the tool shelves stand the whole height of the window at
  // its left edge (anchored at their left middle, scaled by the vertical factor).
  for (const char* room : {"BG_A1.png", "BG_B1.png"}) {
    const PngHeader png = pngHeader(kPack / room);
    ASSERT_TRUE(png.ok) << room;
    EXPECT_EQ(png.w, 1385u) << room;
    EXPECT_EQ(png.h, 768u) << room;
  }
  const PackIndex& index = pack();
  for (const char* shelf : {"TableDeco_1.png", "TableDeco_3.png"}) {
    ASSERT_TRUE(index.frames.count(shelf)) << shelf;
    const FrameInfo& f = index.frames.at(shelf);
    EXPECT_EQ(f.sourceH, 768) << shelf;
    const Pixels page = decode(kPack / (f.atlas + ".png"));
    for (double v : {150.0, 384.0, 600.0}) {
      EXPECT_EQ(frameAlpha(page, f, 0.5, v), 255) << shelf << " leaves a gap at the window's edge";
    }
  }
  // The cutting desk's three decorations, where the game places them: each one's whole box lies
  // on the desk's top.
  const Pixels desk = decode(kPack / "G1L1_Desk.png");
  ASSERT_GT(desk.w, 0) << desk.error;
  auto onDesk = [&](double x, double y) { return desk.alpha(int(x), desk.h - 1 - int(y)) == 255; };
  for (const DeskDecoration& d : CUTTING_DESK_DECORATIONS) {
    ASSERT_TRUE(index.frames.count(d.frame)) << d.frame;
    const FrameInfo& f = index.frames.at(d.frame);
    for (double dx : {-0.5, 0.5}) {
      for (double dy : {-0.5, 0.5}) {
        EXPECT_TRUE(onDesk(d.x + dx * f.sourceW, d.y + dy * f.sourceH))
            << d.frame << "'s corner (" << dx << ", " << dy << ") is off the desk";
      }
    }
  }
}

TEST(ContentPack, GeneratorWritesTheSameBytesEveryRun) {
  const fs::path generator = fs::path(CB_BINARY_DIR) / "content" / "contentgen";
  ASSERT_TRUE(fs::exists(generator)) << generator;
  const test_support::TempFolder folder("cb-pack-");
  const fs::path& base = folder.path();
  const fs::path a = base / "a", b = base / "b";
  for (const fs::path& dir : {a, b}) {
    const std::string command = "'" + generator.string() + "' '" + dir.string() + "'";
    ASSERT_EQ(std::system(command.c_str()), 0) << command;
  }
  auto listing = [](const fs::path& dir) {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(dir)) names.insert(e.path().filename().string());
    return names;
  };
  const auto names = listing(a);
  EXPECT_EQ(names, listing(b));
  for (const auto& name : names) {
    const std::string bytes = readFile(a / name);
    EXPECT_EQ(bytes, readFile(b / name)) << name << " differs between two runs";
    EXPECT_EQ(bytes, readFile(kPack / name)) << name << " differs from the built pack";
  }
}

}  // namespace
