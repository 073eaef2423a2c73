// Pictures of the title, the shop, the item picker and the shared hint hands.
#pragma once

#include "content/atlas.h"
#include "content/canvas.h"

#include <functional>
#include <string>
#include <vector>

namespace content {

// Main_Sprite1: the title's and the shop's frames (title parts, decor, bubble, coin, parcel).
std::vector<Frame> mainFrames();
// LVLS_Sprite1: the picker's frames and the icon of every item of the catalogue.
std::vector<Frame> pickerFrames();
// Common_Sprite1: the hint hands.
std::vector<Frame> commonFrames();

// Pictures loaded as plain image files (backgrounds, walls, counters, buttons).
std::vector<std::string> pictureFileNames();
Picture drawPictureFile(const std::string& file);

// A round button's face: a coloured disc on a darker rim, with a ring and a shine (the BTN_*.png
// picture files).
void roundButton(cairo_t* cr, double cx, double cy, double r, Rgb colour);
// Fills the path white with a thick dark edge: a button's symbol.
void symbolOutlined(cairo_t* cr, const std::function<void(cairo_t*)>& path);

// Full-window pictures are drawn for this canvas.
constexpr int kWindowW = 1385;
constexpr int kWindowH = 768;

// The colours of a room: striped wallpaper over a panelled dado, a planked floor.
struct RoomLook {
  Rgb wall, stripe, panel, rail, floor, plank;
};
// A full-window room, the floor meeting the wall 260 px up, with two strings of bunting if asked.
Picture roomPicture(const RoomLook& look, bool withBunting);
// A string of little flags from x0 to x1, hanging by `sag` at its middle.
void bunting(cairo_t* cr, double x0, double x1, double y, double sag, int flags);

}  // namespace content
