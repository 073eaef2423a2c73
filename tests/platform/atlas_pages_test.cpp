// Atlas pages: adding an atlas makes its frames known at once, checks its page's file and knows
// its size, but decodes the pixels only when a frame of it is first drawn (once). A page whose
// file is damaged is reported when the atlas is added, as before. Once decoded, a frame whose
// every pixel is at full alpha is known to be opaque, and a sprite of it at full opacity is drawn
// without blending.

#include <gtest/gtest.h>

#include <atomic>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/memory_asset_source.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/null_backends.h"
#include "platform/core/png_writer.h"
#include "platform/core/stb_image_decoder.h"
#include "tests/engine/assets_test_support.h"

namespace {

// The real decoder, counting its decodes (from any thread: a scene's are decoded side by side).
class CountingDecoder : public cb::core::StbImageDecoder {
 public:
  bool decode(const unsigned char* data, size_t size, cb::Image& out, std::string& error) override {
    ++decodes;
    return StbImageDecoder::decode(data, size, out, error);
  }
  std::atomic<int> decodes = 0;
};

// A 64 x 32 page: the left half opaque red, the right half a half-transparent disc.
std::vector<unsigned char> pagePng() {
  cb::Image image;
  image.width = 64;
  image.height = 32;
  image.pixels.assign(image.expectedBytes(), 0);
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 64; ++x) {
      uint8_t* p = &image.pixels[(size_t(y) * 64 + size_t(x)) * 4];
      p[0] = 255;
      p[3] = x < 32 ? 255 : ((x - 48) * (x - 48) + (y - 16) * (y - 16) < 200 ? 128 : 0);
    }
  }
  std::vector<unsigned char> png;
  std::string error;
  EXPECT_TRUE(cb::core::encodePng(image, png, error)) << error;
  return png;
}

std::vector<unsigned char> tinyPng() {
  cb::Image image;
  image.width = image.height = 2;
  image.pixels.assign(image.expectedBytes(), 255);
  std::vector<unsigned char> png;
  std::string error;
  EXPECT_TRUE(cb::core::encodePng(image, png, error)) << error;
  return png;
}

std::string atlasPlist() {
  auto frame = [](const char* name, int x) {
    return std::string("<key>") + name + "</key><dict><key>frame</key><string>{{" +
           std::to_string(x) + ",0},{32,32}}</string><key>offset</key><string>{0,0}</string>" +
           "<key>rotated</key><false/><key>sourceSize</key><string>{32,32}</string></dict>";
  };
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\"><dict>"
         "<key>frames</key><dict>" +
         frame("Solid.png", 0) + frame("Disc.png", 32) +
         "</dict><key>metadata</key><dict><key>format</key><integer>2</integer>"
         "<key>textureFileName</key><string>Page.png</string></dict></dict></plist>";
}

struct Pack {
  cb::MemoryAssetSource source;
  cb::AssetStore store{source};
  CountingDecoder decoder;
  cb::NullRenderer renderer;
  cb::TextureCache textures{store, decoder, renderer};
  cb::SpriteFrameCache frames{store, textures};
};

}  // namespace

TEST(AtlasPages, AreSizedWhenAddedAndDecodedOnceAtTheirFirstDraw) {
  Pack pack;
  pack.source.add("Page.plist", atlasPlist());
  pack.source.add("Page.png", pagePng());
  pack.frames.addSpriteFramesWithFile("Page.plist");

  cb::SpriteFramePtr solid = pack.frames.getSpriteFrameByName("Solid.png");
  cb::SpriteFramePtr disc = pack.frames.getSpriteFrameByName("Disc.png");
  ASSERT_TRUE(solid && disc);
  EXPECT_EQ(solid->texture->width, 64);
  EXPECT_EQ(solid->texture->height, 32);
  EXPECT_EQ(pack.decoder.decodes, 0);
  EXPECT_TRUE(solid->texture->waiting());
  EXPECT_EQ(pack.textures.pagesAdded(), 1u);
  EXPECT_EQ(pack.textures.pagesUploaded(), 0u);
  EXPECT_EQ(pack.textures.memoryBytes(), 0u);
  EXPECT_FALSE(solid->isOpaque());  // not known yet

  const cb::TextureId id = solid->texture->drawId();
  EXPECT_NE(id, 0u);
  EXPECT_EQ(disc->texture->drawId(), id);
  EXPECT_EQ(pack.decoder.decodes, 1);
  EXPECT_EQ(pack.textures.pagesUploaded(), 1u);
  EXPECT_EQ(pack.textures.memoryBytes(), 64u * 32u * 4u);
  EXPECT_TRUE(solid->isOpaque());
  EXPECT_FALSE(disc->isOpaque());

  // Drawn at full opacity with the normal blend, the opaque frame's quad goes without blending;
  // faded, it is blended like any other.
  cb::DrawList list;
  cb::Vertex v[4];
  for (cb::Vertex& p : v) p.color = cb::Color4B(255, 255, 255, 255);
  list.addQuad(id, cb::BlendFunc::normal(), v, "Solid.png", nullptr, solid->isOpaque());
  list.addQuad(id, cb::BlendFunc::normal(), v, "Disc.png", nullptr, disc->isOpaque());
  for (cb::Vertex& p : v) p.color.a = 200;
  list.addQuad(id, cb::BlendFunc::normal(), v, "Solid.png", nullptr, solid->isOpaque());
  ASSERT_EQ(list.commands().size(), 3u);
  EXPECT_TRUE(list.commands()[0].opaque);
  EXPECT_FALSE(list.commands()[1].opaque);
  EXPECT_FALSE(list.commands()[2].opaque);
}

TEST(AtlasPages, ADamagedPageIsReportedWhenItsAtlasIsAdded) {
  struct Case {
    const char* what;
    size_t at;  // the byte that is changed (or where the file is cut), from the end
    bool cut;
  } cases[] = {
      {"a byte of the pixels changed", 30, false},
      {"cut short", 30, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Pack pack;
    std::vector<unsigned char> png = pagePng();
    if (c.cut)
      png.resize(png.size() - c.at);
    else
      png[png.size() - c.at] ^= 0x40;
    pack.source.add("Page.plist", atlasPlist());
    pack.source.add("Page.png", png);
    pack.frames.addSpriteFramesWithFile("Page.plist");
    EXPECT_EQ(pack.store.brokenCount(), 1u);
    // Its frames keep their boxes on a stand-in page without pixels (drawn as the placeholder).
    const cb::SpriteFramePtr frame = pack.frames.getSpriteFrameByName("Solid.png");
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->texture->drawId(), 0u);
    EXPECT_EQ(pack.decoder.decodes, 0);
  }
}

// After a lost GL context nothing keeps the pack's pixels: a page and a picture drawn before are
// decoded again from the pack at their next draw (under new ids), a page never drawn stays
// waiting; a picture made from pixels (a label's) is made again from the copy the cache kept.
TEST(AtlasPages, AfterLostPixelsThePackIsDecodedAgainAndTheRestComesFromItsCopy) {
  Pack pack;
  pack.source.add("Page.plist", atlasPlist());
  pack.source.add("Page.png", pagePng());
  pack.source.add("Picture.png", pagePng());
  pack.source.add("Other.plist", std::string(atlasPlist()).replace(
                                     atlasPlist().find("Page.png"), 8, "Else.png"));
  pack.source.add("Else.png", pagePng());
  pack.textures.setKeepPixelsWithoutFile(true);
  pack.frames.addSpriteFramesWithFile("Page.plist");
  cb::TexturePtr page = pack.frames.getSpriteFrameByName("Solid.png")->texture;
  cb::TexturePtr picture = pack.textures.addImage("Picture.png");
  cb::Image pixels;
  pixels.width = pixels.height = 2;
  pixels.pixels.assign(pixels.expectedBytes(), 200);
  cb::TexturePtr label = pack.textures.addImage(pixels, std::string());
  const cb::TextureId before[] = {page->drawId(), picture->id, label->id};
  pack.frames.addSpriteFramesWithFile("Other.plist");  // its page is never drawn
  ASSERT_EQ(pack.decoder.decodes, 2);
  EXPECT_TRUE(picture->keptPixels.pixels.empty());  // the pack's pictures keep no copy
  EXPECT_EQ(label->keptPixels.pixels, pixels.pixels);

  assets_test::LogCapture log;
  pack.textures.pixelsLost();
  EXPECT_EQ(log.countContaining("2 pictures of the pack are decoded again at their next draw, 1 "
                                "made again from their kept pixels"),
            1u);
  EXPECT_TRUE(page->waiting() && picture->waiting());
  EXPECT_EQ(pack.textures.memoryBytes(), 2u * 2u * 4u);
  EXPECT_EQ(pack.textures.pagesUploaded(), 0u);
  EXPECT_NE(label->id, before[2]);
  EXPECT_NE(page->drawId(), before[0]);
  EXPECT_NE(picture->drawId(), before[1]);
  EXPECT_EQ(pack.decoder.decodes, 4);
  EXPECT_EQ(pack.textures.pagesUploaded(), 1u);
  EXPECT_EQ(pack.textures.memoryBytes(), 2u * 64u * 32u * 4u + 2u * 2u * 4u);
}

// In the window a scene's first frame is first looked through: every picture it shows that still
// waits (pages, and picture files, which wait there too) is decoded then, side by side, and
// uploaded in the order the frame asks for them. A picture the frame does not show keeps
// waiting; one whose file no longer decodes to the size it had is reported once and draws the
// placeholder; the next frame finds nothing left to decode.
TEST(AtlasPages, AScenesWaitingPicturesAreDecodedTogetherAtItsFirstFrame) {
  Pack pack;
  pack.source.add("Page.plist", atlasPlist());
  for (const char* name : {"Page.png", "Picture.png", "Unshown.png", "Changed.png"})
    pack.source.add(name, pagePng());
  pack.textures.setDecodeFilesAtFirstDraw(true);
  pack.frames.addSpriteFramesWithFile("Page.plist");
  cb::TexturePtr page = pack.frames.getSpriteFrameByName("Solid.png")->texture;
  cb::TexturePtr picture = pack.textures.addImage("Picture.png");
  cb::TexturePtr unshown = pack.textures.addImage("Unshown.png");
  cb::TexturePtr changed = pack.textures.addImage("Changed.png");
  ASSERT_TRUE(page && picture && unshown && changed);
  EXPECT_TRUE(picture->waiting() && changed->waiting());
  EXPECT_EQ(picture->width, 64);
  EXPECT_EQ(pack.decoder.decodes, 0);
  pack.source.add("Changed.png", tinyPng());

  assets_test::LogCapture log;
  const auto frame = [&](cb::DrawList&) {
    for (const cb::TexturePtr& t : {picture, changed, page, picture}) t->drawId();
  };
  pack.textures.decodeWaiting(frame);
  EXPECT_EQ(pack.decoder.decodes, 3);
  EXPECT_FALSE(page->waiting() || picture->waiting() || changed->waiting());
  EXPECT_TRUE(unshown->waiting());
  EXPECT_NE(picture->id, 0u);
  EXPECT_LT(picture->id, page->id);
  EXPECT_EQ(changed->id, 0u);
  EXPECT_EQ(log.countContaining("Changed.png: the picture changed its size since it was loaded"),
            1u);
  EXPECT_EQ(pack.textures.pagesUploaded(), 1u);
  EXPECT_EQ(pack.textures.memoryBytes(), 2u * 64u * 32u * 4u);

  const cb::TextureId ids[] = {picture->id, page->id};
  pack.textures.decodeWaiting(frame);
  cb::DrawList list;
  frame(list);
  EXPECT_EQ(pack.decoder.decodes, 3);
  EXPECT_EQ(picture->id, ids[0]);
  EXPECT_EQ(page->id, ids[1]);
  EXPECT_EQ(log.countContaining("Changed.png"), 1u);
}

namespace {

// A pack arriving in parts, as in a browser's first visit: the names of `pending` are on their
// way (not there yet), and a scene is ready once none is.
class PartsSource : public cb::MemoryAssetSource {
 public:
  bool pending(const std::string& name) const override { return onTheWay.count(name) > 0; }
  bool readyFor(const std::string&) const override { return onTheWay.empty(); }
  std::set<std::string> onTheWay;
};

}  // namespace

// An atlas whose part is still on its way is neither read nor counted: the frame cache adds it at
// a later call, once it is there (every scene adds the atlases before it makes a sprite). Any
// other asset asked for early is said once and left out, not counted as missing either.
TEST(AtlasPages, AnAtlasOfAPartOnItsWayIsAddedOnceItArrives) {
  PartsSource source;
  cb::AssetStore store{source};
  CountingDecoder decoder;
  cb::NullRenderer renderer;
  cb::TextureCache textures{store, decoder, renderer};
  cb::SpriteFrameCache frames{store, textures};
  source.onTheWay = {"Page.plist", "Page.png", "Late.png"};
  assets_test::LogCapture log;
  frames.addSpriteFramesWithFile("Page.plist");
  EXPECT_EQ(frames.getSpriteFrameByName("Solid.png"), nullptr);
  EXPECT_EQ(textures.addImage("Late.png"), nullptr);
  EXPECT_EQ(textures.addImage("Late.png"), nullptr);
  EXPECT_EQ(source.readCount(), 0u);
  EXPECT_EQ(store.unusableCount(), 0u);
  EXPECT_EQ(log.countContaining("Late.png: asked for before its part of the pack arrived"), 1u);
  EXPECT_FALSE(store.readyFor("Main_Level"));

  // Its plist came, its page not yet: still waiting, nothing counted.
  source.add("Page.plist", atlasPlist());
  source.onTheWay.erase("Page.plist");
  frames.addSpriteFramesWithFile("Page.plist");
  EXPECT_EQ(frames.getSpriteFrameByName("Solid.png"), nullptr);
  EXPECT_EQ(frames.atlasFilesRead(), 0u);

  source.add("Page.png", pagePng());
  source.onTheWay.clear();
  EXPECT_TRUE(store.readyFor("Main_Level"));
  frames.addSpriteFramesWithFile("Page.plist");
  ASSERT_NE(frames.getSpriteFrameByName("Solid.png"), nullptr);
  EXPECT_EQ(frames.atlasFilesRead(), 1u);
  EXPECT_EQ(store.unusableCount(), 0u);
}
