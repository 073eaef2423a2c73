// Pictures decoded with stb_image, as every driver decodes them: RGBA rows from the top, alpha
// premultiplied in the buffer that goes to the upload (or straight when asked), every PNG layout
// turned into RGBA, the size known from the header alone, broken bytes an error and never a
// crash; and screenshots written back as PNGs.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/image_decoder.h"
#include "platform/core/png_writer.h"
#include "platform/core/stb_image_decoder.h"
#include "tests/engine/assets_test_support.h"
#include "tests/engine/harness_png.h"

using cb::Image;
using cb::core::StbImageDecoder;
using Alpha = cb::core::StbImageDecoder::Alpha;
using Bytes = std::vector<unsigned char>;

namespace {

Bytes fixture(const std::string& name) {
  const std::string bytes = assets_test::readFile(assets_test::fixtures() + "/" + name);
  return Bytes(bytes.begin(), bytes.end());
}

// A PNG of any colour type and bit depth from its unfiltered rows (each row's filter byte is
// added here), with an optional palette and transparency chunk.
Bytes pngOf(uint32_t w, uint32_t h, uint8_t colorType, uint8_t depth,
            const std::vector<Bytes>& rows, const Bytes& plte = {}, const Bytes& trns = {}) {
  auto be32 = [](Bytes& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
  };
  auto chunk = [&](Bytes& out, const char* type, const Bytes& data) {
    be32(out, static_cast<uint32_t>(data.size()));
    Bytes body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    be32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  };
  Bytes png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  Bytes ihdr;
  be32(ihdr, w);
  be32(ihdr, h);
  ihdr.insert(ihdr.end(), {depth, colorType, 0, 0, 0});
  chunk(png, "IHDR", ihdr);
  if (!plte.empty()) chunk(png, "PLTE", plte);
  if (!trns.empty()) chunk(png, "tRNS", trns);
  Bytes raw;
  for (const Bytes& row : rows) {
    raw.push_back(0);
    raw.insert(raw.end(), row.begin(), row.end());
  }
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  Bytes packed(packedSize);
  compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});
  return png;
}

std::vector<int> px(const Image& image, int x, int y) {
  const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(image.width) + x) * 4;
  return {image.pixels[i], image.pixels[i + 1], image.pixels[i + 2], image.pixels[i + 3]};
}

TEST(PictureDecoding, RgbaRowsFromTheTopPremultipliedForTheUpload) {
  const Bytes png = fixture("atlas_f3.png");
  StbImageDecoder decoder;
  Image image;
  std::string error;
  ASSERT_TRUE(decoder.decode(png.data(), png.size(), image, error)) << error;
  ASSERT_EQ(image.width, 64);
  ASSERT_EQ(image.height, 64);
  ASSERT_EQ(image.pixels.size(), 64u * 64u * 4u);
  EXPECT_TRUE(image.premultiplied);
  EXPECT_EQ(px(image, 5, 5), (std::vector<int>{255, 255, 0, 255}));   // the star, top left
  EXPECT_EQ(px(image, 25, 0), (std::vector<int>{255, 0, 255, 255}));  // the arrow, top row
  EXPECT_EQ(px(image, 25, 63), (std::vector<int>{0, 0, 0, 0}));       // bottom row: empty

  // Half-transparent pixels: straight as the file holds them, or each colour times its alpha,
  // rounded, the way the renderer premultiplied them before.
  const Bytes soft = pngOf(3, 1, 6, 8, {{200, 100, 50, 128, 255, 255, 255, 1, 9, 8, 7, 0}});
  Image straight, premultiplied;
  ASSERT_TRUE(
      StbImageDecoder::decodePixels(soft.data(), soft.size(), Alpha::Straight, straight, error))
      << error;
  ASSERT_TRUE(decoder.decode(soft.data(), soft.size(), premultiplied, error)) << error;
  EXPECT_FALSE(straight.premultiplied);
  EXPECT_EQ(px(straight, 0, 0), (std::vector<int>{200, 100, 50, 128}));
  EXPECT_EQ(px(premultiplied, 0, 0), (std::vector<int>{100, 50, 25, 128}));
  EXPECT_EQ(px(premultiplied, 1, 0), (std::vector<int>{1, 1, 1, 1}));
  EXPECT_EQ(px(premultiplied, 2, 0), (std::vector<int>{0, 0, 0, 0}));
}

TEST(PictureDecoding, EveryPngLayoutBecomesRgba) {
  struct Case {
    const char* what;
    Bytes png;
    std::vector<int> first, second;  // straight RGBA of the two pixels
  };
  const Case cases[] = {
      {"RGB, no alpha",
       pngOf(2, 1, 2, 8, {{10, 20, 30, 40, 50, 60}}),
       {10, 20, 30, 255},
       {40, 50, 60, 255}},
      {"grey", pngOf(2, 1, 0, 8, {{0, 200}}), {0, 0, 0, 255}, {200, 200, 200, 255}},
      {"grey and alpha", pngOf(2, 1, 4, 8, {{90, 255, 30, 0}}), {90, 90, 90, 255}, {30, 30, 30, 0}},
      {"palette with transparency",
       pngOf(2, 1, 3, 8, {{1, 0}}, {1, 2, 3, 250, 128, 0}, {77}),
       {250, 128, 0, 255},
       {1, 2, 3, 77}},
      {"16 bits a channel",
       pngOf(2, 1, 6, 16,
             {{0x12, 0x34, 0xff, 0xff, 0, 0, 0x80, 0x01, 1, 2, 3, 4, 5, 6, 0xff, 0xff}}),
       {0x12, 0xff, 0, 0x80},
       {1, 3, 5, 0xff}},
  };
  for (const Case& c : cases) {
    Image image;
    std::string error;
    ASSERT_TRUE(
        StbImageDecoder::decodePixels(c.png.data(), c.png.size(), Alpha::Straight, image, error))
        << c.what << ": " << error;
    ASSERT_EQ(image.width, 2) << c.what;
    ASSERT_EQ(image.height, 1) << c.what;
    EXPECT_EQ(px(image, 0, 0), c.first) << c.what;
    EXPECT_EQ(px(image, 1, 0), c.second) << c.what;
  }
}

TEST(PictureDecoding, TheSizeComesFromTheHeaderAlone) {
  StbImageDecoder decoder;
  cb::ImageInfo info;
  std::string error;
  // The first 33 bytes (signature and header) are enough; no pixel is decoded.
  Bytes png = cb::testing::makePng(37, 21);
  ASSERT_TRUE(decoder.probe(png.data(), 33, info, error)) << error;
  EXPECT_EQ(info.width, 37);
  EXPECT_EQ(info.height, 21);

  // A 46 KB file may declare 60000 x 60000: the probe says so at once, and the limit refuses it.
  for (int i = 0; i < 4; ++i)
    png[16 + i] = png[20 + i] = static_cast<unsigned char>(60000 >> (24 - 8 * i));
  ASSERT_TRUE(decoder.probe(png.data(), png.size(), info, error)) << error;
  EXPECT_EQ(info.width, 60000);
  Image image;
  EXPECT_FALSE(
      cb::decodeWithinLimit(decoder, png.data(), png.size(), cb::kMaxPictureSide, image, error));
  EXPECT_EQ(error,
            "the picture declares 60000 x 60000 pixels, more than the 4096 x 4096 a texture takes");
  EXPECT_TRUE(image.pixels.empty());
}

TEST(PictureDecoding, BrokenBytesAreAnErrorNotACrash) {
  StbImageDecoder decoder;
  const Bytes png = fixture("atlas_f2.png");
  const Bytes cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
  const std::string tiff = "MM\0*\0\0\0\x08";
  struct Case {
    const char* what;
    Bytes bytes;
  };
  const Case cases[] = {
      {"cut in half", cut},
      {"not a picture", Bytes{'n', 'o', 'p', 'e'}},
      {"empty", Bytes{}},
      {"a TIFF", Bytes(tiff.begin(), tiff.end())},
  };
  for (const Case& c : cases) {
    Image image;
    std::string error;
    EXPECT_FALSE(cb::decodeWithinLimit(decoder, c.bytes.data(), c.bytes.size(), cb::kMaxPictureSide,
                                       image, error))
        << c.what;
    EXPECT_FALSE(error.empty()) << c.what;
    EXPECT_EQ(image.width, 0) << c.what;
    EXPECT_TRUE(image.pixels.empty()) << c.what;
  }
  Image image;
  std::string error;
  EXPECT_FALSE(decoder.decode(nullptr, 0, image, error));
}

TEST(PngWriter, APictureComesBackAsItWasWritten) {
  Image image;
  image.width = 3;
  image.height = 2;
  image.pixels.assign(3 * 2 * 4, 0);
  for (size_t i = 0; i < image.pixels.size(); ++i) image.pixels[i] = static_cast<uint8_t>(i * 9);
  Bytes png;
  std::string error;
  ASSERT_TRUE(cb::core::encodePng(image, png, error)) << error;
  Image back;
  ASSERT_TRUE(StbImageDecoder::decodePixels(png.data(), png.size(), Alpha::Straight, back, error))
      << error;
  EXPECT_EQ(back.width, 3);
  EXPECT_EQ(back.height, 2);
  EXPECT_EQ(back.pixels, image.pixels);

  Image empty;
  EXPECT_FALSE(cb::core::encodePng(empty, png, error));
  EXPECT_TRUE(png.empty());
}

}  // namespace
