// The clothes workshop's content (lines 1 and 2): its atlases G1_Sprite1, G1L1_Wear*_Sprite* and
// G1L2_Wear*_Sprite*, its picture files, its particle files, and its entries of "Data_V2.plist"
// (WEAR_%d_%d and DECO_WEAR_1_%d / DECO_WEAR_2_%d). It also draws what both workshops share: the
// panel shelf "G2L2_Desk1.png", the done button "BTN_Right.png" and the celebration particles
// "Part_Heart1.plist", "Part_Confatti1.plist", "Part_Confatti2.plist".
#pragma once

#include "content/atlas.h"
#include "content/canvas.h"
#include "content/particles.h"
#include "content/plist_writer.h"

#include <functional>
#include <string>
#include <vector>

namespace content {

// Work its atlases, pictures and level data share (each item's design), one task an item, to
// run before them so that they do not wait for it one after another.
std::vector<std::function<void()>> clothesPreparation();

// True for the atlases this workshop fills (named without ".plist").
bool isClothesAtlas(const std::string& atlas);
std::vector<Frame> clothesAtlasFrames(const std::string& atlas);
// Frames this workshop draws for an atlas of the other one (the shared panel shelf).
std::vector<Frame> clothesFramesForOtherAtlas(const std::string& atlas);

// The plain picture files of this workshop and their pictures.
std::vector<std::string> clothesPictureFileNames();
Picture drawClothesPicture(const std::string& file);

std::vector<NamedParticle> clothesParticles();

// Adds this workshop's entries to the root dictionary of "Data_V2.plist".
void addClothesLevelData(PlistValue& dataV2);

}  // namespace content
