// Text labels in a TrueType font: the content size is the size the font really renders, the
// colour and opacity reach the screen, lines are aligned, and a missing font never crashes.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/texture_cache.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "platform/headless/harness.h"
#include "platform/core/stb_font_rasterizer.h"
#include "tests/engine/assets_test_support.h"

using cb::Label;
using cb::Size;
using cb::TextAlign;
using cb::Vec2;

namespace {

std::string systemFont() {
  for (const char* p : {"/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"}) {
    if (assets_test::fs::exists(p)) return p;
  }
  return std::string();
}

class LabelTest : public ::testing::Test {
 protected:
  void SetUp() override {
    font = systemFont();
    // fonts-comfortaa is a dependency of the build (the pack's font is made from it).
    ASSERT_FALSE(font.empty()) << "no TrueType font installed";
    assets_test::fs::copy_file(font, dir.file("ARLRDBD.ttf"));
    cb::headless::HarnessOptions o;
    o.assets = dir.path();
    h = std::make_unique<cb::headless::Harness>(o);
    scene = cb::Scene::create();
    h->runScene(scene);
  }
  // The font of the pack, opened in a rasterizer of its own.
  void open(cb::core::StbFontRasterizer& fonts) {
    const std::string bytes = assets_test::readFile(dir.file("ARLRDBD.ttf"));
    std::string error;
    ASSERT_TRUE(fonts.openFont("ARLRDBD.ttf", {bytes.begin(), bytes.end()}, error)) << error;
  }
  // Ink columns of one rasterized line band, for alignment checks.
  static int firstInkColumn(const cb::Image& img, int rowFrom, int rowTo) {
    for (int x = 0; x < img.width; ++x)
      for (int y = rowFrom; y < rowTo; ++y)
        if (img.pixels[(static_cast<size_t>(y) * img.width + x) * 4 + 3] > 128) return x;
    return -1;
  }

  assets_test::TempDir dir;
  std::string font;
  std::unique_ptr<cb::headless::Harness> h;
  cb::Scene* scene = nullptr;
};

TEST_F(LabelTest, TheContentSizeIsTheRenderedSize) {
  Label* label = Label::createWithTTF("Thank you!", "ARLRDBD.ttf", 40);
  ASSERT_TRUE(label);
  cb::core::StbFontRasterizer fonts;
  open(fonts);
  Size measured;
  std::string error;
  ASSERT_TRUE(fonts.measure("ARLRDBD.ttf", 40, "Thank you!", measured, error)) << error;
  EXPECT_EQ(label->getContentSize(), measured);
  EXPECT_GT(measured.width, 100.f);
  EXPECT_GT(measured.height, 30.f);

  const Size one = label->getContentSize();
  label->setString("Thank you!\nThank you!");
  EXPECT_EQ(label->getContentSize().width, one.width);
  EXPECT_GT(label->getContentSize().height, 1.8f * one.height);
  label->setString("Thanks");
  EXPECT_LT(label->getContentSize().width, one.width);
  label->setString("");
  EXPECT_EQ(label->getContentSize(), Size());
  EXPECT_EQ(h->engine().assets().missingCount(), 0u);
}

TEST_F(LabelTest, DrawnWithItsColourAndOpacityWhereItStands) {
  Label* label = Label::createWithTTF("Hello", "ARLRDBD.ttf", 32);
  label->setTextColor(cb::Color4B(200, 100, 50, 255));
  label->setOpacity(128);
  label->setPosition(Vec2(300, 200));
  scene->addChild(label);
  h->step();
  const auto quads = h->drawnNamed("Hello");
  ASSERT_EQ(quads.size(), 1u);
  EXPECT_EQ(quads[0].color, (cb::Color4B{200, 100, 50, 128}));
  const Size s = label->getContentSize();
  // Anchored at its centre.
  EXPECT_NEAR(quads[0].rect.origin.x, 300.f - s.width / 2, 0.01f);
  EXPECT_NEAR(quads[0].rect.origin.y, 200.f - s.height / 2, 0.01f);
  EXPECT_NEAR(quads[0].rect.size.width, s.width, 0.01f);
  ASSERT_TRUE(label->getTexture());
  EXPECT_EQ(label->getTexture()->width, static_cast<int>(s.width));
}

TEST_F(LabelTest, LinesAreAligned) {
  cb::core::StbFontRasterizer fonts;
  open(fonts);
  std::string error;
  cb::Image left, right, centre;
  const std::string text = "W\nWWWWWW";
  ASSERT_TRUE(fonts.rasterize("ARLRDBD.ttf", 30, text, TextAlign::Left, left, error));
  ASSERT_TRUE(fonts.rasterize("ARLRDBD.ttf", 30, text, TextAlign::Right, right, error));
  ASSERT_TRUE(fonts.rasterize("ARLRDBD.ttf", 30, text, TextAlign::Center, centre, error));
  ASSERT_GT(left.width, 0);
  const int band = left.height / 2;  // the first line lives in the top half
  const int l = firstInkColumn(left, 0, band);
  const int c = firstInkColumn(centre, 0, band);
  const int r = firstInkColumn(right, 0, band);
  EXPECT_LT(l, left.width / 6);
  EXPECT_GT(r, left.width * 2 / 3);
  EXPECT_GT(c, l);
  EXPECT_LT(c, r);
  // White text: the colour channels are white, the glyphs are in the alpha.
  EXPECT_EQ(left.pixels[0], 255);

  Label* label = Label::createWithTTF(text, "ARLRDBD.ttf", 30);
  label->setAlignment(TextAlign::Right);
  EXPECT_EQ(label->getAlignment(), TextAlign::Right);
  EXPECT_EQ(label->getContentSize(),
            Size(static_cast<float>(right.width), static_cast<float>(right.height)));
}

TEST_F(LabelTest, AMissingFontIsCountedAndDrawsNothing) {
  assets_test::LogCapture log;
  Label* a = Label::createWithTTF("Hi", "Missing.ttf", 30);
  Label* b = Label::createWithTTF("Hi", "Missing.ttf", 30);
  ASSERT_TRUE(a);
  ASSERT_TRUE(b);
  scene->addChild(a);
  scene->addChild(b);
  h->step();
  EXPECT_EQ(a->getContentSize(), Size());
  EXPECT_TRUE(h->drawnNamed("Hi").empty());
  EXPECT_EQ(h->engine().assets().missingCount(), 1u);
  EXPECT_EQ(log.countContaining("Missing.ttf"), 1u);

  // Not a font, and a real font cut short (its tables lie past the end of the file): each is
  // reported once by name, and its labels stay empty.
  const std::string real = assets_test::readFile(dir.file("ARLRDBD.ttf"));
  assets_test::writeFile(dir.file("Broken.ttf"), "not a font");
  assets_test::writeFile(dir.file("Cut.ttf"), real.substr(0, real.size() / 3));
  for (const char* name : {"Broken.ttf", "Cut.ttf"}) {
    Label* broken = Label::createWithTTF("Hi", name, 30);
    ASSERT_TRUE(broken);
    broken->setString("Hi there");
    EXPECT_EQ(broken->getContentSize(), Size()) << name;
    EXPECT_EQ(log.countContaining(name), 1u) << name;
  }
  // An empty file is no font either.
  assets_test::writeFile(dir.file("Empty.ttf"), "");
  EXPECT_EQ(Label::createWithTTF("Hi", "Empty.ttf", 30)->getContentSize(), Size());
  EXPECT_EQ(log.countContaining("Empty.ttf"), 1u);
  EXPECT_EQ(h->engine().assets().brokenCount(), 3u);
  EXPECT_EQ(h->engine().assets().unusableCount(), 4u);  // with the missing one
}

TEST_F(LabelTest, TextIsUtf8AndABrokenSequenceIsNotACrash) {
  Label* label = Label::createWithTTF("Caf\xc3\xa9", "ARLRDBD.ttf", 30);
  ASSERT_TRUE(label);
  const Size accented = label->getContentSize();
  label->setString("Cafe");
  EXPECT_NEAR(label->getContentSize().width, accented.width, 3.f);  // one glyph each, not two
  for (const char* broken : {"\xff\xfe", "Caf\xc3", "\xe2\x82", "A\xf0\x9f\x98"}) {
    label->setString(broken);
    EXPECT_GT(label->getContentSize().width, 0.f) << "a replacement glyph shows";
  }
}

TEST_F(LabelTest, TheLabelsPictureGoesWithIt) {
  const size_t before = h->engine().textures().memoryBytes();
  Label* label = Label::createWithTTF("Bye", "ARLRDBD.ttf", 30);
  scene->addChild(label);
  EXPECT_GT(h->engine().textures().memoryBytes(), before);
  label->removeFromParent();
  h->step();  // destroyed at the end of the frame step
  EXPECT_EQ(h->engine().textures().memoryBytes(), before);
}

}  // namespace
