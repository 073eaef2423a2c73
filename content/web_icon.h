// The game's icon for the browser build's web app manifest and home screens: a rabbit under the
// shop's striped awning, on a rounded square that fills the whole picture (safe for the masks
// phones put over an icon).
#pragma once

#include <string>
#include <vector>

#include "content/canvas.h"

namespace content {

// "Web_Icon192.png", "Web_Icon512.png": the sizes the manifest names.
struct WebIcon {
  std::string file;
  int size;
};
const std::vector<WebIcon>& webIcons();

Picture drawWebIcon(int size);

}  // namespace content
