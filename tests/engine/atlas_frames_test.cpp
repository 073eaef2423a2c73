// Sprite atlases: TexturePacker formats 2 and 3 with trimmed, offset, rotated and aliased frames;
// a second add of an atlas reads nothing; broken parts of an atlas are skipped, the rest loads.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/value.h"
#include "engine/runtime/null_backends.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "platform/headless/harness.h"
#include "platform/core/stb_image_decoder.h"
#include "tests/engine/assets_test_support.h"

using assets_test::LogCapture;
using assets_test::TempDir;
using cb::Rect;
using cb::Size;
using cb::Vec2;

namespace {

// Runs sprite atlas files through the asset store, texture cache and frame cache, then checks the
// frames that come out: rectangles, offsets, untrimmed sizes, rotation, aliases and shared
// textures. Tests on the shared fixtures use this class, while tests that delete or invent files
// build the same chain over a temporary folder. The parsing tests call the plist and atlas parsers
// directly and need no store. Counters on the store and caches tell whether a file was read,
// missing or broken. Members are built in declaration order and each is handed earlier ones, so
// the order must stay.
class AtlasTest : public ::testing::Test {
 protected:
  assets_test::FolderPack pack{assets_test::fixtures()};
  cb::AssetStore& store = pack.store;
  cb::core::StbImageDecoder loader;
  cb::NullRenderer renderer;
  cb::TextureCache textures{store, loader, renderer};
  cb::SpriteFrameCache frames{store, textures};
};

// The rectangle of the untrimmed picture the trimmed one came from (y down), as the packer
// writes it in "sourceColorRect": it follows from the offset, which is y up.
Rect colorRect(const cb::SpriteFrame& f) {
  // The rect keeps its unrotated width and height, so a rotated frame needs no swap here. The
  // offset runs from the centre of the untrimmed picture to the centre of the trimmed one. For
  // trimmed.png that gives x = 16 + 2 - 14 = 4 and y = 16 + 2 - 13 = 5.
  const float w = f.rect.size.width, h = f.rect.size.height;
  const float W = f.originalSize.width, H = f.originalSize.height;
  return Rect(W / 2 + f.offset.x - w / 2, H / 2 - f.offset.y - h / 2, w, h);
}

TEST_F(AtlasTest, Format2TrimmedAndRotatedFrames) {
  frames.addSpriteFramesWithFile("atlas_f2.plist");
  // A count of zero shows that both the plist and the picture it names were found.
  EXPECT_EQ(store.missingCount(), 0u);
  ASSERT_EQ(frames.frameCount(), 4u);

  auto plain = frames.getSpriteFrameByName("plain.png");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->rect, Rect(0, 0, 16, 16));
  EXPECT_FALSE(plain->rotated);
  EXPECT_EQ(plain->originalSize, Size(16, 16));
  ASSERT_TRUE(plain->texture);
  // The texture is the whole atlas page, so its size has nothing to do with the 16 x 16 frame.
  EXPECT_EQ(plain->texture->width, 128);
  EXPECT_EQ(plain->texture->height, 64);

  auto trimmed = frames.getSpriteFrameByName("trimmed.png");
  ASSERT_TRUE(trimmed);
  EXPECT_EQ(trimmed->rect, Rect(16, 0, 28, 26));
  EXPECT_EQ(trimmed->offset, Vec2(2, -2));
  EXPECT_EQ(trimmed->originalSize, Size(32, 32));
  EXPECT_EQ(colorRect(*trimmed), Rect(4, 5, 28, 26));  // the file's sourceColorRect

  auto rotated = frames.getSpriteFrameByName("rotated.png");
  ASSERT_TRUE(rotated);
  EXPECT_TRUE(rotated->rotated);
  EXPECT_EQ(rotated->rect, Rect(44, 0, 55, 31));  // unrotated w,h; 31 wide x 55 tall in the atlas
  EXPECT_EQ(rotated->offset, Vec2(-1, 0));
  EXPECT_EQ(rotated->originalSize, Size(61, 31));
  // x = 30.5 - 1 - 27.5 = 2 and y = 15.5 - 0 - 15.5 = 0, worked out with the unrotated 55 x 31.
  EXPECT_EQ(colorRect(*rotated), Rect(2, 0, 55, 31));

  auto spaced = frames.getSpriteFrameByName("spaced.png");
  ASSERT_TRUE(spaced);
  EXPECT_EQ(spaced->rect, Rect(0, 0, 16, 16));
  // Offsets end in a half when the margins trimmed from opposite sides add up to an odd number.
  // The colour rectangle below holds only for a 17 x 19 source: 8.5 + 0.5 - 8 = 1 and 9.5 + 1.5 -
  // 8 = 3.
  EXPECT_EQ(spaced->offset, Vec2(0.5f, -1.5f));
  EXPECT_EQ(colorRect(*spaced), Rect(1, 3, 16, 16));

  // Every frame shares the one texture.
  EXPECT_EQ(textures.count(), 1u);
  EXPECT_EQ(plain->texture, rotated->texture);
}

TEST_F(AtlasTest, Format3WithAliasesAndTheRealTextureName) {
  frames.addSpriteFramesWithFile("atlas_f3.plist");
  // realTextureFileName wins over the old textureFileName, which is never looked for.
  EXPECT_EQ(store.missingCount(), 0u);
  ASSERT_TRUE(textures.getTexture("atlas_f3.png"));

  auto star = frames.getSpriteFrameByName("star.png");
  ASSERT_TRUE(star);
  EXPECT_EQ(star->rect, Rect(0, 0, 20, 20));
  for (const char* alias : {"star_copy.png", "star_again.png"}) {
    auto a = frames.getSpriteFrameByName(alias);
    ASSERT_TRUE(a) << alias;
    EXPECT_EQ(a->rect, star->rect);
    EXPECT_EQ(a->texture, star->texture);
    // An alias is a frame of its own that carries the alias as its name, not the star.png frame
    // handed out under a second key.
    EXPECT_EQ(a->name, alias);
  }

  auto arrow = frames.getSpriteFrameByName("arrow.png");
  ASSERT_TRUE(arrow);
  EXPECT_TRUE(arrow->rotated);
  EXPECT_EQ(arrow->rect, Rect(20, 0, 10, 30));
  EXPECT_EQ(arrow->offset, Vec2(1, -2));
  EXPECT_EQ(arrow->originalSize, Size(14, 36));
  // The cache counts aliases as frames: star.png, its two aliases and arrow.png.
  EXPECT_EQ(frames.frameCount(), 4u);
}

TEST(AtlasLoading, ASecondAddReadsNothing) {
  // The test deletes its atlas files, so it works on copies and leaves the shared fixtures alone.
  // The folder is declared first and so outlives the store that reads from it.
  TempDir dir;
  for (const char* f : {"atlas_f2.plist", "atlas_f2.png", "atlas_f3.plist", "atlas_f3.png"})
    assets_test::copyFixture(f, dir);
  assets_test::FolderPack pack(dir.path());
  cb::AssetStore& store = pack.store;
  cb::core::StbImageDecoder loader;
  cb::NullRenderer renderer;
  cb::TextureCache textures(store, loader, renderer);
  cb::SpriteFrameCache frames(store, textures);
  frames.addSpriteFramesWithFile("atlas_f2.plist");
  frames.addSpriteFramesWithFile("atlas_f3.plist");
  EXPECT_EQ(frames.atlasFilesRead(), 2u);
  // Both figures are taken while the files still exist, to compare with after the repeated adds.
  const size_t framesBefore = frames.frameCount();
  const size_t bytesBefore = textures.memoryBytes();

  // With the files gone, a second add that touched the disk would find them missing.
  assets_test::fs::remove_all(dir.path() + "/atlas_f2.plist");
  assets_test::fs::remove_all(dir.path() + "/atlas_f2.png");
  assets_test::fs::remove_all(dir.path() + "/atlas_f3.plist");
  for (int i = 0; i < 5; ++i) {
    frames.addSpriteFramesWithFile("atlas_f2.plist");
    frames.addSpriteFramesWithFile("atlas_f3.plist");
  }
  // Still the two reads from the first adds; the ten calls in the loop added none.
  EXPECT_EQ(frames.atlasFilesRead(), 2u);
  EXPECT_EQ(frames.frameCount(), framesBefore);
  EXPECT_EQ(textures.count(), 2u);
  // The same two textures and the same bytes show that no picture was loaded again beside the
  // first.
  EXPECT_EQ(textures.memoryBytes(), bytesBefore);
  EXPECT_EQ(store.missingCount(), 0u);
  EXPECT_TRUE(frames.isAtlasLoaded("atlas_f2.plist"));
  EXPECT_TRUE(frames.getSpriteFrameByName("rotated.png"));
}

TEST_F(AtlasTest, AMissingAtlasIsCountedOnceAndReadsNothing) {
  // The capture must be in place before the first add, or the single line about the missing file
  // could escape the count.
  LogCapture log;
  for (int i = 0; i < 3; ++i) frames.addSpriteFramesWithFile("STKR_Sprite3.plist");
  // Only a plist that was found counts as read, so three failed adds leave this at zero.
  EXPECT_EQ(frames.atlasFilesRead(), 0u);
  EXPECT_EQ(frames.frameCount(), 0u);
  EXPECT_EQ(store.missingCount(), 1u);
  EXPECT_EQ(log.countContaining("STKR_Sprite3.plist"), 1u);
  EXPECT_FALSE(frames.getSpriteFrameByName("anything.png"));
}

TEST(AtlasFaults, BrokenFramesAreSkippedAndTheRestLoads) {
  TempDir dir;
  assets_test::copyFixture("atlas_f2.png", dir, "broken.png");
  assets_test::writeFile(dir.file("broken.plist"), R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0">
<dict>
  <key>frames</key>
  <dict>
    <key>good.png</key>
    <dict><key>frame</key><string>{{1,2},{3,4}}</string><key>offset</key><string>{0,0}</string>
      <key>rotated</key><false/><key>sourceSize</key><string>{3,4}</string></dict>
    <key>short.png</key>
    <dict><key>frame</key><string>{{1,2},{3}}</string></dict>
    <key>words.png</key>
    <dict><key>frame</key><string>left top</string></dict>
    <key>number.png</key>
    <dict><key>frame</key><integer>5</integer></dict>
    <key>outside.png</key>
    <dict><key>frame</key><string>{{120,60},{16,16}}</string></dict>
    <key>rotated_fits.png</key>
    <dict><key>frame</key><string>{{100,0},{60,20}}</string><key>rotated</key><true/></dict>
    <key>rotated_outside.png</key>
    <dict><key>frame</key><string>{{0,0},{70,20}}</string><key>rotated</key><true/></dict>
    <key>list.png</key>
    <array/>
  </dict>
  <key>metadata</key>
  <dict><key>format</key><integer>2</integer><key>textureFileName</key><string>broken.png</string></dict>
</dict>
</plist>)");
  LogCapture log;
  assets_test::FolderPack pack(dir.path());
  cb::AssetStore& store = pack.store;
  cb::core::StbImageDecoder loader;
  cb::NullRenderer renderer;
  cb::TextureCache textures(store, loader, renderer);
  cb::SpriteFrameCache frames(store, textures);
  frames.addSpriteFramesWithFile("broken.plist");

  // A rotated frame takes h x w pixels of the atlas: 20 x 60 fits where 60 x 20 would not. A
  // frame outside its page keeps its box, on a page of no pixels: it draws the placeholder.
  EXPECT_EQ(frames.frameCount(), 4u);
  ASSERT_TRUE(frames.getSpriteFrameByName("rotated_fits.png"));
  ASSERT_TRUE(frames.getSpriteFrameByName("good.png"));
  EXPECT_EQ(frames.getSpriteFrameByName("good.png")->rect, Rect(1, 2, 3, 4));
  const cb::TexturePtr page = frames.getSpriteFrameByName("good.png")->texture;
  EXPECT_EQ(frames.getSpriteFrameByName("rotated_fits.png")->texture, page);
  for (const char* name : {"outside.png", "rotated_outside.png"}) {
    const cb::SpriteFramePtr f = frames.getSpriteFrameByName(name);
    ASSERT_TRUE(f) << name;
    EXPECT_NE(f->texture, page) << name;
    EXPECT_EQ(f->texture->drawId(), 0u) << name;
  }
  EXPECT_EQ(frames.getSpriteFrameByName("outside.png")->originalSize, Size(16, 16));
  // The atlas is one broken file: one line naming it with its first fault, counted once, and
  // its skipped frames are accounted for by that report (a sprite asking for one adds nothing).
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0].rfind("broken.plist: frames/list.png: ", 0), 0u) << log.lines()[0];
  EXPECT_NE(log.lines()[0].find("(and 5 more faults)"), std::string::npos) << log.lines()[0];
  EXPECT_EQ(store.brokenCount(), 1u);
  EXPECT_EQ(store.unusableCount(), 1u);
  for (const char* name : {"short.png", "words.png", "number.png", "list.png"}) {
    EXPECT_TRUE(frames.isKnownUnusable(name)) << name;
  }
  EXPECT_FALSE(frames.isKnownUnusable("outside.png"));
  EXPECT_FALSE(frames.isKnownUnusable("good.png"));
  EXPECT_FALSE(frames.isKnownUnusable("never_listed.png"));
}

// A frame of no size shows nothing and would divide by zero where it is scaled: it is a fault of
// the atlas like any other.
TEST(AtlasFaults, AFrameOfZeroSizeIsAFaultOfItsAtlas) {
  // One zero side is enough to reject a frame: flat.png has a width of 16 but no height, thin.png
  // a height of 8 but no width. The 1 x 1 frame is the smallest whole size and stays.
  const std::string text = R"(<plist version="1.0"><dict><key>frames</key><dict>
      <key>flat.png</key><dict><key>frame</key><string>{{0,0},{16,0}}</string></dict>
      <key>thin.png</key><dict><key>frame</key><string>{{0,0},{0,8}}</string></dict>
      <key>fine.png</key><dict><key>frame</key><string>{{0,0},{1,1}}</string></dict>
      </dict><key>metadata</key><dict><key>format</key><integer>2</integer></dict></dict></plist>)";
  // The name passed here reads no file; it is what the error texts start with.
  const cb::Value root = cb::parsePlistBytes(text.data(), text.size(), "zero.plist");
  const cb::AtlasData data = cb::parseAtlas(root);
  ASSERT_EQ(data.frames.size(), 1u);
  EXPECT_EQ(data.frames[0].name, "fine.png");
  // The rejected names are kept as well as the error texts, so a caller can tell which frames were
  // dropped.
  EXPECT_EQ(data.badFrames, (std::vector<std::string>{"flat.png", "thin.png"}));
  ASSERT_EQ(data.errors.size(), 2u);
  EXPECT_EQ(data.errors[0], "zero.plist: frames/flat.png: a frame of zero size");
}

// The frames of a missing page (or one whose name is refused) keep the boxes the atlas gives them,
// on a stand-in page without pixels: they draw the placeholder, and the page is counted once.
TEST(AtlasFaults, AMissingOrUnsafeTextureKeepsTheFramesBoxes) {
  TempDir dir;
  const char* kAtlas = R"(<plist version="1.0"><dict>
  <key>frames</key><dict><key>a.png</key><dict><key>frame</key><string>{{0,0},{30,20}}</string>
  <key>offset</key><string>{1,0}</string><key>sourceSize</key><string>{34,24}</string></dict></dict>
  <key>metadata</key><dict><key>format</key><integer>2</integer>
  <key>realTextureFileName</key><string>%s</string></dict></dict></plist>)";
  char buf[1024];
  std::snprintf(buf, sizeof buf, kAtlas, "gone.png");
  assets_test::writeFile(dir.file("gone.plist"), buf);
  std::snprintf(buf, sizeof buf, kAtlas, "../../etc/x.png");
  assets_test::writeFile(dir.file("sneaky.plist"), buf);

  LogCapture log;
  assets_test::FolderPack pack(dir.path());
  cb::AssetStore& store = pack.store;
  cb::core::StbImageDecoder loader;
  cb::NullRenderer renderer;
  cb::TextureCache textures(store, loader, renderer);
  cb::SpriteFrameCache frames(store, textures);
  frames.addSpriteFramesWithFile("gone.plist");
  const cb::SpriteFramePtr gone = frames.getSpriteFrameByName("a.png");
  frames.addSpriteFramesWithFile("sneaky.plist");
  EXPECT_EQ(store.missingNames(), (std::vector<std::string>{"gone.png", "../../etc/x.png"}));
  EXPECT_EQ(store.refusedCount(), 1u);
  EXPECT_EQ(frames.atlasFilesRead(), 2u);
  ASSERT_TRUE(gone);
  EXPECT_EQ(gone->originalSize, Size(34, 24));
  EXPECT_EQ(gone->rect, Rect(0, 0, 30, 20));
  EXPECT_EQ(gone->texture->name, "gone.png");
  EXPECT_EQ(gone->texture->drawId(), 0u);
  ASSERT_TRUE(frames.getSpriteFrameByName("a.png"));
  EXPECT_EQ(frames.getSpriteFrameByName("a.png")->texture->name, "../../etc/x.png");
  // The page's line accounts for its frames: nothing more is counted.
  EXPECT_FALSE(frames.isKnownUnusable("a.png"));
  EXPECT_EQ(store.unusableCount(), 2u);
  EXPECT_EQ(textures.liveCount(), 0u);  // the stand-ins hold no texture memory
}

TEST(AtlasNumbers, TheStringForms) {
  // count is how many numbers the caller wants, and the text must hold exactly that many:
  // "{1,2,3}" and "{1}" both fail for 2. The values in n matter only where ok is true.
  struct Case {
    const char* text;
    size_t count;
    bool ok;
    float n[4];
  };
  // The accepted forms cover nested and flat braces, spaces, signs, a leading dot and exponents in
  // either case. 1e99 is well formed but beyond the range of a float, so it is refused.
  const Case cases[] = {
      {"{{252, 1},{251, 181}}", 4, true, {252, 1, 251, 181}},
      {"{{0,0},{16,16}}", 4, true, {0, 0, 16, 16}},
      {"{0.5,-37.5}", 2, true, {0.5f, -37.5f}},
      {"{ -1 , +2 }", 2, true, {-1, 2}},
      {"{.5,1e2}", 2, true, {0.5f, 100}},
      {"{1.5E-1,3}", 2, true, {0.15f, 3}},
      {"{1,2,3}", 2, false, {}},
      {"{1}", 2, false, {}},
      {"{}", 2, false, {}},
      {"{a,b}", 2, false, {}},
      {"", 2, false, {}},
      {"{1e99,1}", 2, false, {}},
  };
  for (const Case& c : cases) {
    // Four slots are enough for the largest count in the table.
    float out[4] = {};
    EXPECT_EQ(cb::parseAtlasNumbers(c.text, out, c.count), c.ok) << c.text;
    // After a failure only the return value is checked; the test makes no promise about what is
    // left in out.
    if (c.ok)
      for (size_t i = 0; i < c.count; ++i) EXPECT_FLOAT_EQ(out[i], c.n[i]) << c.text << " #" << i;
  }
}

TEST(AtlasParse, WorksOnValuesWithoutTheDisk) {
  const std::string xml = assets_test::readFile(assets_test::fixtures() + "/atlas_f3.plist");
  // The parser sees only bytes and a name, so the atlas can be checked with no store, texture or
  // renderer.
  const cb::AtlasData data =
      cb::parseAtlas(cb::parsePlistBytes(xml.data(), xml.size(), "atlas_f3.plist"));
  EXPECT_EQ(data.format, 3);
  EXPECT_EQ(data.textureFile, "atlas_f3.png");
  EXPECT_EQ(data.size, Size(64, 64));
  EXPECT_FALSE(data.premultipliedAlpha);
  // Two here against four in the frame cache for the same file: aliases are not frames of their
  // own in the parsed data.
  EXPECT_EQ(data.frames.size(), 2u);
  EXPECT_TRUE(data.errors.empty());

  // A root that is not a dictionary gives an empty atlas with one error, so the caller still gets
  // a result it can inspect.
  const cb::AtlasData none = cb::parseAtlas(cb::Value("just a text"));
  EXPECT_TRUE(none.frames.empty());
  EXPECT_EQ(none.errors.size(), 1u);
}

TEST(AtlasSprite, ASpriteOfATrimmedFrameHasTheUntrimmedSize) {
  cb::headless::HarnessOptions options;
  options.assets = assets_test::fixtures();
  cb::headless::Harness h(options);
  // The sprite factories below take only a frame name, so the harness must be up and the atlas
  // loaded before they are called.
  h.engine().frames().addSpriteFramesWithFile("atlas_f2.plist");
  auto* scene = cb::Scene::create();
  h.runScene(scene);
  auto* trimmed = cb::Sprite::createWithSpriteFrameName("trimmed.png");
  auto* rotated = cb::Sprite::createWithSpriteFrameName("rotated.png");
  scene->addChild(trimmed);
  scene->addChild(rotated);
  // The size comes from the untrimmed picture, 32 x 32, not from the 28 x 26 left after trimming.
  // The rotated sprite likewise reports its upright 61 x 31.
  EXPECT_EQ(trimmed->getContentSize(), Size(32, 32));
  EXPECT_EQ(rotated->getContentSize(), Size(61, 31));
  EXPECT_EQ(h.engine().assets().missingCount(), 0u);
}

}  // namespace
