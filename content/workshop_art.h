// Pictures of the workshops that do not depend on the item being made: the rooms, the cutting
// desk and its decorations, and the tool shelves standing at the left edge of the window.
#pragma once

#include "content/atlas.h"
#include "content/canvas.h"

#include <string>
#include <vector>

namespace content {

// G1_Sprite1: the clothes workshop's shared frames ("TableDeco_1.png", "G1L1_Deco1..3.png").
std::vector<Frame> clothesWorkshopFrames();
// G2L1_Sprite1: the shoe workshop's shared frames ("TableDeco_3.png").
std::vector<Frame> shoeWorkshopFrames();

// Plain picture files: "BG_A1.png" (the cutting room), "G1L1_Desk.png" (the cutting desk),
// "BG_B1.png" (the shoe workshop with its workbench).
std::vector<std::string> workshopPictureFileNames();
Picture drawWorkshopPicture(const std::string& file);

}  // namespace content
