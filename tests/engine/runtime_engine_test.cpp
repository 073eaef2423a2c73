// The Engine and its harmless default backends: a PNG's true size from its header, estimated
// text sizes, silent sound, and the engine being the one current while it lives.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/assets/texture_cache.h"
#include "engine/core/random.h"
#include "engine/render/renderer.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/null_backends.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/services/audio.h"
#include "tests/engine/harness_png.h"
#include "tests/engine/node_probe.h"

namespace cb {
namespace {

class EngineDefaults : public ::testing::Test {
 protected:
  EngineDefaults() {
    char templ[] = "/tmp/critter-engine-XXXXXX";
    dir = mkdtemp(templ);
    std::filesystem::create_directory(dir + "/assets");
    testing::writeFile(dir + "/assets/Title.png", testing::makePng(37, 21));
    testing::writeFile(dir + "/assets/Fake.png", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'});
  }
  ~EngineDefaults() override { std::filesystem::remove_all(dir); }

  EngineConfig config() {
    EngineConfig c;
    c.windowSize = {640, 480};
    c.assetRoot = dir + "/assets";
    c.dataDir = dir + "/data";
    return c;
  }
  std::string dir;
};

TEST_F(EngineDefaults, TheHeaderLoaderGivesAPicturesTrueSizeWithoutPixels) {
  PngHeaderImageLoader loader;
  Image img;
  std::string error;
  ASSERT_TRUE(loader.load(dir + "/assets/Title.png", img, error)) << error;
  EXPECT_EQ(img.width, 37);
  EXPECT_EQ(img.height, 21);
  EXPECT_TRUE(img.pixels.empty());

  auto bytes = testing::makePng(5, 3);
  ASSERT_TRUE(loader.loadFromMemory(bytes.data(), bytes.size(), img, error));
  EXPECT_EQ(img.width, 5);

  struct Bad {
    std::vector<unsigned char> bytes;
    const char* why;
  };
  std::vector<unsigned char> zeroWide = testing::makePng(1, 1);
  zeroWide[16] = zeroWide[17] = zeroWide[18] = zeroWide[19] = 0;
  const Bad bad[] = {
      {{}, "too short"},
      {std::vector<unsigned char>(bytes.begin(), bytes.begin() + 20), "too short"},
      {{'G', 'I', 'F', '8', '9', 'a', 0, 0, 0, 0, 0, 0, 'I', 'H', 'D', 'R', 0, 0, 0, 1, 0, 0, 0, 1},
       "not a PNG"},
      {zeroWide, "unusable size"},
  };
  for (const auto& b : bad) {
    error.clear();
    EXPECT_FALSE(loader.loadFromMemory(b.bytes.data(), b.bytes.size(), img, error)) << b.why;
    EXPECT_NE(error.find(b.why), std::string::npos) << error;
  }
  error.clear();
  EXPECT_FALSE(loader.load(dir + "/assets/Nowhere.png", img, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(EngineDefaults, AnEngineWithNoBackendsStillShowsSizesAndGoesOn) {
  auto l = testing::life();
  {
    Engine e(config());
    EXPECT_EQ(Engine::currentOrNull(), &e);
    EXPECT_EQ(e.director().getWinSize(), Size(640, 480));
    Sprite* title = Sprite::create("Title.png");
    EXPECT_EQ(title->getContentSize(), Size(37, 21));
    Sprite* fake = Sprite::create("Fake.png");  // unreadable: nothing drawn, game goes on
    EXPECT_EQ(fake->getContentSize(), Size(0, 0));

    Size text;
    std::string error;
    ASSERT_TRUE(e.fonts().measure("ARLRDBD.ttf", 20, "Hello\nab", text, error));
    EXPECT_EQ(text, Size(50, 50));
    // Effects answer with ids even though nothing sounds.
    testing::writeFile(dir + "/assets/Click.mp3", {0});
    EXPECT_EQ(e.audio().playEffect("Click.mp3"), 1u);
    EXPECT_EQ(e.audio().playEffect("Click.mp3"), 2u);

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
  e.setRandom(nullptr);
  EXPECT_NE(&e.random(), static_cast<Random*>(&scripted));
}

TEST(EstimatingFonts, SizesGrowWithCharactersAndLines) {
  EstimatingFontRasterizer f;
  struct Case {
    const char* text;
    float size;
    Size want;
  };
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
    EXPECT_EQ(img.width, static_cast<int>(c.want.width));
  }
  Size s;
  std::string error;
  EXPECT_FALSE(f.measure("font.ttf", 0, "x", s, error));
}

}  // namespace
}  // namespace cb
