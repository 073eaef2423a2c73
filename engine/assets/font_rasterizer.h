#pragma once
#include <string>

#include "engine/core/geometry.h"
#include "engine/render/image.h"

namespace cb {

enum class TextAlign { Left, Center, Right };

// Measures and draws text in a TrueType font (SDL2_ttf on the desktop and headless alike, so the
// sizes of labels are real in tests). Text may hold '\n' for several lines.
class FontRasterizer {
 public:
  virtual ~FontRasterizer() = default;
  // Size in pixels of the rendered text; false when the font cannot be opened.
  virtual bool measure(const std::string& fontPath, float pointSize, const std::string& text,
                       Size& out, std::string& error) = 0;
  // White text on transparent, straight alpha (the label tints it with its colour).
  virtual bool rasterize(const std::string& fontPath, float pointSize, const std::string& text,
                         TextAlign align, Image& out, std::string& error) = 0;
};

}  // namespace cb
