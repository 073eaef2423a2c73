#include "content/web_pack/picture.h"

#include <libimagequant.h>
#include <png.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numeric>

namespace web_pack {

bool readPng(const std::vector<uint8_t>& bytes, Rgba& out, std::string& error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    error = image.message;
    return false;
  }
  image.format = PNG_FORMAT_RGBA;
  out.width = int(image.width);
  out.height = int(image.height);
  out.pixels.assign(PNG_IMAGE_SIZE(image), 0);
  if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
    error = image.message;
    png_image_free(&image);
    return false;
  }
  return true;
}

Difference difference(const Rgba& a, const Rgba& b) {
  Difference d;
  if (a.width != b.width || a.height != b.height || a.pixels.size() != b.pixels.size()) {
    d.mean = 255;
    d.visible = 1;
    d.largest = 255;
    return d;
  }
  const size_t n = a.pixels.size() / 4;
  uint64_t sum = 0, visible = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint8_t* p = &a.pixels[i * 4];
    const uint8_t* q = &b.pixels[i * 4];
    int far = std::abs(int(p[3]) - int(q[3]));
    for (int c = 0; c < 3; ++c) {
      const int pc = (int(p[c]) * p[3] + 127) / 255;
      const int qc = (int(q[c]) * q[3] + 127) / 255;
      far = std::max(far, std::abs(pc - qc));
    }
    sum += uint64_t(far);
    if (far > kVisibleStep) ++visible;
    d.largest = std::max(d.largest, far);
  }
  if (n) {
    d.mean = double(sum) / double(n);
    d.visible = double(visible) / double(n);
  }
  return d;
}

bool acceptable(const Difference& d) {
  return d.mean <= kMaxMean && d.visible <= kMaxVisible;
}

namespace {

void appendBytes(png_structp png, png_bytep data, png_size_t size) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}

void flushNothing(png_structp) {}

// A palette PNG of `indices` (one byte a pixel); the palette's transparent entries come first so
// that the tRNS chunk is as short as it can be.
bool writePalettePng(int width, int height, const std::vector<uint8_t>& indices,
                     const liq_palette& palette, std::vector<uint8_t>& out, std::string& error) {
  std::vector<int> order(palette.count);
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](int x, int y) {
    return (palette.entries[x].a < 255) > (palette.entries[y].a < 255);
  });
  std::vector<uint8_t> newIndex(palette.count);
  std::vector<png_color> colours(palette.count);
  std::vector<png_byte> alphas;
  for (unsigned i = 0; i < palette.count; ++i) {
    const liq_color& c = palette.entries[order[i]];
    newIndex[order[i]] = uint8_t(i);
    colours[i] = png_color{c.r, c.g, c.b};
    if (c.a < 255) alphas.push_back(c.a);
  }
  std::vector<uint8_t> rows(indices.size());
  for (size_t i = 0; i < indices.size(); ++i) rows[i] = newIndex[indices[i]];

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    error = "libpng cannot start a file";
    return false;
  }
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    error = "libpng failed to write the file";
    return false;
  }
  out.clear();
  png_set_write_fn(png, &out, appendBytes, flushNothing);
  png_set_compression_level(png, 9);
  png_set_filter(png, 0, PNG_FILTER_NONE);  // palette indices gain nothing from filters
  png_set_IHDR(png, info, png_uint_32(width), png_uint_32(height), 8, PNG_COLOR_TYPE_PALETTE,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_set_PLTE(png, info, colours.data(), int(colours.size()));
  if (!alphas.empty()) png_set_tRNS(png, info, alphas.data(), int(alphas.size()), nullptr);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) png_write_row(png, &rows[size_t(y) * size_t(width)]);
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  return true;
}

}  // namespace

bool quantise(const Rgba& picture, Quantised& out, std::string& error) {
  std::unique_ptr<liq_attr, void (*)(liq_attr*)> attr(liq_attr_create(), liq_attr_destroy);
  if (!attr) {
    error = "libimagequant cannot start";
    return false;
  }
  liq_set_speed(attr.get(), 3);
  std::unique_ptr<liq_image, void (*)(liq_image*)> image(
      liq_image_create_rgba(attr.get(), picture.pixels.data(), picture.width, picture.height, 0),
      liq_image_destroy);
  if (!image) {
    error = "libimagequant does not take the picture";
    return false;
  }
  liq_result* raw = nullptr;
  if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK) {
    error = "libimagequant cannot quantise it";
    return false;
  }
  std::unique_ptr<liq_result, void (*)(liq_result*)> result(raw, liq_result_destroy);
  liq_set_dithering_level(result.get(), 1.0f);
  std::vector<uint8_t> indices(size_t(picture.width) * size_t(picture.height));
  if (liq_write_remapped_image(result.get(), image.get(), indices.data(), indices.size()) !=
      LIQ_OK) {
    error = "libimagequant cannot remap it";
    return false;
  }
  const liq_palette* palette = liq_get_palette(result.get());
  out.colours = int(palette->count);
  if (!writePalettePng(picture.width, picture.height, indices, *palette, out.png, error))
    return false;
  Rgba back;
  if (!readPng(out.png, back, error)) return false;
  out.difference = difference(picture, back);
  return true;
}

}  // namespace web_pack
