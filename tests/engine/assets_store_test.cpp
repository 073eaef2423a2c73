// The asset store (one root, plain names only, missing assets counted once), the texture cache
// and the SDL2_image loader the desktop and the headless harness share.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/texture_cache.h"
#include "engine/runtime/null_backends.h"
#include "platform/sdl/sdl_image_loader.h"
#include "tests/engine/assets_test_support.h"

using assets_test::LogCapture;
using assets_test::TempDir;
using cb::AssetStore;

namespace {

TEST(AssetStore, OnlyPlainFileNamesAreSafe) {
  struct Case {
    const char* name;
    bool safe;
  };
  const Case cases[] = {
      {"Main_Sprite1.plist", true},
      {"ARLRDBD.ttf", true},
      {"Hi there.mp3", true},
      {"", false},
      {".", false},
      {"..", false},
      {"../x.png", false},
      {"a/b.png", false},
      {"/etc/passwd", false},
      {"a\\b.png", false},
      {"x..png", false},
      {"line\nbreak.png", false},
  };
  for (const Case& c : cases) EXPECT_EQ(AssetStore::isSafeName(c.name), c.safe) << c.name;
  EXPECT_FALSE(AssetStore::isSafeName(std::string("a\0b", 3)));
}

TEST(AssetStore, AMissingAssetIsLoggedAndCountedOnce) {
  TempDir dir;
  assets_test::writeFile(dir.file("Hi.mp3"), "x");
  LogCapture log;
  AssetStore store(dir.path());
  std::vector<std::string> watched;
  store.onMissing = [&](const std::string& n) { watched.push_back(n); };

  EXPECT_EQ(store.resolve("Hi.mp3"), dir.file("Hi.mp3"));
  EXPECT_FALSE(store.resolve("Gone.png"));
  EXPECT_FALSE(store.resolve("Gone.png"));
  EXPECT_FALSE(store.resolve("Other.png"));
  EXPECT_FALSE(store.find("Quiet.png"));  // an optional look-up is not counted
  store.reportMissing("NoSuchFrame.png");
  store.reportMissing("Gone.png");

  EXPECT_EQ(store.missingCount(), 3u);
  EXPECT_EQ(store.missingNames(),
            (std::vector<std::string>{"Gone.png", "Other.png", "NoSuchFrame.png"}));
  EXPECT_EQ(watched, store.missingNames());
  EXPECT_EQ(log.countContaining("Gone.png"), 1u);
}

TEST(AssetStore, AFolderIsNotAnAsset) {
  TempDir dir;
  assets_test::fs::create_directory(dir.file("folder.png"));
  AssetStore store(dir.path());
  EXPECT_FALSE(store.find("folder.png"));
}

TEST(AssetStore, ReadsBytes) {
  TempDir dir;
  assets_test::writeFile(dir.file("blob.bin"), std::string("a\0b", 3));
  AssetStore store(dir.path());
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(store.readBytes("blob.bin", bytes));
  EXPECT_EQ(bytes, (std::vector<unsigned char>{'a', 0, 'b'}));
  EXPECT_FALSE(store.readBytes("none.bin", bytes));
  EXPECT_TRUE(bytes.empty());
}

// ---------------------------------------------------------------- SDL2_image loader

TEST(SdlImageLoader, GivesStraightRgbaRowsFromTheTop) {
  cb::sdl::SdlImageLoader loader;
  cb::Image image;
  std::string error;
  ASSERT_TRUE(loader.load(assets_test::fixtures() + "/atlas_f3.png", image, error)) << error;
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  ASSERT_EQ(image.pixels.size(), 64u * 64u * 4u);
  auto px = [&](int x, int y) {
    const size_t i = (static_cast<size_t>(y) * 64 + x) * 4;
    return std::vector<int>{image.pixels[i], image.pixels[i + 1], image.pixels[i + 2],
                            image.pixels[i + 3]};
  };
  EXPECT_EQ(px(5, 5), (std::vector<int>{255, 255, 0, 255}));   // the star, top left
  EXPECT_EQ(px(25, 0), (std::vector<int>{255, 0, 255, 255}));  // the arrow, top row
  EXPECT_EQ(px(25, 63)[3], 0);                                 // bottom row: empty
}

TEST(SdlImageLoader, DecodesFromMemoryAlike) {
  cb::sdl::SdlImageLoader loader;
  const std::string bytes = assets_test::readFile(assets_test::fixtures() + "/atlas_f2.png");
  cb::Image fromMemory, fromFile;
  std::string error;
  ASSERT_TRUE(loader.loadFromMemory(bytes.data(), bytes.size(), fromMemory, error)) << error;
  ASSERT_TRUE(loader.load(assets_test::fixtures() + "/atlas_f2.png", fromFile, error)) << error;
  EXPECT_EQ(fromMemory.width, 128);
  EXPECT_EQ(fromMemory.height, 64);
  EXPECT_EQ(fromMemory.pixels, fromFile.pixels);
}

TEST(SdlImageLoader, APictureWithoutAlphaBecomesOpaqueRgba) {
  TempDir dir;
  SDL_Surface* rgb = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 24, SDL_PIXELFORMAT_RGB24);
  ASSERT_TRUE(rgb);
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      auto* p = static_cast<uint8_t*>(rgb->pixels) + y * rgb->pitch + x * 3;
      p[0] = static_cast<uint8_t>(10 + x);
      p[1] = static_cast<uint8_t>(20 + y);
      p[2] = 30;
    }
  ASSERT_EQ(IMG_SavePNG(rgb, dir.file("rgb.png").c_str()), 0) << IMG_GetError();
  SDL_FreeSurface(rgb);

  cb::sdl::SdlImageLoader loader;
  cb::Image image;
  std::string error;
  ASSERT_TRUE(loader.load(dir.file("rgb.png"), image, error)) << error;
  ASSERT_EQ(image.width, 3);
  ASSERT_EQ(image.height, 2);
  const size_t last = (1 * 3 + 2) * 4;  // x 2, y 1
  EXPECT_EQ(image.pixels[last + 0], 12);
  EXPECT_EQ(image.pixels[last + 1], 21);
  EXPECT_EQ(image.pixels[last + 2], 30);
  EXPECT_EQ(image.pixels[last + 3], 255);
}

TEST(SdlImageLoader, ABrokenPictureIsAnErrorNotACrash) {
  cb::sdl::SdlImageLoader loader;
  cb::Image image;
  std::string error;
  const std::string png = assets_test::readFile(assets_test::fixtures() + "/atlas_f2.png");
  const std::string cut = png.substr(0, png.size() / 2);
  EXPECT_FALSE(loader.loadFromMemory(cut.data(), cut.size(), image, error));
  EXPECT_FALSE(error.empty());
  EXPECT_FALSE(loader.loadFromMemory("nope", 4, image, error));
  EXPECT_FALSE(loader.loadFromMemory(nullptr, 0, image, error));
  EXPECT_FALSE(loader.load("/nonexistent/picture.png", image, error));
  EXPECT_EQ(image.width, 0);
}

// ---------------------------------------------------------------- texture cache

class TextureCacheTest : public ::testing::Test {
 protected:
  TempDir dir;
  AssetStore store{dir.path()};
  cb::sdl::SdlImageLoader loader;
  cb::NullRenderer renderer;
  cb::TextureCache cache{store, loader, renderer};
};

TEST_F(TextureCacheTest, LoadsEachPictureOnceWithItsTrueSize) {
  assets_test::copyFixture("atlas_f2.png", dir);
  auto a = cache.addImage("atlas_f2.png");
  auto b = cache.addImage("atlas_f2.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(a->width, 128);
  EXPECT_EQ(a->height, 64);
  EXPECT_EQ(a->name, "atlas_f2.png");
  EXPECT_EQ(cache.getTexture("atlas_f2.png"), a);
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_EQ(cache.memoryBytes(), 128u * 64u * 4u);
}

TEST_F(TextureCacheTest, MissingAndBrokenPicturesGiveNullOnce) {
  assets_test::writeFile(dir.file("broken.png"), "\x89PNG not really");
  LogCapture log;
  EXPECT_FALSE(cache.addImage("missing.png"));
  EXPECT_FALSE(cache.addImage("missing.png"));
  EXPECT_FALSE(cache.addImage("broken.png"));
  EXPECT_FALSE(cache.addImage("broken.png"));
  EXPECT_FALSE(cache.addImage("../atlas_f2.png"));
  EXPECT_EQ(store.missingCount(), 2u);  // missing.png and the refused name
  EXPECT_EQ(store.brokenCount(), 1u);
  EXPECT_EQ(log.countContaining("broken.png"), 1u);
  EXPECT_EQ(cache.memoryBytes(), 0u);
}

TEST_F(TextureCacheTest, UncachedPicturesCountWhileTheyAreHeld) {
  cb::Image image;
  image.width = 10;
  image.height = 4;
  image.pixels.assign(10 * 4 * 4, 255);
  {
    auto label = cache.addImage(image, "");
    ASSERT_TRUE(label);
    EXPECT_EQ(cache.count(), 0u);
    EXPECT_EQ(cache.memoryBytes(), 160u);
    EXPECT_EQ(cache.cachedBytes(), 0u);
  }
  EXPECT_EQ(cache.memoryBytes(), 0u);

  auto keyed = cache.addImage(image, "embedded:fire.plist");
  EXPECT_EQ(cache.addImage(image, "embedded:fire.plist"), keyed);
  EXPECT_EQ(cache.getTexture("embedded:fire.plist"), keyed);

  cb::Image wrong = image;
  wrong.pixels.resize(3);
  EXPECT_FALSE(cache.addImage(wrong, ""));
}

TEST_F(TextureCacheTest, RemoveAllLetsGoOfWhatNobodyHolds) {
  assets_test::copyFixture("atlas_f2.png", dir);
  assets_test::copyFixture("spark.png", dir);
  auto held = cache.addImage("spark.png");
  cache.addImage("atlas_f2.png");
  cache.removeAll();
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_EQ(cache.memoryBytes(), 8u * 8u * 4u);  // the spark is still held
  held.reset();
  EXPECT_EQ(cache.memoryBytes(), 0u);
}

}  // namespace
