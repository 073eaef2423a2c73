#pragma once
// A hidden window with a real GL ES 2 context (SDL's offscreen driver under the test suite) and
// the GL ES 2 renderer, plus helpers to build draw lists and read pixels back.
//
// When no context can be made the test FAILS: these tests are how we know the renderer works.

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/image.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/sdl/sdl_view.h"

namespace cb::testing {

// Pixel (x, y) with y counted UP from the bottom of the picture, as the engine counts.
inline Color4B pixelAt(const Image& image, int x, int yUp) {
  int row = image.height - 1 - yUp;
  if (x < 0 || row < 0 || x >= image.width || row >= image.height) return Color4B(0, 0, 0, 0);
  const uint8_t* p = &image.pixels[(size_t(row) * size_t(image.width) + size_t(x)) * 4];
  return Color4B(p[0], p[1], p[2], p[3]);
}

// Colour channels within `tolerance` of the expected ones (alpha not compared: the window is
// opaque).
inline ::testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance = 3) {
  auto close = [tolerance](int a, int b) { return std::abs(a - b) <= tolerance; };
  if (close(actual.r, expected.r) && close(actual.g, expected.g) && close(actual.b, expected.b)) {
    return ::testing::AssertionSuccess();
  }
  return ::testing::AssertionFailure()
         << "pixel is (" << int(actual.r) << ", " << int(actual.g) << ", " << int(actual.b)
         << ") but should be (" << int(expected.r) << ", " << int(expected.g) << ", "
         << int(expected.b) << ") within " << tolerance;
}

// A solid picture of w x h in one colour (straight alpha).
inline Image solidImage(int w, int h, Color4B c) {
  Image image;
  image.width = w;
  image.height = h;
  image.pixels.resize(size_t(w) * size_t(h) * 4);
  for (size_t i = 0; i < image.pixels.size(); i += 4) {
    image.pixels[i] = c.r, image.pixels[i + 1] = c.g, image.pixels[i + 2] = c.b;
    image.pixels[i + 3] = c.a;
  }
  return image;
}

// A 16 x 16 picture of four 8 x 8 quarters: top-left red, top-right green, bottom-left blue,
// bottom-right white (big enough that linear filtering leaves the quarters' middles pure).
inline Image quadrantImage() {
  Image image = solidImage(16, 16, Color4B(255, 255, 255, 255));
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      uint8_t* p = &image.pixels[(size_t(y) * 16 + size_t(x)) * 4];
      bool top = y < 8, left = x < 8;
      if (top && left) p[0] = 255, p[1] = 0, p[2] = 0;
      if (top && !left) p[0] = 0, p[1] = 255, p[2] = 0;
      if (!top && left) p[0] = 0, p[1] = 0, p[2] = 255;
    }
  }
  return image;
}

// The quad of `r` (window pixels, y up) showing the whole texture upright.
// `opaquePicture`: the texture has no pixel below full alpha.
inline void addRect(DrawList& list, TextureId texture, const Rect& r, Color4B color,
                    BlendFunc blend = BlendFunc::normal(), bool opaquePicture = false) {
  Vertex v[4];
  v[0] = {r.getMinX(), r.getMinY(), 0, 1, color};
  v[1] = {r.getMaxX(), r.getMinY(), 1, 1, color};
  v[2] = {r.getMinX(), r.getMaxY(), 0, 0, color};
  v[3] = {r.getMaxX(), r.getMaxY(), 1, 0, color};
  list.addQuad(texture, blend, v, "rect", nullptr, opaquePicture);
}

class GlFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 240;

  void SetUp() override {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    sdl::WindowOptions options;
    options.size = Size(kWidth, kHeight);
    options.hidden = true;
    std::string error;
    view_ = sdl::SdlView::create(options, GLContextAttrs{}, error);
    ASSERT_TRUE(view_) << "no GL ES 2 context (SDL_VIDEODRIVER=" << (driver ? driver : "unset")
                       << "): " << error;
    renderer_ = std::make_unique<gles2::Gles2Renderer>();
    ASSERT_TRUE(renderer_->isReady()) << renderer_->error();
  }
  void TearDown() override {
    renderer_.reset();
    view_.reset();
  }

  Size viewport() const { return Size(kWidth, kHeight); }
  Image frame(const DrawList& list) {
    renderer_->render(list, viewport());
    Image image;
    EXPECT_TRUE(renderer_->readPixels(image));
    return image;
  }

  std::unique_ptr<sdl::SdlView> view_;
  std::unique_ptr<gles2::Gles2Renderer> renderer_;
};

}  // namespace cb::testing
