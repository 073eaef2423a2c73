// The asset store (plain names only, bytes from the asset source, missing assets counted once) and
// the texture cache (each picture read, checked, decoded and uploaded once).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/memory_asset_source.h"
#include "engine/assets/texture_cache.h"
#include "engine/runtime/null_backends.h"
#include "platform/core/stb_image_decoder.h"
#include "tests/engine/assets_test_support.h"
#include "tests/engine/harness_png.h"

using assets_test::LogCapture;
using cb::AssetSource;
using cb::AssetStore;
using cb::MemoryAssetSource;

namespace {

std::vector<unsigned char> fixture(const std::string& name) {
  const std::string bytes = assets_test::readFile(assets_test::fixtures() + "/" + name);
  return std::vector<unsigned char>(bytes.begin(), bytes.end());
}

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
  MemoryAssetSource pack;
  pack.add("Hi.mp3", "x");
  LogCapture log;
  AssetStore store(pack);
  std::vector<std::string> watched;
  store.onMissing = [&](const std::string& n) { watched.push_back(n); };

  EXPECT_TRUE(store.exists("Hi.mp3"));
  EXPECT_FALSE(store.exists("Gone.png"));
  EXPECT_FALSE(store.exists("Gone.png"));
  EXPECT_FALSE(store.exists("Other.png"));
  EXPECT_FALSE(store.contains("Quiet.png"));  // an optional look-up is not counted
  store.reportMissing("NoSuchFrame.png");
  store.reportMissing("Gone.png");

  EXPECT_EQ(store.missingCount(), 3u);
  EXPECT_EQ(store.missingNames(),
            (std::vector<std::string>{"Gone.png", "Other.png", "NoSuchFrame.png"}));
  EXPECT_EQ(watched, store.missingNames());
  EXPECT_EQ(log.countContaining("Gone.png"), 1u);
}

TEST(AssetStore, AnUnsafeNameNeverReachesTheSource) {
  MemoryAssetSource pack;
  pack.add("../secret", "x");  // a source that would answer must not be asked
  AssetStore store(pack);
  std::vector<unsigned char> bytes;
  EXPECT_FALSE(store.contains("../secret"));
  EXPECT_FALSE(store.readBytes("../secret", bytes));
  EXPECT_EQ(pack.readCount(), 0u);
  EXPECT_EQ(store.refusedCount(), 1u);
  EXPECT_EQ(store.missingCount(), 1u);
}

// A source whose every asset is there but cannot be read (a FIFO in a folder, a read error).
class UnreadableSource : public AssetSource {
 public:
  bool contains(const std::string&) const override { return true; }
  Read read(const std::string&, std::vector<unsigned char>& out, std::string& error) override {
    out.assign(3, 'x');  // a partial read is not handed on
    error = "not a regular file (a FIFO)";
    return Read::Failed;
  }
  std::string describe() const override { return "unreadable"; }
};

TEST(AssetStore, ReadsBytesAndReportsWhatCannotBeRead) {
  MemoryAssetSource pack;
  pack.add("blob.bin", std::string("a\0b", 3));
  AssetStore store(pack);
  std::vector<unsigned char> bytes;
  ASSERT_TRUE(store.readBytes("blob.bin", bytes));
  EXPECT_EQ(bytes, (std::vector<unsigned char>{'a', 0, 'b'}));
  EXPECT_FALSE(store.readBytes("none.bin", bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(store.missingCount(), 1u);

  UnreadableSource broken;
  AssetStore other(broken);
  LogCapture log;
  EXPECT_FALSE(other.readBytes("settings.plist", bytes));
  EXPECT_FALSE(other.readBytes("settings.plist", bytes));
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(other.brokenCount(), 1u);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0], "settings.plist: not a regular file (a FIFO)");
  // A plist that cannot be read is an empty dictionary, as a missing one is.
  EXPECT_TRUE(other.readPlist("Data_V2.plist").asValueMap().empty());
}

// Whatever went wrong with an asset (absent, refused, unreadable, broken, faulty data), the game
// goes without it: it is counted once in the run's figure and said once, in the log and to the
// trace's watcher, by its pack name.
TEST(AssetStore, EveryAssetThatCannotBeUsedIsCountedOnce) {
  MemoryAssetSource pack;
  pack.add("Bad.plist", "not a plist");
  pack.add("Data_V2.plist", "<plist version=\"1.0\"><dict/></plist>");
  LogCapture log;
  AssetStore store(pack);
  std::vector<std::string> watched;
  store.onMissing = [&](const std::string& n) { watched.push_back(n + " missing"); };
  store.onBroken = [&](const std::string& n, const std::string& why) {
    watched.push_back(n + ": " + why);
  };
  std::vector<std::string> dataErrors;
  store.onDataError = [&](const std::string& m) { dataErrors.push_back(m); };

  EXPECT_TRUE(store.readPlist("Bad.plist").asValueMap().empty());
  store.readPlist("Bad.plist");
  store.reportBroken("Broken.png", "Broken.png: the picture cannot be decoded");
  store.reportMissing("Broken.png");  // its frames asked for later: already counted
  store.reportBroken("Gone.png", "x");
  store.reportMissing("Gone.png");
  store.exists("../up.png");
  store.reportDataError(
      "data error: Data_V2.plist: WEAR_1_1: expected a dictionary, found a "
      "text",
      "Data_V2.plist");
  store.reportDataError("data error: Data_V2.plist: WEAR_1_2: missing", "Data_V2.plist");
  store.reportDataError("data error: somewhere", "NotInThePack.plist");

  EXPECT_EQ(store.unusableCount(), 5u);  // Bad, Broken, Gone, ../up.png, Data_V2
  EXPECT_EQ(store.brokenCount(), 4u);
  EXPECT_EQ(store.missingCount(), 1u);
  EXPECT_TRUE(store.isUnusable("Data_V2.plist"));
  EXPECT_EQ(watched,
            (std::vector<std::string>{
                "Bad.plist: not an XML plist (it does not start with '<')",
                "Broken.png: the picture cannot be decoded", "Gone.png: x", "../up.png missing",
                "Data_V2.plist: data error: Data_V2.plist: WEAR_1_1: expected a "
                "dictionary, found a text"}));
  EXPECT_EQ(dataErrors.size(), 3u);  // every data error is said
  // One line an asset (the name is not said twice), one a data error.
  EXPECT_EQ(log.countContaining("Bad.plist"), 1u);
  EXPECT_EQ(log.countContaining("Broken.png: the picture cannot be decoded"), 1u);
  EXPECT_EQ(log.countContaining("Broken.png: Broken.png"), 0u);
  EXPECT_EQ(log.countContaining("data error"), 3u);
  EXPECT_EQ(log.lines().size(), 7u);
}

// ---------------------------------------------------------------- texture cache

class TextureCacheTest : public ::testing::Test {
 protected:
  MemoryAssetSource pack;
  AssetStore store{pack};
  cb::core::StbImageDecoder decoder;
  cb::NullRenderer renderer;
  cb::TextureCache cache{store, decoder, renderer};
};

TEST_F(TextureCacheTest, LoadsEachPictureOnceWithItsTrueSize) {
  pack.add("atlas_f2.png", fixture("atlas_f2.png"));
  auto a = cache.addImage("atlas_f2.png");
  auto b = cache.addImage("atlas_f2.png");
  ASSERT_TRUE(a);
  EXPECT_EQ(a, b);
  EXPECT_EQ(pack.readCount(), 1u);
  EXPECT_EQ(a->width, 128);
  EXPECT_EQ(a->height, 64);
  EXPECT_EQ(a->name, "atlas_f2.png");
  EXPECT_EQ(cache.getTexture("atlas_f2.png"), a);
  EXPECT_EQ(cache.count(), 1u);
  EXPECT_EQ(cache.memoryBytes(), 128u * 64u * 4u);
}

TEST_F(TextureCacheTest, MissingAndBrokenPicturesGiveNullOnce) {
  pack.add("broken.png", "\x89PNG not really");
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

// A small file may declare a picture far larger than any texture: it is refused from its header,
// before a pixel is decoded (decoding 60000 x 60000 would ask for 14 GB), and reported like any
// broken picture, once.
TEST_F(TextureCacheTest, APictureDeclaringAHugeSizeIsRefusedBeforeDecoding) {
  struct Case {
    uint32_t w, h;
  };
  for (const Case c : {Case{60000, 60000}, Case{4097, 16}, Case{16, 5000}}) {
    std::vector<unsigned char> png = cb::testing::makePng(1, 1);
    for (int i = 0; i < 4; ++i) {
      png[16 + i] = static_cast<unsigned char>(c.w >> (24 - 8 * i));
      png[20 + i] = static_cast<unsigned char>(c.h >> (24 - 8 * i));
    }
    const std::string name = "huge_" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".png";
    pack.add(name, png);
    LogCapture log;
    EXPECT_FALSE(cache.addImage(name)) << name;
    EXPECT_FALSE(cache.addImage(name)) << name;
    ASSERT_EQ(log.lines().size(), 1u) << name;
    EXPECT_NE(log.lines()[0].find(name + ": the picture declares " + std::to_string(c.w) + " x " +
                                  std::to_string(c.h) + " pixels, more than the 4096 x 4096"),
              std::string::npos)
        << log.lines()[0];
  }
  EXPECT_EQ(store.brokenCount(), 3u);
  EXPECT_EQ(store.missingCount(), 0u);
  EXPECT_EQ(cache.memoryBytes(), 0u);

  // The largest side a texture takes still loads.
  pack.add("edge.png", cb::testing::makePng(4096, 1));
  auto edge = cache.addImage("edge.png");
  ASSERT_TRUE(edge);
  EXPECT_EQ(edge->width, 4096);
}

TEST_F(TextureCacheTest, AnEmbeddedPictureIsCachedUnderItsKey) {
  const std::vector<unsigned char> png = fixture("spark.png");
  std::string error;
  auto a = cache.addEncodedImage(png.data(), png.size(), "embedded:fire.plist", error);
  ASSERT_TRUE(a) << error;
  EXPECT_EQ(a->width, 8);
  EXPECT_EQ(cache.addEncodedImage(png.data(), png.size(), "embedded:fire.plist", error), a);
  EXPECT_EQ(cache.getTexture("embedded:fire.plist"), a);
  const std::string junk = "MM\0*not decodable";
  EXPECT_FALSE(cache.addEncodedImage(reinterpret_cast<const unsigned char*>(junk.data()),
                                     junk.size(), "embedded:junk.plist", error));
  EXPECT_FALSE(error.empty());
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
  pack.add("atlas_f2.png", fixture("atlas_f2.png"));
  pack.add("spark.png", fixture("spark.png"));
  auto held = cache.addImage("spark.png");
  cache.addImage("atlas_f2.png");
  cache.removeAll();
  EXPECT_EQ(cache.count(), 0u);
  EXPECT_EQ(cache.memoryBytes(), 8u * 8u * 4u);  // the spark is still held
  held.reset();
  EXPECT_EQ(cache.memoryBytes(), 0u);
}

}  // namespace
