// The GL ES 2 renderer on draw lists built by hand, read back with glReadPixels.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "tests/platform/gl_fixture.h"

namespace cb::testing {
namespace {

using gles2::Gles2Renderer;

const Color4B kRed(255, 0, 0, 255), kGreen(0, 255, 0, 255), kBlue(0, 0, 255, 255),
    kWhite(255, 255, 255, 255), kBlack(0, 0, 0, 255);

class Gles2RendererTest : public GlFixture {};

TEST_F(Gles2RendererTest, EmptyFrameIsBlackAndRowsComeFromTheTop) {
  DrawList list;
  // A bar along the bottom 10 rows: in the read-back picture it is in the last rows.
  addRect(list, 0, Rect(0, 0, kWidth, 10), kRed);
  Image image = frame(list);
  ASSERT_EQ(image.width, kWidth);
  ASSERT_EQ(image.height, kHeight);
  EXPECT_TRUE(near(pixelAt(image, 5, 5), kRed));
  EXPECT_TRUE(near(pixelAt(image, 5, 100), kBlack));
  const uint8_t* lastRow = &image.pixels[size_t(kHeight - 1) * kWidth * 4];
  EXPECT_EQ(lastRow[0], 255);
  EXPECT_EQ(image.pixels[0], 0);
  EXPECT_EQ(renderer_->lastDrawCalls(), 1);
}

TEST_F(Gles2RendererTest, TextureIsUprightWithItsTopRowAtTheTop) {
  TextureId tex = renderer_->createTexture(quadrantImage());
  DrawList list;
  addRect(list, tex, Rect(100, 100, 100, 100), kWhite);
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 125, 175), kRed));    // top left
  EXPECT_TRUE(near(pixelAt(image, 175, 175), kGreen));  // top right
  EXPECT_TRUE(near(pixelAt(image, 125, 125), kBlue));   // bottom left
  EXPECT_TRUE(near(pixelAt(image, 175, 125), kWhite));  // bottom right
  EXPECT_TRUE(near(pixelAt(image, 95, 150), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 205, 150), kBlack));
}

// Straight-alpha pictures and colours come out as the usual "over" on the black window.
TEST_F(Gles2RendererTest, AlphaIsPremultipliedOnceForTexturesAndColours) {
  struct Case {
    const char* what;
    Color4B texel;
    Color4B vertex;
    BlendFunc blend;
    Color4B expected;
  } cases[] = {
      {"half-transparent texture", {255, 0, 0, 128}, kWhite, BlendFunc::normal(), {128, 0, 0, 255}},
      {"half-opaque vertex colour",
       kWhite,
       {255, 255, 255, 128},
       BlendFunc::normal(),
       {128, 128, 128, 255}},
      {"tinted", kWhite, {0, 255, 0, 255}, BlendFunc::normal(), kGreen},
      {"both halves", {0, 0, 255, 128}, {255, 255, 255, 128}, BlendFunc::normal(), {0, 0, 64, 255}},
      {"straight-alpha blend of a particle file",
       {255, 0, 0, 128},
       kWhite,
       BlendFunc{770, 771},
       {128, 0, 0, 255}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TextureId tex = renderer_->createTexture(solidImage(4, 4, c.texel));
    DrawList list;
    addRect(list, tex, Rect(50, 50, 100, 100), c.vertex, c.blend);
    Image image = frame(list);
    EXPECT_TRUE(near(pixelAt(image, 100, 100), c.expected));
    renderer_->destroyTexture(tex);
  }
}

TEST_F(Gles2RendererTest, AdditiveParticlesAddUp) {
  TextureId tex = renderer_->createTexture(solidImage(4, 4, {255, 255, 255, 255}));
  DrawList list;
  addRect(list, tex, Rect(50, 50, 100, 100), {100, 0, 0, 255}, BlendFunc::additive());
  addRect(list, tex, Rect(100, 50, 100, 100), {100, 0, 0, 255}, BlendFunc::additive());
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 75, 100), {100, 0, 0, 255}));
  EXPECT_TRUE(near(pixelAt(image, 125, 100), {200, 0, 0, 255}));
  EXPECT_EQ(Gles2Renderer::mapBlend(BlendFunc::additive()), (BlendFunc{1, 1}));
  EXPECT_EQ(Gles2Renderer::mapBlend(BlendFunc{770, 771}), BlendFunc::normal());
}

TEST_F(Gles2RendererTest, SolidTrianglesAndTheFadeQuad) {
  DrawList list;
  Vertex tri[3] = {{20, 20, 0, 0, kGreen}, {120, 20, 0, 0, kGreen}, {20, 120, 0, 0, kGreen}};
  list.addTriangles(0, BlendFunc::normal(), tri, 3, "segment", nullptr);
  // The transition's black fade at half way over everything.
  addRect(list, 0, Rect(0, 0, kWidth, kHeight), {0, 0, 0, 128});
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 40, 40), {0, 127, 0, 255}));
  EXPECT_TRUE(near(pixelAt(image, 110, 110), kBlack));  // outside the triangle
}

TEST_F(Gles2RendererTest, NestedClipsIntersectAndPopRestores) {
  DrawList list;
  list.pushClip(Rect(0, 0, 160, 240));
  list.pushClip(Rect(80, 0, 240, 120));  // together: x 80..160, y 0..120
  addRect(list, 0, Rect(0, 0, kWidth, kHeight), kRed);
  list.popClip();
  addRect(list, 0, Rect(0, 200, kWidth, 40), kGreen);  // only the left half shows
  list.popClip();
  addRect(list, 0, Rect(0, 0, kWidth, 10), kBlue);  // no clip any more
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 120, 60), kRed));
  EXPECT_TRUE(near(pixelAt(image, 40, 60), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 200, 60), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 120, 150), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 40, 220), kGreen));
  EXPECT_TRUE(near(pixelAt(image, 240, 220), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 300, 5), kBlue));
}

// A stencil picture whose alpha rises from 0 on the left to 255 on the right.
Image alphaRamp(int w) {
  Image image = solidImage(w, 1, kWhite);
  for (int x = 0; x < w; ++x) image.pixels[size_t(x) * 4 + 3] = uint8_t(x * 255 / (w - 1));
  return image;
}

TEST_F(Gles2RendererTest, MaskShowsContentOnlyWhereTheStencilAlphaIsAboveTheThreshold) {
  TextureId ramp = renderer_->createTexture(alphaRamp(256));
  struct Case {
    float threshold;
    int firstShownX;  // the content shows from about here on (the ramp spans x 0..256)
  } cases[] = {{0.5f, 128}, {0.25f, 64}, {0.0f, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    DrawList list;
    list.beginMask(c.threshold);
    addRect(list, ramp, Rect(0, 0, 256, 100), kWhite);
    list.applyMask();
    addRect(list, 0, Rect(0, 0, kWidth, kHeight), kGreen);
    list.endMask();
    Image image = frame(list);
    EXPECT_TRUE(near(pixelAt(image, c.firstShownX + 6, 50), kGreen));
    if (c.firstShownX > 6) EXPECT_TRUE(near(pixelAt(image, c.firstShownX - 6, 50), kBlack));
    EXPECT_TRUE(near(pixelAt(image, 250, 50), kGreen));
    EXPECT_TRUE(near(pixelAt(image, 250, 150), kBlack));  // above the stencil picture
    EXPECT_TRUE(near(pixelAt(image, 300, 50), kBlack));   // right of it
  }
}

TEST_F(Gles2RendererTest, ThresholdOfOneMasksWithTheWholeStencilPicture) {
  TextureId ramp = renderer_->createTexture(alphaRamp(256));
  DrawList list;
  list.beginMask(1.0f);
  addRect(list, ramp, Rect(0, 0, 256, 100), kWhite);
  list.applyMask();
  addRect(list, 0, Rect(0, 0, kWidth, kHeight), kGreen);
  list.endMask();
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 3, 50), kGreen));
  EXPECT_TRUE(near(pixelAt(image, 300, 50), kBlack));
}

TEST_F(Gles2RendererTest, NestedMasksIntersectAndASiblingMaskStartsClean) {
  DrawList list;
  list.beginMask(0.5f);
  addRect(list, 0, Rect(0, 0, 160, 240), kWhite);  // left half
  list.applyMask();
  list.beginMask(0.5f);
  addRect(list, 0, Rect(80, 0, 240, 120), kWhite);  // right part of the bottom half
  list.applyMask();
  addRect(list, 0, Rect(0, 0, kWidth, kHeight), kRed);  // only where both masks are
  list.endMask();
  addRect(list, 0, Rect(0, 200, kWidth, 40), kGreen);  // the outer mask again
  list.endMask();
  // A sibling mask after both ended: the stencil of the first does not leak into it.
  list.beginMask(0.5f);
  addRect(list, 0, Rect(200, 140, 100, 40), kWhite);
  list.applyMask();
  addRect(list, 0, Rect(0, 0, kWidth, kHeight), kBlue);
  list.endMask();
  addRect(list, 0, Rect(0, 0, kWidth, 4), kWhite);  // no mask at all
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 120, 60), kRed));
  EXPECT_TRUE(near(pixelAt(image, 40, 60), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 200, 60), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 40, 220), kGreen));
  EXPECT_TRUE(near(pixelAt(image, 240, 220), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 250, 160), kBlue));
  EXPECT_TRUE(near(pixelAt(image, 120, 160), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 300, 2), kWhite));
}

TEST_F(Gles2RendererTest, RenderTargetKeepsItsStampAcrossFramesAndShowsUpright) {
  TextureId target = renderer_->createRenderTarget(100, 80);
  TextureId tex = renderer_->createTexture(quadrantImage());
  {
    // Frame 1: stamp the quadrant picture into the target's top-right part.
    DrawList list;
    list.beginTarget(target);
    addRect(list, tex, Rect(50, 40, 50, 40), kWhite);
    list.endTarget(target);
    frame(list);
  }
  Image stored;
  ASSERT_TRUE(renderer_->readTargetPixels(target, stored));
  // readTargetPixels gives rows from the top, like every picture.
  EXPECT_TRUE(near(pixelAt(stored, 60, 70), kRed));
  EXPECT_TRUE(near(pixelAt(stored, 90, 50), kWhite));
  EXPECT_EQ(pixelAt(stored, 20, 20).a, 0);  // untouched: still transparent

  for (int f = 0; f < 2; ++f) {
    // Later frames only show the target: the stamp is still there, the right way up.
    DrawList list;
    addRect(list, target, Rect(100, 100, 100, 80), kWhite);
    Image image = frame(list);
    EXPECT_TRUE(near(pixelAt(image, 160, 170), kRed));
    EXPECT_TRUE(near(pixelAt(image, 190, 170), kGreen));
    EXPECT_TRUE(near(pixelAt(image, 160, 150), kBlue));
    EXPECT_TRUE(near(pixelAt(image, 190, 150), kWhite));
    EXPECT_TRUE(near(pixelAt(image, 120, 120), kBlack));  // transparent part of the target
  }

  // A second stamp adds to the first; a clear wipes both.
  {
    DrawList list;
    list.beginTarget(target);
    addRect(list, 0, Rect(0, 0, 20, 20), kGreen);
    list.endTarget(target);
    addRect(list, target, Rect(100, 100, 100, 80), kWhite);
    Image image = frame(list);
    EXPECT_TRUE(near(pixelAt(image, 110, 110), kGreen));
    EXPECT_TRUE(near(pixelAt(image, 160, 170), kRed));
  }
  {
    DrawList list;
    list.clearTarget(target, {0, 0, 255, 255});
    addRect(list, target, Rect(100, 100, 100, 80), kWhite);
    Image image = frame(list);
    EXPECT_TRUE(near(pixelAt(image, 110, 110), kBlue));
    EXPECT_TRUE(near(pixelAt(image, 160, 170), kBlue));
  }
}

TEST_F(Gles2RendererTest, ClipsAndMasksInsideATargetUseTheTargetsPixels) {
  TextureId target = renderer_->createRenderTarget(100, 100);
  DrawList list;
  list.pushClip(Rect(0, 0, 90, kHeight));
  list.beginTarget(target);
  list.pushClip(Rect(0, 50, 50, 50));  // the target's top-left quarter
  addRect(list, 0, Rect(0, 0, 100, 100), kRed);
  list.popClip();
  list.beginMask(0.5f);
  addRect(list, 0, Rect(50, 0, 50, 50), kWhite);  // bottom-right quarter
  list.applyMask();
  addRect(list, 0, Rect(0, 0, 100, 100), kGreen);
  list.endMask();
  list.endTarget(target);
  // The window has a clip of its own while the target is drawn: it comes back afterwards.
  addRect(list, target, Rect(0, 0, 100, 100), kWhite);
  list.popClip();
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 95, 25), kBlack));  // the window's clip
  EXPECT_TRUE(near(pixelAt(image, 25, 75), kRed));
  EXPECT_TRUE(near(pixelAt(image, 75, 75), kBlack));
  EXPECT_TRUE(near(pixelAt(image, 75, 25), kGreen));
  EXPECT_TRUE(near(pixelAt(image, 25, 25), kBlack));
}

TEST_F(Gles2RendererTest, QuadsOfOneTextureGoOutInOneDrawCall) {
  TextureId atlas = renderer_->createTexture(solidImage(64, 64, kWhite));
  TextureId other = renderer_->createTexture(solidImage(64, 64, kRed));
  auto many = [&](DrawList& list, int n, bool alternate) {
    for (int i = 0; i < n; ++i) {
      TextureId t = alternate && i % 2 ? other : atlas;
      addRect(list, t, Rect(float(i % 20) * 16, float(i / 20) * 16, 12, 12), kWhite);
    }
  };
  // Each quad over the one before: the order is the picture, so nothing merges.
  auto stacked = [&](DrawList& list, int n) {
    for (int i = 0; i < n; ++i)
      addRect(list, i % 2 ? other : atlas, Rect(float(i), float(i), 12, 12), kWhite);
  };
  struct Case {
    const char* what;
    std::function<void(DrawList&)> build;
    int drawCalls;
  } cases[] = {
      {"300 quads of one atlas", [&](DrawList& l) { many(l, 300, false); }, 1},
      {"two textures side by side, alternating", [&](DrawList& l) { many(l, 300, true); }, 2},
      {"two textures each over the last", [&](DrawList& l) { stacked(l, 300); }, 300},
      {"a clip in the middle",
       [&](DrawList& l) {
         many(l, 100, false);
         l.pushClip(Rect(0, 0, 100, 100));
         many(l, 100, false);
         l.popClip();
         many(l, 100, false);
       },
       3},
      {"another blend mode in the middle",
       [&](DrawList& l) {
         many(l, 10, false);
         addRect(l, atlas, Rect(0, 0, 5, 5), kWhite, BlendFunc::additive());
         many(l, 10, false);
       },
       3},
      {"solid colour quads batch too",
       [&](DrawList& l) {
         for (int i = 0; i < 50; ++i) addRect(l, 0, Rect(float(i), 0, 1, 1), kWhite);
       },
       1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    DrawList list;
    c.build(list);
    renderer_->render(list, viewport());
    EXPECT_EQ(renderer_->lastDrawCalls(), c.drawCalls);
  }
}

// A big picture with empty parts is drawn as the pieces that show, and a window covered by an
// opaque picture first is not cleared: the pixels are exactly those of the whole quads drawn
// over a cleared window, magnified, shrunk, mirrored and half outside the window.
TEST_F(Gles2RendererTest, LeavingOutEmptyPartsAndTheClearChangesNoPixel) {
  Image front = solidImage(512, 320, Color4B(0, 0, 0, 0));
  auto paint = [&](int x0, int y0, int x1, int y1, Color4B c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x) {
        uint8_t* p = &front.pixels[(size_t(y) * 512 + size_t(x)) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
      }
  };
  paint(0, 0, 512, 40, kRed);                          // a band along the top
  paint(40, 100, 100, 160, kGreen);                    // a block
  paint(300, 200, 340, 262, Color4B(0, 0, 255, 90));   // a soft block
  paint(255, 160, 256, 161, kWhite);                   // one texel at a tile's edge
  // The back over the whole window: opaque (no clear), or as any blended picture (cleared first).
  auto draw = [&](TextureId picture, TextureId back, bool backOpaque) {
    DrawList list;
    addRect(list, back, Rect(0, 0, kWidth, kHeight), kWhite, BlendFunc::normal(), backOpaque);
    addRect(list, picture, Rect(-13.3f, 7.7f, 512 * 0.71f, 320 * 0.71f), kWhite);
    addRect(list, picture, Rect(150.5f, -20.25f, 512 * 1.386f, 320 * 1.386f),
            Color4B(255, 255, 255, 200));
    Vertex v[4];
    const Rect r(10.f, 30.f, 512 * 0.5f, 320 * 0.5f);  // mirrored
    v[0] = {r.getMinX(), r.getMinY(), 1, 1, kWhite};
    v[1] = {r.getMaxX(), r.getMinY(), 0, 1, kWhite};
    v[2] = {r.getMinX(), r.getMaxY(), 1, 0, kWhite};
    v[3] = {r.getMaxX(), r.getMaxY(), 0, 0, kWhite};
    list.addQuad(picture, BlendFunc::normal(), v, "mirrored", nullptr);
    return frame(list);
  };
  const TextureId back = renderer_->createTexture(solidImage(4, 4, Color4B(90, 60, 30, 255)));
  const TextureId trimmed = renderer_->createTexture(front);
  ASSERT_NE(renderer_->visibleTiles(trimmed), nullptr);
  const Image fast = draw(trimmed, back, true);
  renderer_->setTrimPictures(false);
  const TextureId whole = renderer_->createTexture(front);
  ASSERT_EQ(renderer_->visibleTiles(whole), nullptr);
  const Image slow = draw(whole, back, false);
  ASSERT_EQ(fast.pixels.size(), slow.pixels.size());
  size_t differing = 0;
  for (size_t i = 0; i < fast.pixels.size(); ++i) differing += fast.pixels[i] != slow.pixels[i];
  EXPECT_EQ(differing, 0u);
}

// Quads of one texture merge across quads of another only where they do not overlap them: the
// picture is exactly that of the list drawn in order, in fewer calls. Opaque quads (blending off)
// and blended ones of the same texture go out apart and look as they would blended.
TEST_F(Gles2RendererTest, MergingAcrossTexturesKeepsWhatLiesOverWhat) {
  const TextureId red = renderer_->createTexture(solidImage(8, 8, kRed));
  const TextureId green = renderer_->createTexture(solidImage(8, 8, kGreen));
  DrawList list;
  addRect(list, red, Rect(0, 0, 40, 40), kWhite, BlendFunc::normal(), true);    // A
  addRect(list, green, Rect(20, 20, 40, 40), kWhite);                           // over A
  addRect(list, red, Rect(100, 0, 40, 40), kWhite, BlendFunc::normal(), true);  // joins A
  addRect(list, red, Rect(50, 50, 40, 40), kWhite, BlendFunc::normal(), true);  // over green
  addRect(list, red, Rect(200, 0, 40, 40), Color4B(255, 255, 255, 128));        // half: blended
  const Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 30, 30), kGreen));  // green over A
  EXPECT_TRUE(near(pixelAt(image, 55, 55), kRed));    // the last red over green
  EXPECT_TRUE(near(pixelAt(image, 120, 20), kRed));   // merged into A's call
  EXPECT_TRUE(near(pixelAt(image, 220, 20), Color4B(128, 0, 0, 255), 4));
  EXPECT_EQ(renderer_->lastDrawCalls(), 4);  // A and its partner, green, the red over it, blended
}

TEST_F(Gles2RendererTest, MoreQuadsThanSixteenBitIndicesReachAreAllDrawn) {
  DrawList list;
  // 20000 tiny quads, the last one in the top-right corner.
  for (int i = 0; i < 20000; ++i) addRect(list, 0, Rect(0, 0, 1, 1), kRed);
  addRect(list, 0, Rect(300, 220, 20, 20), kGreen);
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 310, 230), kGreen));
  EXPECT_EQ(renderer_->lastDrawCalls(), 2);
}

TEST_F(Gles2RendererTest, BrokenListsAndUnknownTexturesDrawNothingAndDoNotCrash) {
  DrawList list;
  addRect(list, 12345, Rect(0, 0, 100, 100), kWhite);  // never created
  list.popClip();                                      // nothing pushed
  list.endMask();                                      // nothing begun
  list.endTarget(99);
  list.beginTarget(777);  // no such target: what follows up to its end goes nowhere
  addRect(list, 0, Rect(0, 0, kWidth, kHeight), kRed);
  list.endTarget(777);
  list.pushClip(Rect(0, 0, 10, 10));  // left open at the end of the frame
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 50, 50), kBlack));
  // The next frame starts clean: no clip is left over.
  DrawList next;
  addRect(next, 0, Rect(0, 0, kWidth, kHeight), kGreen);
  Image second = frame(next);
  EXPECT_TRUE(near(pixelAt(second, 200, 200), kGreen));
}

TEST_F(Gles2RendererTest, TexturesWithoutPixelsAreTransparentOfTheirSize) {
  Image sizeOnly;
  sizeOnly.width = 8;
  sizeOnly.height = 8;
  TextureId tex = renderer_->createTexture(sizeOnly);
  EXPECT_NE(tex, 0u);
  DrawList list;
  addRect(list, tex, Rect(0, 0, 100, 100), kWhite);
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 50, 50), kBlack));
  size_t before = renderer_->textureCount();
  renderer_->destroyTexture(tex);
  renderer_->destroyTexture(tex);  // twice is harmless
  EXPECT_EQ(renderer_->textureCount(), before - 1);
}

}  // namespace
}  // namespace cb::testing

namespace cb::testing {
namespace {

// A browser takes the GL context away (a tab in the background, a GPU reset) and gives a new one
// back: what was on the GPU is gone and must come back from the renderer's own copies.
TEST_F(Gles2RendererTest, ALostContextComesBackWithEveryPictureUploadedAgain) {
  const TextureId before = renderer_->createTexture(solidImage(4, 4, kRed));  // no copy kept
  renderer_->setKeepPictures(true);
  const TextureId kept = renderer_->createTexture(quadrantImage());
  const TextureId target = renderer_->createRenderTarget(8, 8);
  DrawList list;
  addRect(list, kept, Rect(100, 100, 100, 100), kWhite);
  addRect(list, before, Rect(10, 10, 20, 20), kWhite);

  renderer_->loseContext();
  EXPECT_TRUE(renderer_->contextLost());
  // Meanwhile the game goes on making (and dropping) textures; nothing is drawn.
  const TextureId during = renderer_->createTexture(solidImage(4, 4, kBlue));
  addRect(list, during, Rect(300, 100, 20, 20), kWhite);
  renderer_->render(list, Size(kWidth, kHeight));
  EXPECT_EQ(renderer_->lastDrawCalls(), 0);
  Image none;
  EXPECT_FALSE(renderer_->readPixels(none));

  ASSERT_TRUE(renderer_->restoreContext());
  EXPECT_FALSE(renderer_->contextLost());
  Image image = frame(list);
  EXPECT_TRUE(near(pixelAt(image, 125, 175), kRed));  // the kept picture, upright as before
  EXPECT_TRUE(near(pixelAt(image, 175, 125), kWhite));
  EXPECT_TRUE(near(pixelAt(image, 310, 110), kBlue));  // made while the context was away
  EXPECT_TRUE(near(pixelAt(image, 20, 20), kBlack));   // no copy: transparent, not garbage
  Image targetPixels;
  ASSERT_TRUE(renderer_->readTargetPixels(target, targetPixels));
  EXPECT_EQ(targetPixels.width, 8);
  EXPECT_TRUE(std::all_of(targetPixels.pixels.begin(), targetPixels.pixels.end(),
                          [](uint8_t v) { return v == 0; }));
  EXPECT_EQ(renderer_->textureCount(), 4u);
}

}  // namespace
}  // namespace cb::testing
