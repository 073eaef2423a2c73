/*
 * Turns UTF-8 text into a size in pixels or a white picture whose alpha channel holds the glyphs'
 * coverage. A font must first pass openFont, which checks its table directory and stores it under
 * a name; measuring and drawing then look it up by that name. Drawing measures first, and both go
 * through the same size rounding, line splitting and layout, so the glyphs are placed by the
 * numbers the picture was sized with.
 */
#include "platform/core/stb_font_rasterizer.h"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>

namespace cb::core {

namespace {

constexpr int kMaxPixelSize = 1000;

// TrueType stores its numbers big-endian. Each byte is widened before the shift, since a promoted
// int would overflow on a high byte of 0x80 or more.
uint32_t be32(const unsigned char* p) {
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

// stb_truetype reads tables wherever the font's directory says they are, without knowing the
// file's size: a directory that points past the end is refused here, before it is used.
bool tablesInside(const std::vector<unsigned char>& bytes, int offset, std::string& error) {
  const size_t size = bytes.size();
  // The offset is negative when stb_truetype finds no font in the bytes, so the sign is tested
  // before the cast to size_t.
  if (offset < 0 || size < static_cast<size_t>(offset) + 12) {
    error = "not a TrueType font";
    return false;
  }
  const unsigned char* dir = bytes.data() + offset;
  // The table count is at bytes 4 and 5 of the 12-byte header, followed by 16 bytes per table: 10
  // tables at offset 0 need 172 bytes.
  const size_t tables = (size_t(dir[4]) << 8) | dir[5];
  if (tables == 0 || static_cast<size_t>(offset) + 12 + tables * 16 > size) {
    error = "a TrueType font with a broken table directory";
    return false;
  }
  for (size_t i = 0; i < tables; ++i) {
    const unsigned char* entry = dir + 12 + i * 16;
    // The sum is taken in 64 bits: in 32 bits a start of 0xFFFFFFF0 plus a length of 0x20 would
    // wrap to 0x10 and pass. Table offsets count from the start of the file, not from the
    // directory.
    const uint64_t start = be32(entry + 8), length = be32(entry + 12);
    if (start + length > size) {
      error = "a TrueType font cut short (a table lies past its end)";
      return false;
    }
  }
  return true;
}

// The code points of a UTF-8 text; a broken sequence gives U+FFFD.
std::vector<uint32_t> codePoints(const std::string& text) {
  std::vector<uint32_t> out;
  out.reserve(text.size());
  const auto* s = reinterpret_cast<const unsigned char*>(text.data());
  const size_t n = text.size();
  for (size_t i = 0; i < n;) {
    const unsigned c = s[i];
    size_t extra = 0;
    uint32_t cp = c;
    if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else if (c >= 0x80) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    bool ok = true;
    for (size_t k = 1; k <= extra && ok; ++k) {
      // The bound is tested before the byte is read, so a sequence cut off at the end of the text
      // is not followed past it.
      ok = i + k < n && (s[i + k] & 0xC0) == 0x80;
      if (ok) cp = (cp << 6) | (s[i + k] & 0x3F);
    }
    // Only the lead byte is skipped, and what follows is read afresh: C3 41 gives U+FFFD and then
    // "A".
    if (!ok) {
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    out.push_back(cp);
    i += extra + 1;
  }
  return out;
}

// There is at least one line, even for empty text, and measure's lines.size() - 1 counts on that.
// "a\n" gives two lines, the second empty.
std::vector<std::vector<uint32_t>> splitLines(const std::string& text) {
  std::vector<std::vector<uint32_t>> lines(1);
  for (uint32_t cp : codePoints(text)) {
    if (cp == '\n') {
      lines.emplace_back();
      continue;
    }
    lines.back().push_back(cp);
  }
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return lines;
}

// Halves round away from zero, so 12.5 becomes 13; a NaN or infinite size falls back to 12.
int pixelSize(float pointSize) {
  if (!std::isfinite(pointSize)) pointSize = 12.f;
  return std::clamp(static_cast<int>(std::lround(pointSize)), 1, kMaxPixelSize);
}

}  // namespace

// The info points into bytes, so bytes must not change or be reallocated once stbtt_InitFont has
// run.
struct StbFontRasterizer::Face {
  std::vector<unsigned char> bytes;
  stbtt_fontinfo info{};
  int ascent = 0, descent = 0, lineGap = 0;  // font units

  struct Metrics {
    float scale;
    int ascent;    // pixels above the baseline
    int height;    // one line, pixels
    int lineSkip;  // from one baseline to the next
  };
  // Descent is normally negative, so subtracting it adds the part below the baseline. With a scale
  // of 1/128, ascent 1900, descent -500 and gap 100, this gives ascent 15, height 19 and line skip
  // 20.
  Metrics metrics(int size) const {
    Metrics m;
    m.scale = stbtt_ScaleForMappingEmToPixels(&info, static_cast<float>(size));
    m.ascent = static_cast<int>(std::ceil(ascent * m.scale));
    m.height = static_cast<int>(std::ceil((ascent - descent) * m.scale));
    m.lineSkip = static_cast<int>(std::ceil((ascent - descent + lineGap) * m.scale));
    return m;
  }

  // One line laid out: where each glyph's pen stands, and the line's ink and advance extent.
  struct Layout {
    std::vector<float> pen;
    int minX = 0, maxX = 0;
    int width() const { return maxX - minX; }
  };
  Layout layout(const std::vector<uint32_t>& line, float scale) const {
    Layout l;
    float x = 0;
    int prev = 0;
    for (uint32_t cp : line) {
      const int glyph = stbtt_FindGlyphIndex(&info, static_cast<int>(cp));
      // Kerning moves the pen before this glyph's position is stored; glyph 0 (missing) as the
      // previous one gets none.
      if (prev) x += stbtt_GetGlyphKernAdvance(&info, prev, glyph) * scale;
      int advance = 0, bearing = 0;
      stbtt_GetGlyphHMetrics(&info, glyph, &advance, &bearing);
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      // The pen keeps its fraction: at 10.25 the glyph is shaped with a shift of 0.25 and placed
      // from column 10. rasterize must split it the same way, or ink would leave the measured box.
      const float shift = x - std::floor(x);
      stbtt_GetGlyphBitmapBoxSubpixel(&info, glyph, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
      const int base = static_cast<int>(std::floor(x));
      l.pen.push_back(x);
      if (x1 > x0) {
        // minX starts at 0 and only drops when ink reaches left of the line's start: -2 to 30
        // makes a width of 32.
        l.minX = std::min(l.minX, base + x0);
        l.maxX = std::max(l.maxX, base + x1);
      }
      x += advance * scale;
      // The advance counts as well as the ink, so trailing spaces widen the line.
      l.maxX = std::max(l.maxX, static_cast<int>(std::ceil(x)));
      prev = glyph;
    }
    return l;
  }
};

StbFontRasterizer::StbFontRasterizer() = default;
StbFontRasterizer::~StbFontRasterizer() = default;

bool StbFontRasterizer::openFont(const std::string& name, std::vector<unsigned char> bytes,
                                 std::string& error) {
  if (bytes.size() < 12) {
    error = "not a TrueType font";
    return false;
  }
  auto f = std::make_unique<Face>();
  f->bytes = std::move(bytes);
  const int offset = stbtt_GetFontOffsetForIndex(f->bytes.data(), 0);
  if (!tablesInside(f->bytes, offset, error)) return false;
  if (!stbtt_InitFont(&f->info, f->bytes.data(), offset)) {
    error = "not a TrueType font stb_truetype reads";
    return false;
  }
  stbtt_GetFontVMetrics(&f->info, &f->ascent, &f->descent, &f->lineGap);
  if (f->ascent - f->descent <= 0) {
    error = "a TrueType font without a usable height";
    return false;
  }
  // Stored only after every check, so a failed open leaves an earlier font of this name in place.
  // A successful one destroys that earlier Face, and pointers to it with it.
  faces_[name] = std::move(f);
  return true;
}

bool StbFontRasterizer::isOpen(const std::string& name) const {
  return faces_.count(name) != 0;
}

const StbFontRasterizer::Face* StbFontRasterizer::face(const std::string& name,
                                                       std::string& error) const {
  auto it = faces_.find(name);
  if (it == faces_.end()) {
    error = "the font " + name + " is not open";
    return nullptr;
  }
  return it->second.get();
}

bool StbFontRasterizer::measure(const std::string& font, float pointSize, const std::string& text,
                                Size& out, std::string& error) {
  const Face* f = face(font, error);
  if (!f) return false;
  out = Size();
  if (text.empty()) return true;
  const Face::Metrics m = f->metrics(pixelSize(pointSize));
  const auto lines = splitLines(text);
  int width = 0;
  for (const auto& line : lines) width = std::max(width, f->layout(line, m.scale).width());
  const int height = m.height + static_cast<int>(lines.size() - 1) * m.lineSkip;
  out = Size(static_cast<float>(width), static_cast<float>(height));
  return true;
}

bool StbFontRasterizer::rasterize(const std::string& font, float pointSize, const std::string& text,
                                  TextAlign align, Image& out, std::string& error) {
  out = Image();
  Size size;
  if (!measure(font, pointSize, text, size, error)) return false;
  // Success with an empty picture, as for empty text.
  if (size.width <= 0 || size.height <= 0) return true;  // nothing to show
  const Face* f = face(font, error);
  const Face::Metrics m = f->metrics(pixelSize(pointSize));
  out.width = static_cast<int>(size.width);
  out.height = static_cast<int>(size.height);
  if (!out.pixels.assign(out.expectedBytes(), 0)) {
    error = "no memory for the text's picture";
    out = Image();
    return false;
  }
  // White everywhere; the glyphs live in the alpha channel.
  for (size_t i = 0; i < out.pixels.size(); i += 4)
    out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 255;

  const auto lines = splitLines(text);
  std::vector<unsigned char> glyphPixels;
  for (size_t n = 0; n < lines.size(); ++n) {
    const auto& line = lines[n];
    if (line.empty()) continue;
    const Face::Layout l = f->layout(line, m.scale);
    // Shifts the line so that ink left of its start lands at column 0 or later; alignment then
    // shares out the spare width, 20 pixels for a centred 60 in 100.
    int left = -l.minX;
    if (align == TextAlign::Center) left += (out.width - l.width()) / 2;
    if (align == TextAlign::Right) left += out.width - l.width();
    // Counted from the line's index, so the empty lines skipped above still take up their height.
    const int baseline = static_cast<int>(n) * m.lineSkip + m.ascent;
    for (size_t g = 0; g < line.size(); ++g) {
      const int glyph = stbtt_FindGlyphIndex(&f->info, static_cast<int>(line[g]));
      const float shift = l.pen[g] - std::floor(l.pen[g]);
      int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
      stbtt_GetGlyphBitmapBoxSubpixel(&f->info, glyph, m.scale, m.scale, shift, 0, &x0, &y0, &x1,
                                      &y1);
      const int w = x1 - x0, h = y1 - y0;
      if (w <= 0 || h <= 0) continue;
      glyphPixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
      stbtt_MakeGlyphBitmapSubpixel(&f->info, glyphPixels.data(), w, h, w, m.scale, m.scale, shift,
                                    0, glyph);
      const int ox = left + static_cast<int>(std::floor(l.pen[g])) + x0;
      const int oy = baseline + y0;
      for (int y = 0; y < h; ++y) {
        const int ty = oy + y;
        // Ink above or below the picture is cut off, since the height comes from the font's
        // metrics and not from the glyphs' boxes.
        if (ty < 0 || ty >= out.height) continue;
        for (int x = 0; x < w; ++x) {
          const int tx = ox + x;
          if (tx < 0 || tx >= out.width) continue;
          const unsigned char a = glyphPixels[static_cast<size_t>(y) * w + x];
          unsigned char& dst =
              out.pixels[(static_cast<size_t>(ty) * static_cast<size_t>(out.width) + tx) * 4 + 3];
          // Where glyph boxes overlap the stronger coverage stays: 40 over 200 leaves 200, where
          // plain writing would cut into the neighbour.
          dst = std::max(dst, a);
        }
      }
    }
  }
  return true;
}

}  // namespace cb::core
