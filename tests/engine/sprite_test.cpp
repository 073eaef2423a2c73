// Sprites: the quad they draw (trimmed and rotated atlas frames, flips), their content size,
// their colour, and what happens when the picture is missing.

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/runtime/engine.h"
#include "engine/scene/picture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "platform/headless/harness.h"
#include "platform/headless/recording_renderer.h"
#include "tests/engine/harness_png.h"
#include "tests/engine/node_probe.h"

namespace cb {
namespace {

using headless::Harness;

// The atlas texture the frames below live in.
constexpr int kAtlasW = 256, kAtlasH = 128;

// Window y grows upward while texture v grows downward, so the bottom corners of an upright frame
// carry the larger v: a rect at y 20 with height 30 has v 50 at the bottom and 20 at the top.
struct Corner {
  float x, y, u, v;  // window pixels; texture pixels (top-left origin)
};

// Runs a scene in the headless harness with one 256x128 texture. Tests register frames on it with
// frame(), step the harness, then read the recorded quads back through corners(). The image gets a
// size but no pixels, as the tests look at geometry and colours rather than at texels.
class SpriteDraw : public ::testing::Test {
 protected:
  SpriteDraw() {
    scene = Scene::create();
    h.runScene(scene);
    Image img;
    img.width = kAtlasW;
    img.height = kAtlasH;
    atlas = h.engine().textures().addImage(img, "atlas.png");
  }

  // Puts the frame into the engine's cache under its name, which is how createWithSpriteFrameName
  // and setSpriteFrame find it. The rect holds the upright width and height even for a rotated
  // frame: {100, 10, 55, 31} then covers 31 x 55 texels of the atlas.
  SpriteFramePtr frame(const std::string& name, Rect rect, bool rotated, Vec2 offset,
                       Size original) {
    auto f = std::make_shared<SpriteFrame>();
    f->name = name;
    f->texture = atlas;
    f->rect = rect;
    f->rotated = rotated;
    f->offset = offset;
    f->originalSize = original;
    h.engine().frames().addSpriteFrame(f);
    return f;
  }

  // The four corners (bottom-left, bottom-right, top-left, top-right) of the quad drawn with
  // `label` in the last frame.
  std::vector<Corner> corners(const std::string& label) {
    // Stays empty when no quad carries the label, and the size check in expectCorners then reports
    // it.
    std::vector<Corner> out;
    const auto& r = h.renderer();
    for (const DrawCommand& c : r.lastCommands()) {
      if (c.type != DrawCmd::Quads || c.label != label) continue;
      // A quad is four vertices in a row from the command's first one, so this reads the first
      // quad of the command.
      for (uint32_t i = c.first; i < c.first + 4; ++i) {
        const Vertex& v = r.lastVertices()[i];
        // Texture coordinates are stored as fractions of the texture. Multiplying by the atlas
        // size gives pixels (50 / 256 becomes 50 again), which is right just for frames of this
        // atlas.
        out.push_back({v.x, v.y, v.u * kAtlasW, v.v * kAtlasH});
      }
      break;
    }
    return out;
  }

  void expectCorners(const std::vector<Corner>& got, const std::vector<Corner>& want,
                     const char* what) {
    // A failed ASSERT leaves this helper but not the test that called it. It has to come before
    // the loop, which indexes both lists by the size of the first.
    ASSERT_EQ(got.size(), want.size()) << what;
    const char* names[] = {"bottom-left", "bottom-right", "top-left", "top-right"};
    for (size_t i = 0; i < got.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 1e-3) << what << " " << names[i] << " x";
      EXPECT_NEAR(got[i].y, want[i].y, 1e-3) << what << " " << names[i] << " y";
      EXPECT_NEAR(got[i].u, want[i].u, 1e-3) << what << " " << names[i] << " u";
      EXPECT_NEAR(got[i].v, want[i].v, 1e-3) << what << " " << names[i] << " v";
    }
  }

  // Members are destroyed in reverse order, so the atlas reference is dropped while the harness
  // and its engine still exist.
  Harness h;
  Scene* scene;
  TexturePtr atlas;
};

// The offset runs from the centre of the untrimmed box to the centre of the trimmed picture, with
// y up. For the trimmed case that is 16 + 2 - 14 = 4 across and 16 - 2 - 13 = 1 up, hence the
// corner at (104, 101).
struct FrameCase {
  const char* what;
  Rect rect;
  bool rotated;
  Vec2 offset;
  Size original;
  bool flipX;
  // With the sprite's bottom-left corner at (100, 100) of the window:
  std::vector<Corner> corners;
};

// In the rotated rows the bottom-left corner samples the region's top-left texel (100, 10). Going
// right in the window raises v and going up raises u, so a flip in x swaps the v values of left
// and right and leaves u alone.
TEST_F(SpriteDraw, QuadCoversTheTrimmedPictureInsideTheUntrimmedBox) {
  const FrameCase cases[] = {
      {"whole frame",
       {10, 20, 40, 30},
       false,
       {0, 0},
       {40, 30},
       false,
       {{100, 100, 10, 50}, {140, 100, 50, 50}, {100, 130, 10, 20}, {140, 130, 50, 20}}},
      // 28x26 trimmed from 32x32 with offset (2,-2): the picture's box is (4,1)-(32,27).
      {"trimmed",
       {60, 0, 28, 26},
       false,
       {2, -2},
       {32, 32},
       false,
       {{104, 101, 60, 26}, {132, 101, 88, 26}, {104, 127, 60, 0}, {132, 127, 88, 0}}},
      // 55x31 stored turned a quarter clockwise at (100,10): the atlas region is 31 x 55.
      {"rotated",
       {100, 10, 55, 31},
       true,
       {-1, 0},
       {61, 31},
       false,
       {{102, 100, 100, 10}, {157, 100, 100, 65}, {102, 131, 131, 10}, {157, 131, 131, 65}}},
      {"whole frame flipped",
       {10, 20, 40, 30},
       false,
       {0, 0},
       {40, 30},
       true,
       {{100, 100, 50, 50}, {140, 100, 10, 50}, {100, 130, 50, 20}, {140, 130, 10, 20}}},
      // Flipped, the trimmed picture moves to the mirrored place in its box: (0,1)-(28,27).
      {"trimmed flipped",
       {60, 0, 28, 26},
       false,
       {2, -2},
       {32, 32},
       true,
       {{100, 101, 88, 26}, {128, 101, 60, 26}, {100, 127, 88, 0}, {128, 127, 60, 0}}},
      {"rotated flipped",
       {100, 10, 55, 31},
       true,
       {-1, 0},
       {61, 31},
       true,
       {{104, 100, 100, 65}, {159, 100, 100, 10}, {104, 131, 131, 65}, {159, 131, 131, 10}}},
  };
  int n = 0;
  for (const auto& c : cases) {
    std::string name = "frame" + std::to_string(n++) + ".png";
    frame(name, c.rect, c.rotated, c.offset, c.original);
    Sprite* s = Sprite::createWithSpriteFrameName(name);
    // With the anchor at the corner, the position is the bottom-left of the untrimmed box, so the
    // table can hold absolute window pixels.
    s->setAnchorPoint({0, 0});
    s->setPosition(100, 100);
    s->setFlippedX(c.flipX);
    scene->addChild(s);
    // The content size is the untrimmed one: 32x32 for the trimmed frame although 28x26 is drawn.
    EXPECT_EQ(s->getContentSize(), c.original) << c.what;
    EXPECT_EQ(s->getPictureName(), name);
    h.step();
    expectCorners(corners(name), c.corners, c.what);
    s->removeFromParent();
  }
}

// The box is 40 wide and centred on 200, so it starts at 180. The picture's centre lies 4 right of
// the box's centre and 4 left of it once flipped, which moves its left edge from 194 to 186.
TEST_F(SpriteDraw, FlipMirrorsThePictureButNotTheChildrenOrTheBox) {
  frame("shoe.png", {0, 0, 20, 10}, false, {4, 0}, {40, 10});
  Sprite* s = Sprite::createWithSpriteFrameName("shoe.png");
  s->setPosition(200, 200);
  Sprite* lace = testing::picture("lace", 4, 4);
  // Off centre on purpose: if the flip reached the children, this one would move from x 215 to x
  // 185.
  lace->setPosition(35, 5);  // near the right end of the box
  s->addChild(lace);
  scene->addChild(s);
  Rect boxBefore = Harness::worldBox(s);
  Rect laceBefore = Harness::worldBox(lace);
  h.step();
  Rect picture = h.drawnNamed("shoe.png")[0].rect;
  EXPECT_FLOAT_EQ(picture.getMinX(), 194);  // 10 + 4 right of the box's left edge at 180

  s->setFlippedX(true);
  h.step();
  Rect flipped = h.drawnNamed("shoe.png")[0].rect;
  EXPECT_FLOAT_EQ(flipped.getMinX(), 186);
  EXPECT_EQ(Harness::worldBox(s), boxBefore);
  EXPECT_EQ(Harness::worldBox(lace), laceBefore);
  EXPECT_EQ(h.drawnNamed("lace")[0].rect, laceBefore);
}

TEST_F(SpriteDraw, NegativeScaleTurnsThePictureWithItsChildren) {
  frame("arm.png", {0, 0, 20, 10}, false, {0, 0}, {20, 10});
  Sprite* s = Sprite::createWithSpriteFrameName("arm.png");
  s->setPosition(100, 100);
  Sprite* hand = testing::picture("hand", 2, 2);
  hand->setPosition(20, 10);  // the top-right corner
  s->addChild(hand);
  // Scales both axes about the anchor at the centre. The hand's point (20, 10) lies (10, 5) from
  // the centre and lands at (-10, -5), which is (90, 95) in the window. Its 2x2 box therefore
  // starts at (89, 94).
  s->setScale(-1);
  scene->addChild(s);
  h.step();
  EXPECT_EQ(h.drawnNamed("arm.png")[0].rect, Rect(90, 95, 20, 10));
  // Half a turn about the centre puts the top-right corner at the bottom left.
  EXPECT_EQ(h.drawnNamed("hand")[0].rect, Rect(89, 94, 2, 2));
}

TEST_F(SpriteDraw, ColourAndOpacityAreTheVertexColour) {
  frame("cloth.png", {0, 0, 8, 8}, false, {0, 0}, {8, 8});
  Sprite* s = Sprite::createWithSpriteFrameName("cloth.png");
  s->setColor({10, 20, 30});
  s->setOpacity(128);
  scene->addChild(s);
  h.step();
  ASSERT_EQ(h.drawnNamed("cloth.png").size(), 1u);
  // The colour channels are not multiplied by the opacity. At 128 a premultiplied colour would be
  // about (5, 10, 15).
  EXPECT_EQ(h.drawnNamed("cloth.png")[0].color, Color4B(10, 20, 30, 128));
  for (const DrawCommand& c : h.renderer().lastCommands()) {
    if (c.label == "cloth.png") EXPECT_EQ(c.texture, atlas->id);
  }
}

TEST_F(SpriteDraw, ChangingTheFrameTakesTheNewPicturesSize) {
  frame("small.png", {0, 0, 8, 8}, false, {0, 0}, {8, 8});
  frame("big.png", {0, 0, 30, 20}, false, {1, 1}, {40, 24});
  Sprite* s = Sprite::createWithSpriteFrameName("small.png");
  s->setSpriteFrame("big.png");
  // This is the original size of the new frame, not its trimmed 30x20 rect.
  EXPECT_EQ(s->getContentSize(), Size(40, 24));
  EXPECT_EQ(s->getPictureName(), "big.png");
  // A bare texture rect has no untrimmed size of its own, so the content size becomes that of the
  // rect.
  s->setTextureRect({0, 0, 16, 4});
  EXPECT_EQ(s->getContentSize(), Size(16, 4));
}

TEST_F(SpriteDraw, AMissingFrameIsCountedOnceAndDrawsNothing) {
  AssetStore& assets = h.engine().assets();
  // Taken as a baseline so that the test checks just the misses it causes itself.
  size_t before = assets.missingCount();
  Sprite* a = Sprite::createWithSpriteFrameName("Nobody_Face.png");
  Sprite* b = Sprite::createWithSpriteFrameName("Nobody_Face.png");
  // A missing frame still yields a sprite, an empty one, so callers get a node they can place and
  // add as usual.
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(a->getContentSize(), Size(0, 0));
  EXPECT_EQ(assets.missingCount(), before + 1);
  scene->addChild(a);
  scene->addChild(b);
  h.step();
  EXPECT_TRUE(h.drawn().empty());

  // Switching a good sprite to a missing frame empties it too.
  frame("good.png", {0, 0, 8, 8}, false, {0, 0}, {8, 8});
  Sprite* c = Sprite::createWithSpriteFrameName("good.png");
  scene->addChild(c);
  c->setSpriteFrame("Gone.png");
  EXPECT_EQ(c->getContentSize(), Size(0, 0));
  h.step();
  EXPECT_TRUE(h.drawn().empty());
  // Misses are counted by name: the second request for Nobody_Face.png added nothing, while
  // Gone.png is a new name and adds one.
  EXPECT_EQ(assets.missingCount(), before + 2);
}

// Sprites from picture files of the asset root.
class SpriteFile : public ::testing::Test {
 protected:
  SpriteFile() { testing::writeFile(root + "/Bg_Shop.png", testing::makePng(6, 4)); }
  test_support::TempFolder folder{"critter-sprite-"};
  std::string root = folder.text();
};

TEST_F(SpriteFile, APictureFileGivesItsTrueSizeAndDrawsUnderItsName) {
  headless::HarnessOptions o;
  o.assets = root;
  Harness h(o);
  Scene* scene = Scene::create();
  h.runScene(scene);
  Sprite* s = Sprite::create("Bg_Shop.png");
  s->setPosition(50, 50);
  scene->addChild(s);
  EXPECT_EQ(s->getContentSize(), Size(6, 4));
  h.step();
  ASSERT_EQ(h.drawnNamed("Bg_Shop.png").size(), 1u);
  EXPECT_EQ(h.drawnNamed("Bg_Shop.png")[0].rect, Rect(47, 48, 6, 4));

  // A missing picture file: counted once, and a stand-in of a button's size that draws the
  // placeholder under the picture's name.
  size_t before = h.engine().assets().missingCount();
  Sprite* missing = Sprite::create("Bg_Nowhere.png");
  ASSERT_NE(missing, nullptr);
  EXPECT_EQ(missing->getContentSize(), Size(kMissingPictureSide, kMissingPictureSide));
  EXPECT_EQ(h.engine().assets().missingCount(), before + 1);
  missing->setPosition(300, 200);
  scene->addChild(missing);
  h.step();
  const auto shown = h.drawnNamed("Bg_Nowhere.png");
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_TRUE(shown[0].placeholder);
  EXPECT_EQ(shown[0].rect, Rect(244, 144, 112, 112));
  EXPECT_FALSE(h.drawnNamed("Bg_Shop.png")[0].placeholder);
  EXPECT_EQ(h.engine().assets().missingCount(), before + 1);
}

}  // namespace
}  // namespace cb
