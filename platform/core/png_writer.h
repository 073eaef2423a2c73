#pragma once
// PNG files of pictures (screenshots, the contact sheet), made in memory with stb_image_write; the
// driver saves the bytes (a file on the desktop, a download in a browser).

#include <string>
#include <vector>

#include "engine/render/image.h"

namespace cb::core {

// RGBA8 rows from the top, written as they are. False (with `error`) for an empty picture.
bool encodePng(const Image& image, std::vector<unsigned char>& out, std::string& error);

}  // namespace cb::core
