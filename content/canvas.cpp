/*
 * Wraps a cairo ARGB32 surface as a picture with y pointing up, and supplies the helpers that draw
 * on it. Pixels leave through rgba(), which undoes cairo's premultiplied alpha; bleedEdges() works
 * on that copy and writePng() stores it. The path helpers append to the context's current path and
 * leave it there, while the paint helpers fill or stroke that path and clear it. A leftover path
 * joins whatever is painted next, so paint or drop one before starting another shape.
 */
#include "content/canvas.h"

#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>
#include <utility>

namespace content {

Rgb mix(Rgb a, Rgb b, double t) {
  return Rgb{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t};
}
Rgb lighter(Rgb c, double t) {
  return mix(c, kWhite, t);
}
Rgb darker(Rgb c, double t) {
  return mix(c, kInk, t);
}
Rgb outlineOf(Rgb fill) {
  // Goes 78% of the way to kInk, so the outline keeps a tint of its fill: white's red channel
  // falls from 255 to about 102, as 255 - 0.78 * (255 - 59).
  return mix(fill, kInk, 0.78);
}

Picture::Picture(int width, int height) : width_(width), height_(height) {
  // Checked before cairo is touched, because the destructor does not run when a constructor throws
  // and nothing would free the handles.
  if (width <= 0 || height <= 0 || width > 4096 || height > 4096) {
    throw std::runtime_error("picture size out of range: " + std::to_string(width) + "x" +
                             std::to_string(height));
  }
  surface_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
  cr_ = cairo_create(surface_);
  // A fresh image surface is cleared to transparent by cairo; say so anyway, bytes must not vary.
  cairo_set_operator(cr_, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr_);
  cairo_set_operator(cr_, CAIRO_OPERATOR_OVER);
  // Flips the y axis: user y 0 lands on the bottom edge, user y `height` on the top one. Cairo
  // applies the latest transform to a point first, so y is negated, then moved down by height.
  cairo_translate(cr_, 0, height);
  cairo_scale(cr_, 1, -1);
  cairo_set_line_join(cr_, CAIRO_LINE_JOIN_ROUND);
  cairo_set_line_cap(cr_, CAIRO_LINE_CAP_ROUND);
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GOOD);
}

Picture::~Picture() {
  release();
}

Picture::Picture(Picture&& other) noexcept
    : width_(other.width_), height_(other.height_), surface_(other.surface_), cr_(other.cr_) {
  // The source gives up its handles, so its destructor does not destroy what this object now owns.
  other.surface_ = nullptr;
  other.cr_ = nullptr;
}

Picture& Picture::operator=(Picture&& other) noexcept {
  if (this != &other) {
    release();
    width_ = other.width_;
    height_ = other.height_;
    surface_ = std::exchange(other.surface_, nullptr);
    cr_ = std::exchange(other.cr_, nullptr);
  }
  return *this;
}

void Picture::release() {
  if (cr_) cairo_destroy(cr_);
  if (surface_) cairo_surface_destroy(surface_);
  cr_ = nullptr;
  surface_ = nullptr;
}

Rgba Picture::rgba() const {
  cairo_surface_flush(surface_);
  Rgba out;
  out.width = width_;
  out.height = height_;
  out.px.assign(static_cast<size_t>(width_) * height_ * 4, 0);
  const unsigned char* data = cairo_image_surface_get_data(surface_);
  const int stride = cairo_image_surface_get_stride(surface_);
  for (int y = 0; y < height_; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    uint8_t* dst = out.px.data() + static_cast<size_t>(y) * width_ * 4;
    for (int x = 0; x < width_; ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a == 0) continue;  // stays 0,0,0,0
      uint32_t r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
      if (a != 255) {  // undo cairo's premultiplication, rounded
        // Adding a / 2 rounds to nearest: red 64 at alpha 128 gives (16320 + 64) / 128 = 128. A
        // channel no larger than its alpha cannot pass 255 here; the clamps catch one that is
        // larger.
        r = (r * 255 + a / 2) / a;
        g = (g * 255 + a / 2) / a;
        b = (b * 255 + a / 2) / a;
        if (r > 255) r = 255;
        if (g > 255) g = 255;
        if (b > 255) b = 255;
      }
      dst[x * 4 + 0] = static_cast<uint8_t>(r);
      dst[x * 4 + 1] = static_cast<uint8_t>(g);
      dst[x * 4 + 2] = static_cast<uint8_t>(b);
      dst[x * 4 + 3] = static_cast<uint8_t>(a);
    }
  }
  return out;
}

// Grows colour outwards by one ring of pixels per pass, averaging the coloured ones among the
// eight neighbours. Alpha stays 0, so the new colours show only through filtering.
void bleedEdges(Rgba& image, int passes) {
  const int w = image.width, h = image.height;
  // Which pixels have a colour, with an empty border all round so neighbours need no checks.
  const size_t stride = static_cast<size_t>(w) + 2;
  std::vector<uint8_t> filled(stride * (h + 2), 0);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      filled[(y + 1) * stride + x + 1] = image.px[(static_cast<size_t>(y) * w + x) * 4 + 3] != 0;
    }
  }
  std::vector<size_t> changed;
  for (int pass = 0; pass < passes; ++pass) {
    changed.clear();
    for (int y = 0; y < h; ++y) {
      // The border shifts the mask by one: image row y is mask row y + 1, so mask row y lies above
      // it, and pixel x is row[x + 1].
      const uint8_t* above = filled.data() + y * stride;
      const uint8_t* row = above + stride;
      const uint8_t* below = row + stride;
      for (int x = 0; x < w; ++x) {
        if (row[x + 1]) continue;
        if (!(above[x] | above[x + 1] | above[x + 2] | row[x] | row[x + 2] | below[x] |
              below[x + 1] | below[x + 2])) {
          continue;
        }
        int sr = 0, sg = 0, sb = 0, n = 0;
        for (int dy = -1; dy <= 1; ++dy) {
          const uint8_t* r = row + dy * static_cast<long>(stride);
          for (int dx = -1; dx <= 1; ++dx) {
            if ((dx == 0 && dy == 0) || !r[x + 1 + dx]) continue;
            const size_t j = (static_cast<size_t>(y + dy) * w + (x + dx)) * 4;
            sr += image.px[j + 0];
            sg += image.px[j + 1];
            sb += image.px[j + 2];
            ++n;
          }
        }
        const size_t i = (static_cast<size_t>(y) * w + x) * 4;
        image.px[i + 0] = static_cast<uint8_t>((sr + n / 2) / n);
        image.px[i + 1] = static_cast<uint8_t>((sg + n / 2) / n);
        image.px[i + 2] = static_cast<uint8_t>((sb + n / 2) / n);
        // Marked as filled only after the whole pass; marking it now would let later pixels of
        // this pass build on it and smear colour along the scan direction.
        changed.push_back((y + 1) * stride + x + 1);
      }
    }
    if (changed.empty()) break;
    for (size_t i : changed) filled[i] = 1;
  }
}

void writePng(const std::string& path, const Rgba& image) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) throw std::runtime_error("cannot write " + path);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    std::fclose(f);
    png_destroy_write_struct(&png, nullptr);
    throw std::runtime_error("libpng could not start for " + path);
  }
  // libpng reports an error in the writing calls below by jumping back here, so this must be set
  // before them and holds the cleanup for them all.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    throw std::runtime_error("libpng failed writing " + path);
  }
  png_init_io(png, f);
  png_set_compression_level(png, 6);
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.width),
               static_cast<png_uint_32>(image.height), 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < image.height; ++y) {
    png_write_row(
        png, const_cast<png_bytep>(image.px.data() + static_cast<size_t>(y) * image.width * 4));
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(f) != 0) throw std::runtime_error("cannot finish writing " + path);
}

// ---------------------------------------------------------------- path and paint helpers

void setColor(cairo_t* cr, Rgb c, double alpha) {
  if (alpha >= 1.0) {
    cairo_set_source_rgb(cr, c.r, c.g, c.b);
  } else {
    cairo_set_source_rgba(cr, c.r, c.g, c.b, alpha);
  }
}

void ellipsePath(cairo_t* cr, double cx, double cy, double rx, double ry) {
  // A unit circle under a temporary scale gives the ellipse. The path survives the restore, and a
  // later stroke uses the restored scale, so its width stays even. Neither radius may be 0, as
  // cairo rejects a scale it cannot invert.
  cairo_save(cr);
  cairo_translate(cr, cx, cy);
  cairo_scale(cr, rx, ry);
  cairo_new_sub_path(cr);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_close_path(cr);
  cairo_restore(cr);
}

void circlePath(cairo_t* cr, double cx, double cy, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, cx, cy, r, 0, 2 * M_PI);
  cairo_close_path(cr);
}

void roundRectPath(cairo_t* cr, double x, double y, double w, double h, double r) {
  // A radius above half the shorter side would make the arcs overlap: 10 by 4 with r 3 gets r 2,
  // and the short sides become half circles.
  r = std::min(r, std::min(w, h) / 2);
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void polygonPath(cairo_t* cr, const std::vector<Pt>& points) {
  // Drops the current point, so the first cairo_line_to acts as a move and no line runs in from an
  // earlier shape.
  cairo_new_sub_path(cr);
  for (const Pt& p : points) cairo_line_to(cr, p.x, p.y);
  cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double r, double inner, int points, double turn) {
  cairo_new_sub_path(cr);
  for (int i = 0; i < 2 * points; ++i) {
    // Tips and notches alternate, so 5 points make 10 corners 36 degrees apart: without a turn, i
    // = 0 is a tip at 90 degrees and i = 1 a notch at 126.
    const double a = M_PI / 2 + turn + i * M_PI / points;
    const double rr = i % 2 == 0 ? r : r * inner;
    cairo_line_to(cr, cx + rr * std::cos(a), cy + rr * std::sin(a));
  }
  cairo_close_path(cr);
}

void softDot(cairo_t* cr, double cx, double cy, double r, double centreAlpha, double midStop,
             double midAlpha) {
  cairo_pattern_t* g = cairo_pattern_create_radial(cx, cy, 0, cx, cy, r);
  cairo_pattern_add_color_stop_rgba(g, 0, 1, 1, 1, centreAlpha);
  cairo_pattern_add_color_stop_rgba(g, midStop, 1, 1, 1, midAlpha);
  cairo_pattern_add_color_stop_rgba(g, 1, 1, 1, 1, 0);
  cairo_set_source(cr, g);
  circlePath(cr, cx, cy, r);
  cairo_fill(cr);
  cairo_pattern_destroy(g);
}

void fillStroked(cairo_t* cr, Rgb fill, Rgb line, double lineWidth) {
  setColor(cr, fill);
  cairo_fill_preserve(cr);
  if (lineWidth > 0) {
    setColor(cr, line);
    cairo_set_line_width(cr, lineWidth);
    cairo_stroke(cr);
  } else {
    // The fill kept the path; with no stroke to use it up, it would join the next shape.
    cairo_new_path(cr);
  }
}

void fillOutlined(cairo_t* cr, Rgb fill, double lineWidth) {
  fillStroked(cr, fill, outlineOf(fill), lineWidth);
}

void unionOutlined(cairo_t* cr, const std::vector<PathFn>& parts, Rgb fill, double lineWidth) {
  cairo_new_path(cr);
  setColor(cr, outlineOf(fill));
  // Half of a stroke falls inside its path, where the fill hides it, so double width leaves
  // lineWidth showing outside. All outlines come before the first fill, so each fill also covers
  // the outlines of other parts that cross it and no inner seams remain.
  cairo_set_line_width(cr, lineWidth * 2);
  for (const auto& p : parts) {
    p(cr);
    cairo_stroke(cr);
  }
  setColor(cr, fill);
  for (const auto& p : parts) {
    p(cr);
    cairo_fill(cr);
  }
}

void strokeLine(cairo_t* cr, Rgb c, double lineWidth) {
  setColor(cr, c);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
}

void dashedLine(cairo_t* cr, Rgb c, double lineWidth, double on, double off, double alpha) {
  const double dash[] = {on, off};
  cairo_set_dash(cr, dash, 2, 0);
  setColor(cr, c, alpha);
  cairo_set_line_width(cr, lineWidth);
  cairo_stroke(cr);
  cairo_set_dash(cr, nullptr, 0, 0);
}

void limb(cairo_t* cr, const PathFn& centreLine, Rgb fill, double thickness, double lineWidth) {
  cairo_new_path(cr);
  centreLine(cr);
  // The wider stroke leaves a rim of lineWidth on each side: thickness 10 with lineWidth 2 strokes
  // 14, then 10 on top. Stroking clears the path, so the centre line is built twice.
  strokeLine(cr, outlineOf(fill), thickness + 2 * lineWidth);
  centreLine(cr);
  strokeLine(cr, fill, thickness);
}

void shine(cairo_t* cr, double cx, double cy, double rx, double ry, double alpha) {
  ellipsePath(cr, cx, cy, rx, ry);
  setColor(cr, kWhite, alpha);
  cairo_fill(cr);
}

}  // namespace content
