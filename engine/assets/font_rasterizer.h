#pragma once
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/image.h"

namespace cb {

class AssetStore;

enum class TextAlign { Left, Center, Right };

// Measures and draws text in a TrueType font. One module of platform/ does it for every driver
// (window, headless, browser), so the sizes of labels are the same in tests as on the screen.
// Fonts are opened once from the bytes of their files and then named by their pack name. Text
// is UTF-8 and may hold '\n' for several lines.
class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  // Opens the font `name` from its file's bytes (kept while the rasterizer lives). False (with
  // `error`) when they are not a font it reads.
  virtual bool openFont(const std::string& name, std::vector<unsigned char> bytes,
                        std::string& error) = 0;
  virtual bool isOpen(const std::string& name) const = 0;
  // Size in pixels of the rendered text; false when the font is not open.
  virtual bool measure(const std::string& font, float pointSize, const std::string& text, Size& out,
                       std::string& error) = 0;
  // White text on transparent, straight alpha (the label tints it with its colour), of the
  // measured size; lines are aligned by `align`.
  virtual bool rasterize(const std::string& font, float pointSize, const std::string& text,
                         TextAlign align, Image& out, std::string& error) = 0;
};

// Makes sure the font of that pack name is open: reads it through the asset store the first
// time. False when it is missing (counted by the store) or not a font (reported as broken).
bool openFontOnce(AssetStore& assets, FontRasterizer& fonts, const std::string& name);

}  // namespace cb
