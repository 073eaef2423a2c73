// The Engine and its harmless default backends: a PNG's true size from its header, estimated
// text sizes, silent sound, and the engine being the one current while it lives.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/memory_asset_source.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/null_backends.h"
#include "engine/scene/picture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "engine/services/key_value_store.h"
#include "tests/engine/harness_png.h"
#include "tests/engine/node_probe.h"

namespace cb {
namespace {

// Fixture with an in-memory pack of one real 37x21 PNG and one file that only has the extension.
// No backend but the assets is set, so an engine built from config() uses its defaults for the
// rest.
class EngineDefaults : public ::testing::Test {
 protected:
  EngineDefaults() {
    pack.add("Title.png", testing::makePng(37, 21));
    pack.add("Fake.png", "not a png");
  }

  EngineConfig config() {
    EngineConfig c;
    c.windowSize = {640, 480};
    // The config carries a pointer to the fixture's pack. Engines are locals of the test bodies,
    // so they are gone before the pack is.
    c.backends.assets = &pack;
    return c;
  }
  MemoryAssetSource pack;
};

TEST_F(EngineDefaults, TheHeaderDecoderGivesAPicturesTrueSizeWithoutPixels) {
  PngHeaderImageDecoder decoder;
  Image img;
  std::string error;
  auto bytes = testing::makePng(5, 3);
  ImageInfo info;
  ASSERT_TRUE(decoder.probe(bytes.data(), bytes.size(), info, error)) << error;
  EXPECT_EQ(info.width, 5);
  EXPECT_EQ(info.height, 3);
  ASSERT_TRUE(decoder.decode(bytes.data(), bytes.size(), img, error));
  EXPECT_EQ(img.width, 5);
  EXPECT_EQ(img.height, 3);
  EXPECT_TRUE(img.pixels.empty());

  struct Bad {
    std::vector<unsigned char> bytes;
    const char* why;
  };
  // In a PNG the 8-byte signature, the chunk length and the IHDR tag fill bytes 0 to 15, so bytes
  // 16 to 19 are the big-endian width. Zeroing them leaves the height at 1.
  std::vector<unsigned char> zeroWide = testing::makePng(1, 1);
  zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
  // The 20-byte cut keeps the width but loses the height, which ends at byte 24. The GIF case is
  // exactly 24 bytes with IHDR in its usual place, so only the signature can give it away.
  const Bad bad[] = {
      {{}, "too short"},
      {std::vector<unsigned char>(bytes.begin(), bytes.begin() + 20), "too short"},
      {{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1},
       "not a PNG"},
      {zeroWide, "unusable size"},
  };
  for (const auto& b : bad) {
    // Cleared so that a message left by the case before cannot satisfy the search below.
    error.clear();
    EXPECT_FALSE(decoder.decode(b.bytes.data(), b.bytes.size(), img, error)) << b.why;
    EXPECT_NE(error.find(b.why), std::string::npos) << error;
  }
}

TEST_F(EngineDefaults, AnEngineWithNoBackendsStillShowsSizesAndGoesOn) {
  auto l = testing::life();
  {
    Engine e(config());
    EXPECT_EQ(Engine::currentOrNull(), &e);
    EXPECT_EQ(e.director().getWinSize(), Size(640, 480));
    Sprite* title = Sprite::create("Title.png");
    EXPECT_EQ(title->getContentSize(), Size(37, 21));
    Sprite* fake = Sprite::create("Fake.png");  // unreadable: a stand-in, the game goes on
    EXPECT_EQ(fake->getContentSize(), Size(kMissingPictureSide, kMissingPictureSide));

    Size text;
    std::string error;
    ASSERT_TRUE(e.fonts().openFont("ARLRDBD.ttf", {}, error));
    ASSERT_TRUE(e.fonts().measure("ARLRDBD.ttf", 20, "Hello\nab", text, error));
    EXPECT_EQ(text, Size(50, 50));
    // Effects answer with ids even though nothing sounds.
    pack.add("Click.mp3", std::vector<unsigned char>{0});
    EXPECT_EQ(e.audio().playEffect("Click.mp3"), 1u);
    EXPECT_EQ(e.audio().playEffect("Click.mp3"), 2u);
    // Settings last as long as the engine: nothing is written anywhere.
    e.settings().setBoolForKey("SOUND_IS", true);
    EXPECT_TRUE(e.settings().lastWriteOk());
    EXPECT_EQ(e.settings().where(), "settings in memory");

    Scene* s = Scene::create();
    s->addChild(title);
    s->addChild(testing::ProbeNode::create(l));
    e.director().runWithScene(s);
    e.director().stepFrame(1 / 60.f);
    EXPECT_EQ(e.looseCount(), 0u);  // the unreadable sprite was never added: gone
  }
  EXPECT_EQ(Engine::currentOrNull(), nullptr);
  EXPECT_TRUE(l->destroyed);
}

TEST_F(EngineDefaults, TheRandomSourceCanBeSwappedAndRestored) {
  Engine e(config());
  ScriptedRandom scripted({3});
  e.setRandom(&scripted);
  EXPECT_EQ(e.random().next(), 3u);
  // Null brings back the engine's own source. It also happens before scripted goes out of scope,
  // which is earlier than e, as locals are destroyed in reverse order.
  e.setRandom(nullptr);
  // Addresses are compared because a real random source could also happen to return 3.
  EXPECT_NE(&e.random(), static_cast<Random*>(&scripted));
}

TEST(EstimatingFonts, SizesGrowWithCharactersAndLines) {
  EstimatingFontRasterizer f;
  std::string opened;
  EXPECT_FALSE(f.isOpen("font.ttf"));
  ASSERT_TRUE(f.openFont("font.ttf", {}, opened));
  struct Case {
    const char* text;
    float size;
    Size want;
  };
  // Width is the longest line's characters times half the size, and height is lines times 1.25
  // times the size, rounded up once at the end: at size 10 one line gives 12.5, so 13, but two
  // lines give 25, not 26.
  const Case cases[] = {
      {"", 20, {0, 25}},
      {"abcd", 20, {40, 25}},
      {"ab\nabcdef", 10, {30, 25}},
      {"\xc3\xa9t\xc3\xa9", 10, {15, 13}},  // three characters, five bytes
  };
  for (const auto& c : cases) {
    Size s;
    std::string error;
    ASSERT_TRUE(f.measure("font.ttf", c.size, c.text, s, error));
    EXPECT_EQ(s, c.want) << c.text;
    Image img;
    ASSERT_TRUE(f.rasterize("font.ttf", c.size, c.text, TextAlign::Center, img, error));
    // The picture is as wide as the measured text; for the empty string that means width 0, and
    // rasterize still succeeds.
    EXPECT_EQ(img.width, static_cast<int>(c.want.width));
  }
  Size s;
  std::string error;
  // A font size of zero is refused even though the font is open.
  EXPECT_FALSE(f.measure("font.ttf", 0, "x", s, error));
}

}  // namespace
}  // namespace cb
