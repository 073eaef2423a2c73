// The shoe workshop's full-window pictures (1385 x 768): the nailing room "BG_P1.png", the
// decorating room "BG_P3.png", and the fronts drawn over the rooms: "BG_Q1.png" (decorating) and
// "BG_Q2.png" (painting, over the picker's room "BG_P2.png", and nailing).
#pragma once

#include "content/canvas.h"

#include <string>
#include <vector>

namespace content {

std::vector<std::string> shoeRoomFileNames();
Picture drawShoeRoom(const std::string& file);

}  // namespace content
