#include "content/shoe_content.h"

#include "content/workshop_art.h"

namespace content {

bool isShoeAtlas(const std::string& atlas) {
  return atlas.rfind("G2L", 0) == 0 || atlas.rfind("STKR_", 0) == 0;
}

std::vector<Frame> shoeAtlasFrames(const std::string& atlas) {
  if (atlas == "G2L1_Sprite1") return shoeWorkshopFrames();
  return placeholderFrames(atlas);
}

std::vector<std::string> shoePictureFileNames() {
  return {};
}

Picture drawShoePicture(const std::string& file) {
  (void)file;
  return Picture(4, 4);
}

std::vector<NamedParticle> shoeParticles() {
  return {};
}

void addShoeLevelData(PlistValue& dataV2) {
  (void)dataV2;
}

PlistValue shoeDataMap1() {
  return PlistValue::dict();
}

}  // namespace content
