// Real nodes on a real Engine drawn by the GL ES 2 renderer into a hidden offscreen window, and
// checked at known pixels: what a child would see on the screen.

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/action/action.h"
#include "engine/assets/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/clipping_node.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view.h"
#include "tests/platform/gl_fixture.h"

namespace cb::testing {
namespace {

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

class RenderSceneTest : public GlFixture {
 protected:
  void SetUp() override {
    GlFixture::SetUp();
    if (HasFatalFailure()) return;
    EngineConfig config;
    config.backends.renderer = renderer_.get();
    config.backends.view = view_.get();
    config.windowSize = viewport();
    engine_ = std::make_unique<Engine>(config);
    scene_ = Scene::create();
    engine_->director().runWithScene(scene_);
  }
  void TearDown() override {
    engine_.reset();
    GlFixture::TearDown();
  }

  TexturePtr texture(const Image& image) { return engine_->textures().addImage(image, ""); }
  // A 64 x 64 sprite of the four coloured quarters.
  Sprite* quarters() {
    Sprite* s = Sprite::createWithTexture(texture(quadrantImage()));
    s->setScale(4.0f);
    return s;
  }
  Sprite* solid(Color4B c, int w = 40, int h = 40) {
    return Sprite::createWithTexture(texture(solidImage(w, h, c)));
  }
  Image step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine_->director().stepFrame(1.0f / 60.0f, true);
    Image image;
    EXPECT_TRUE(renderer_->readPixels(image));
    return image;
  }

  std::unique_ptr<Engine> engine_;
  Scene* scene_ = nullptr;
};

// Where the four quarters of a 64 x 64 picture centred at `c` show: top-left, top-right,
// bottom-left, bottom-right, 16 pixels in from the middle.
struct Quarters {
  Color4B topLeft, topRight, bottomLeft, bottomRight;
};
void expectQuarters(const Image& image, Vec2 c, const Quarters& q) {
  int x = int(c.x), y = int(c.y);
  EXPECT_TRUE(near(pixelAt(image, x - 16, y + 16), q.topLeft)) << "top left";
  EXPECT_TRUE(near(pixelAt(image, x + 16, y + 16), q.topRight)) << "top right";
  EXPECT_TRUE(near(pixelAt(image, x - 16, y - 16), q.bottomLeft)) << "bottom left";
  EXPECT_TRUE(near(pixelAt(image, x + 16, y - 16), q.bottomRight)) << "bottom right";
}

TEST_F(RenderSceneTest, SpritePositionIsWhereItsAnchorSits) {
  struct Case {
    Vec2 anchor;
    Vec2 centre;  // where the picture's middle lands for position (160, 120)
  } cases[] = {
      {{0.5f, 0.5f}, {160, 120}}, {{0, 0}, {192, 152}}, {{1, 1}, {128, 88}}, {{0, 1}, {192, 88}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "anchor " << c.anchor.x << "," << c.anchor.y);
    scene_->removeAllChildren();
    Sprite* s = quarters();
    s->setAnchorPoint(c.anchor);
    s->setPosition(160, 120);
    scene_->addChild(s);
    Image image = step();
    expectQuarters(image, c.centre, {kRed, kGreen, kBlue, kWhite});
    // Just outside the picture's box: the black window.
    EXPECT_TRUE(near(pixelAt(image, int(c.centre.x) - 36, int(c.centre.y)), kBlack));
    EXPECT_TRUE(near(pixelAt(image, int(c.centre.x), int(c.centre.y) + 36), kBlack));
  }
}

TEST_F(RenderSceneTest, RotationFlipAndNegativeScaleTurnThePicture) {
  struct Case {
    const char* what;
    std::function<void(Sprite*)> set;
    Quarters shown;
  } cases[] = {
      {"upright", [](Sprite*) {}, {kRed, kGreen, kBlue, kWhite}},
      {"rotated 90 clockwise",
       [](Sprite* s) { s->setRotation(90); },
       {kBlue, kRed, kWhite, kGreen}},
      {"rotated 180", [](Sprite* s) { s->setRotation(180); }, {kWhite, kBlue, kGreen, kRed}},
      {"flipped x", [](Sprite* s) { s->setFlippedX(true); }, {kGreen, kRed, kWhite, kBlue}},
      {"flipped y", [](Sprite* s) { s->setFlippedY(true); }, {kBlue, kWhite, kRed, kGreen}},
      {"negative uniform scale: half a turn",
       [](Sprite* s) { s->setScale(-4.0f); },
       {kWhite, kBlue, kGreen, kRed}},
      {"negative x scale mirrors",
       [](Sprite* s) { s->setScale(-4.0f, 4.0f); },
       {kGreen, kRed, kWhite, kBlue}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    scene_->removeAllChildren();
    Sprite* s = quarters();
    s->setPosition(160, 120);
    c.set(s);
    scene_->addChild(s);
    expectQuarters(step(), {160, 120}, c.shown);
  }
}

TEST_F(RenderSceneTest, OpacityIsTheNodesOwnAndNotPassedToChildren) {
  Sprite* holder = solid(kWhite);
  holder->setPosition(80, 120);
  holder->setOpacity(128);
  Sprite* child = solid(kGreen, 20, 20);
  child->setPosition(20, 20);  // the middle of the holder, in its own space
  holder->addChild(child);
  Sprite* hidden = solid(kWhite);
  hidden->setPosition(240, 120);
  hidden->setOpacity(0);  // a transparent holder ...
  Sprite* shown = solid(kRed, 20, 20);
  shown->setPosition(20, 20);  // ... with a visible child
  hidden->addChild(shown);
  scene_->addChild(holder);
  scene_->addChild(hidden);
  Image image = step();
  EXPECT_TRUE(near(pixelAt(image, 66, 106), {128, 128, 128, 255}));
  EXPECT_TRUE(near(pixelAt(image, 80, 120), kGreen));
  EXPECT_TRUE(near(pixelAt(image, 226, 106), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 240, 120), kRed));
}

TEST_F(RenderSceneTest, HigherZIsDrawnOnTopAndTiesGoByOrderOfAdding) {
  Sprite* red = solid(kRed);
  Sprite* green = solid(kGreen);
  Sprite* blue = solid(kBlue);
  red->setPosition(100, 120);
  green->setPosition(110, 120);
  blue->setPosition(120, 120);
  scene_->addChild(red, 2);
  scene_->addChild(green, 1);
  scene_->addChild(blue, 1);  // same z as green, added later: above it
  Image image = step();
  EXPECT_TRUE(near(pixelAt(image, 112, 120), kRed));
  EXPECT_TRUE(near(pixelAt(image, 125, 120), kBlue));
  scene_->reorderChild(green, 3);
  image = step();
  EXPECT_TRUE(near(pixelAt(image, 112, 120), kGreen));
  EXPECT_TRUE(near(pixelAt(image, 85, 120), kRed));
}

TEST_F(RenderSceneTest, ScrollViewShowsItsInnerAreaOnlyInsideItsViewRectangle) {
  ScrollView* scroll = ScrollView::create();
  scroll->setDirection(ScrollView::Direction::HORIZONTAL);
  scroll->setContentSize(Size(100, 60));
  scroll->setInnerContainerSize(Size(400, 60));
  scroll->setPosition(Vec2(50, 50));
  Sprite* wide = solid(kGreen, 400, 200);  // taller and wider than the view
  wide->setAnchorPoint({0, 0});
  wide->setPosition(0, -70);
  scroll->addChild(wide);
  scene_->addChild(scroll);
  Image image = step();
  EXPECT_TRUE(near(pixelAt(image, 55, 55), kGreen));
  EXPECT_TRUE(near(pixelAt(image, 145, 105), kGreen));
  EXPECT_TRUE(near(pixelAt(image, 45, 80), kBlack));    // left of the view
  EXPECT_TRUE(near(pixelAt(image, 155, 80), kBlack));   // right of it: the rest of the row
  EXPECT_TRUE(near(pixelAt(image, 100, 115), kBlack));  // above
  EXPECT_TRUE(near(pixelAt(image, 100, 45), kBlack));   // below
}

TEST_F(RenderSceneTest, ClippingNodeShowsChildrenWhereTheStencilIsOpaqueEnough) {
  // The stencil's alpha rises from 0 at its left edge to 255 at its right edge (200 px).
  Image ramp = solidImage(200, 4, kWhite);
  for (size_t i = 0; i < ramp.pixels.size(); i += 4) {
    ramp.pixels[i + 3] = uint8_t((i / 4) % 200 * 255 / 199);
  }
  Sprite* stencil = Sprite::createWithTexture(texture(ramp));
  stencil->setScale(1.0f, 25.0f);  // 200 x 100
  ClippingNode* clip = ClippingNode::create(stencil);
  clip->setAlphaThreshold(0.5f);
  clip->setPosition(160, 120);
  Sprite* content = solid(kRed, 300, 200);
  clip->addChild(content);
  scene_->addChild(clip);
  Image image = step();
  // The stencil spans x 60..260, y 70..170; alpha passes one half at x = 160.
  EXPECT_TRUE(near(pixelAt(image, 170, 120), kRed));
  EXPECT_TRUE(near(pixelAt(image, 250, 160), kRed));
  EXPECT_TRUE(near(pixelAt(image, 150, 120), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 70, 120), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 250, 180), kBlack));  // above the stencil
  EXPECT_TRUE(near(pixelAt(image, 270, 120), kBlack));  // right of it
}

TEST_F(RenderSceneTest, RenderTextureStampStaysAcrossFrames) {
  RenderTexture* board = RenderTexture::create(128, 96);
  board->setPosition(40, 40);  // its picture's bottom-left corner
  scene_->addChild(board);
  step();

  // The picture stays loaded (as pictures of the texture cache do); only the sprite goes.
  TexturePtr picture = texture(quadrantImage());
  Sprite* stamp = Sprite::createWithTexture(picture);
  stamp->setScale(4.0f);
  stamp->setPosition(64, 48);  // the middle of the board, in the board's pixels
  board->begin();
  board->drawNode(stamp);
  board->end();
  // Drawn in the next frame; the stamp sprite is never added anywhere and goes with that step.
  for (int frame = 0; frame < 3; ++frame) {
    SCOPED_TRACE(frame);
    Image image = step();
    expectQuarters(image, {40 + 64, 40 + 48}, {kRed, kGreen, kBlue, kWhite});
    EXPECT_TRUE(near(pixelAt(image, 45, 45), kBlack));  // the rest of the board is clear
  }
}

}  // namespace
}  // namespace cb::testing
