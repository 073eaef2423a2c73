// The shoe workshop's content (line 3): its atlases G2L1_Sprite1, G2L1_Sprite2, G2L2_Sprite1,
// G2L2_Sprite2 and STKR_Sprite1..3, its picture files, its particle files, its entries of
// "Data_V2.plist" (DECO_WEAR_3_%d) and the laser path file "DataMap1.plist".
#pragma once

#include "content/atlas.h"
#include "content/canvas.h"
#include "content/particles.h"
#include "content/plist_writer.h"

#include <string>
#include <vector>

namespace content {

// True for the atlases this workshop fills (named without ".plist").
bool isShoeAtlas(const std::string& atlas);
std::vector<Frame> shoeAtlasFrames(const std::string& atlas);

// The plain picture files of this workshop and their pictures.
std::vector<std::string> shoePictureFileNames();
Picture drawShoePicture(const std::string& file);

std::vector<NamedParticle> shoeParticles();

// Adds this workshop's entries to the root dictionary of "Data_V2.plist".
void addShoeLevelData(PlistValue& dataV2);
// The root dictionary of "DataMap1.plist" (the laser path of the sole).
PlistValue shoeDataMap1();

}  // namespace content
