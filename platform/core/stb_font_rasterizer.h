#pragma once
// TrueType text with stb_truetype, the same for every driver (window, headless, browser), so a
// label has the same size in a test as on the screen. Fonts are opened from their bytes, which
// are kept while the rasterizer lives. Sizes are whole pixels per em (the point size rounded).

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/font_rasterizer.h"

namespace cb::core {

class StbFontRasterizer : public FontRasterizer {
 public:
  StbFontRasterizer();
  ~StbFontRasterizer() override;
  StbFontRasterizer(const StbFontRasterizer&) = delete;
  StbFontRasterizer& operator=(const StbFontRasterizer&) = delete;

  bool openFont(const std::string& name, std::vector<unsigned char> bytes,
                std::string& error) override;
  bool isOpen(const std::string& name) const override;
  // The width of the widest line and the font's height plus a line skip per further line.
  bool measure(const std::string& font, float pointSize, const std::string& text, Size& out,
               std::string& error) override;
  bool rasterize(const std::string& font, float pointSize, const std::string& text, TextAlign align,
                 Image& out, std::string& error) override;

 private:
  struct Face;
  const Face* face(const std::string& name, std::string& error) const;
  std::map<std::string, std::unique_ptr<Face>> faces_;
};

}  // namespace cb::core
