// Sprite atlases: trims the frames, packs them onto one page and writes the page PNG and its
// plist in the TexturePacker format 3 layout the engine's frame cache reads.
#pragma once

#include "content/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace content {

struct Frame {
  std::string name;  // the sprite frame name, e.g. "MNK1_Face.png"
  Picture picture;
};

struct AtlasInfo {
  int pageWidth = 0;
  int pageHeight = 0;
};

// Writes dir/<atlas>.png and dir/<atlas>.plist. Throws when the frames do not fit one page of at
// most 2048 x 2048 pixels or a name is used twice.
AtlasInfo writeAtlas(const std::string& dir, const std::string& atlas, std::vector<Frame>& frames);

// A frame of the given size drawn by `art` (y up, origin at the bottom left).
Frame drawFrame(const std::string& name, int w, int h, const std::function<void(cairo_t*)>& art);

// One small placeholder frame for an atlas whose pictures are not drawn yet.
std::vector<Frame> placeholderFrames(const std::string& atlas);

// "12", "-3.5": the shortest exact text of a number that is a multiple of 0.5.
std::string halfText(double v);

}  // namespace content
