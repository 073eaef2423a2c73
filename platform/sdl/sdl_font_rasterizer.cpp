/*
 * Measures UTF-8 text and draws it through SDL_ttf into RGBA images. Both public methods split the
 * text into lines and get their font from font(), which starts SDL_ttf on first need and keeps
 * each opened font until the rasterizer is destroyed. rasterize() calls measure() first and uses
 * the result as the image size, so a label's layout and its picture agree. An SDL_ttf or
 * font-opening failure comes back as false with `error` set.
 */
#include "platform/sdl/sdl_font_rasterizer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace cb::sdl {

namespace {

// Gives at least one line, even for empty text. A final newline adds an empty line: "a\n" becomes
// "a" and "", and so counts in the height.
std::vector<std::string> splitLines(const std::string& text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    const size_t nl = text.find('\n', start);
    if (nl == std::string::npos) {
      lines.push_back(text.substr(start));
      break;
    }
    lines.push_back(text.substr(start, nl - start));
    start = nl + 1;
  }
  // Text with Windows line ends leaves a '\r' on each line, which would otherwise be measured and
  // drawn as a glyph.
  for (auto& l : lines)
    if (!l.empty() && l.back() == '\r') l.pop_back();
  return lines;
}

int lineWidth(TTF_Font* font, const std::string& line) {
  if (line.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font, line.c_str(), &w, &h) != 0) return 0;
  return w;
}

}  // namespace

SdlFontRasterizer::SdlFontRasterizer() = default;

SdlFontRasterizer::~SdlFontRasterizer() {
  // Fonts must be closed while SDL_ttf is still running, so this comes before TTF_Quit.
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  if (ready_) TTF_Quit();
}

TTF_Font* SdlFontRasterizer::font(const std::string& path, float pointSize, std::string& error) {
  if (!ready_) {
    if (TTF_Init() != 0) {
      error = std::string("SDL_ttf cannot start: ") + TTF_GetError();
      return nullptr;
    }
    ready_ = true;
  }
  if (!std::isfinite(pointSize)) pointSize = 12.f;
  // The rounded size is also the cache key: 12.4 and 12 share one font, and 0.3 is raised to 1.
  const int size = std::clamp(static_cast<int>(std::lround(pointSize)), 1, 1000);
  const auto key = std::make_pair(path, size);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), size);
  if (!f) {
    error = std::string("the font cannot be opened: ") + TTF_GetError();
    return nullptr;
  }
  fonts_[key] = f;
  return f;
}

bool SdlFontRasterizer::measure(const std::string& fontPath, float pointSize,
                                const std::string& text, Size& out, std::string& error) {
  TTF_Font* f = font(fontPath, pointSize, error);
  if (!f) return false;
  out = Size();
  if (text.empty()) return true;
  const auto lines = splitLines(text);
  int width = 0;
  for (const auto& l : lines) width = std::max(width, lineWidth(f, l));
  // The last line takes the full font height and each earlier one a line skip: 3 lines with height
  // 20 and skip 24 give 20 + 2 * 24 = 68.
  const int height = TTF_FontHeight(f) + static_cast<int>(lines.size() - 1) * TTF_FontLineSkip(f);
  out = Size(static_cast<float>(width), static_cast<float>(height));
  return true;
}

bool SdlFontRasterizer::rasterize(const std::string& fontPath, float pointSize,
                                  const std::string& text, TextAlign align, Image& out,
                                  std::string& error) {
  out = Image();
  Size size;
  if (!measure(fontPath, pointSize, text, size, error)) return false;
  if (size.width <= 0 || size.height <= 0) return true;  // nothing to show
  TTF_Font* f = font(fontPath, pointSize, error);
  out.width = static_cast<int>(size.width);
  out.height = static_cast<int>(size.height);
  out.pixels.assign(static_cast<size_t>(out.width) * static_cast<size_t>(out.height) * 4u, 0);
  // White everywhere; the glyphs live in the alpha channel.
  for (size_t i = 0; i < out.pixels.size(); i += 4)
    out.pixels[i] = out.pixels[i + 1] = out.pixels[i + 2] = 255;

  const auto lines = splitLines(text);
  const int skip = TTF_FontLineSkip(f);
  const SDL_Color white{255, 255, 255, 255};
  for (size_t n = 0; n < lines.size(); ++n) {
    if (lines[n].empty()) continue;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, lines[n].c_str(), white);
    // A line that cannot be rendered or converted stays blank; the others are still drawn.
    if (!s) continue;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(s);
    if (!rgba) continue;
    int x0 = 0;
    // A 60 pixel line in a 100 pixel image starts at 20 when centred, at 40 when right-aligned.
    if (align == TextAlign::Center) x0 = (out.width - rgba->w) / 2;
    if (align == TextAlign::Right) x0 = out.width - rgba->w;
    const int y0 = static_cast<int>(n) * skip;
    if (SDL_MUSTLOCK(rgba)) SDL_LockSurface(rgba);
    const auto* src = static_cast<const uint8_t*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
      const int ty = y0 + y;
      // A rendered line may reach past the measured box, so pixels outside the image are dropped.
      if (ty < 0 || ty >= out.height) continue;
      for (int x = 0; x < rgba->w; ++x) {
        const int tx = x0 + x;
        if (tx < 0 || tx >= out.width) continue;
        const uint8_t a =
            src[static_cast<size_t>(y) * rgba->pitch + static_cast<size_t>(x) * 4 + 3];
        uint8_t& dst = out.pixels[(static_cast<size_t>(ty) * out.width + tx) * 4 + 3];
        // Neighbouring lines can overlap when the surface is taller than the skip; the larger
        // alpha keeps the later line's transparent pixels from erasing the earlier glyphs.
        dst = std::max(dst, a);
      }
    }
    if (SDL_MUSTLOCK(rgba)) SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
  }
  return true;
}

}  // namespace cb::sdl
