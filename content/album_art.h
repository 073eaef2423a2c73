// Pictures of the album: the title's book button, the album's room and open book, its cards, the
// face badge, the page arrows, the grown-ups' corner button and the friendly picture of an empty
// album.
#pragma once

#include <string>
#include <vector>

#include "content/atlas.h"
#include "content/canvas.h"

namespace content {

// The album's frames, added to Common_Sprite1.
std::vector<Frame> albumFrames();
// The album's picture files (BTN_Album.png, BG_Album.png, Album_Book.png).
std::vector<std::string> albumPictureFileNames();
Picture drawAlbumPicture(const std::string& file);

}  // namespace content
