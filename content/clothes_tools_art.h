// The clothes workshop's tools and rooms, the same for every item: the scissors and the mover of
// the cutting desk, the sewing machine and its pedal, the iron with its stand, the progress bar,
// the room of the sewing, ironing and decorating scenes, and two pieces both workshops share (the
// done button and the decorations' panel shelf).
#pragma once

#include "content/atlas.h"
#include "content/canvas.h"

#include <string>
#include <vector>

namespace content {

// G1_Sprite1's tool frames: "G1L1_SMachine1..8.png", "G1L1_Presure1..3.png",
// "G1L1_IronStand.png", "G1L1_IronDesk.png", "G1L1_IronMove.png", "PBar_C1.png", "PBar_C2.png",
// "G1L1_Scissor1.png", "G1L1_Scissor2.png", "G1L1_Mover.png".
std::vector<Frame> clothesToolFrames();

// "G2L2_Desk1.png": one shelf of the decorations' panel (clothes decorating, shoe painting and
// shoe decorating). It lives in an atlas of the shoe painting scene, where its name puts it.
Frame panelShelfFrame();

// Picture files: "BG_A2.png" (the room), "BTN_Right.png" (the done button) and the particle
// textures.
std::vector<std::string> clothesToolPictureNames();
Picture drawClothesToolPicture(const std::string& file);

}  // namespace content
