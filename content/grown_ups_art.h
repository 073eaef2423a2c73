// Pictures of the grown-ups' side of the game: the gate that stands before anything leaving the
// game (its paper card, the nine number tiles, the ring round a held tile, the hold bar, the
// close button, the dimming over the scene), the title's small corner button and the parents'
// corner (its card and the on/off switches).
#pragma once

#include "content/canvas.h"

#include <string>
#include <vector>

namespace content {

// Plain picture files: "Gate_Panel.png", "Gate_Digit1.png" to "Gate_Digit9.png",
// "Gate_Ring.png", "Gate_Bar.png", "Gate_BarFill.png", "Gate_Close.png", "Gate_Dim.png",
// "BTN_Parents.png", "Parents_Panel.png", "Parents_Button.png", "Switch_On.png",
// "Switch_Off.png".
std::vector<std::string> grownUpsPictureFileNames();
Picture drawGrownUpsPicture(const std::string& file);

}  // namespace content
