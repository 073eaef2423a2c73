#pragma once
// TrueType text with SDL2_ttf. TTF_Init runs on first use; opened fonts are kept by (path, size).
// Needs no window, so headless runs measure labels with the real font.

#include <map>
#include <string>
#include <utility>

#include "engine/assets/font_rasterizer.h"

typedef struct _TTF_Font TTF_Font;

namespace cb::sdl {

class SdlFontRasterizer : public FontRasterizer {
 public:
  SdlFontRasterizer();
  ~SdlFontRasterizer() override;
  SdlFontRasterizer(const SdlFontRasterizer&) = delete;
  SdlFontRasterizer& operator=(const SdlFontRasterizer&) = delete;

  bool measure(const std::string& fontPath, float pointSize, const std::string& text, Size& out,
               std::string& error) override;
  // White text on transparent, straight alpha; several lines are aligned by `align`.
  bool rasterize(const std::string& fontPath, float pointSize, const std::string& text,
                 TextAlign align, Image& out, std::string& error) override;

 private:
  TTF_Font* font(const std::string& path, float pointSize, std::string& error);
  bool ready_ = false;
  std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
};

}  // namespace cb::sdl
