#include "content/clothes_content.h"

#include "content/workshop_art.h"

namespace content {

bool isClothesAtlas(const std::string& atlas) {
  return atlas == "G1_Sprite1" || atlas.rfind("G1L1_Wear", 0) == 0 ||
         atlas.rfind("G1L2_Wear", 0) == 0;
}

std::vector<Frame> clothesAtlasFrames(const std::string& atlas) {
  if (atlas == "G1_Sprite1") return clothesWorkshopFrames();
  return placeholderFrames(atlas);
}

std::vector<std::string> clothesPictureFileNames() {
  return {};
}

Picture drawClothesPicture(const std::string& file) {
  (void)file;
  return Picture(4, 4);
}

std::vector<NamedParticle> clothesParticles() {
  return {};
}

void addClothesLevelData(PlistValue& dataV2) {
  (void)dataV2;
}

}  // namespace content
