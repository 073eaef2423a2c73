#include "content/clothes_content.h"

#include "content/clothes_design.h"
#include "content/clothes_item_art.h"
#include "content/clothes_tools_art.h"
#include "content/workshop_art.h"

#include <cstdio>
#include <map>
#include <stdexcept>

#include "game/toolkit/atlas_names.h"

namespace content {
namespace {

struct ItemAtlas {
  int line = 0, index = 0, page = 0;
};

// "G1L2_Wear4_Sprite3" -> line 2, item 4, page 3.
bool parseItemAtlas(const std::string& atlas, ItemAtlas& out) {
  int line = 0, index = 0, page = 0, used = 0;
  // %n stores how many characters were read and is not counted in the result of 3. Comparing it
  // with the length rejects trailing text: "G1L2_Wear4_Sprite3x" reads 18 of 19 characters. On
  // failure out is left untouched.
  if (std::sscanf(atlas.c_str(), "G1L%d_Wear%d_Sprite%d%n", &line, &index, &page, &used) != 3 ||
      used != static_cast<int>(atlas.size())) {
    return false;
  }
  out = {line, index, page};
  return true;
}

// How many atlases the game loads for an item.
int pagesOf(int line, int index) {
  // Ending the prefix in "_Sprite" keeps item 1 from also counting the atlases of an item 10.
  const std::string prefix =
      "G1L" + std::to_string(line) + "_Wear" + std::to_string(index) + "_Sprite";
  int n = 0;
  for (const char* atlas : GAME_ATLASES) n += std::string(atlas).rfind(prefix, 0) == 0;
  return n;
}

// Which of an item's pictures go on which of its pages: the cloth and its pieces together, the
// garment and its creased twin together, the rest shared out by size.
std::vector<ItemFrames> framesOnPage(int pages, int page) {
  using F = ItemFrames;
  static const std::map<int, std::vector<std::vector<F>>> kPlan = {
      {2,
       {{F::Cloth, F::Pieces, F::Parts},
        {F::Garment, F::Creased, F::CutLines, F::Outlines, F::Decorations, F::Pattern}}},
      {3,
       {{F::Cloth, F::Pieces},
        {F::Garment, F::Creased, F::Parts},
        {F::CutLines, F::Outlines, F::Decorations, F::Pattern}}},
      {4,
       {{F::Cloth, F::Pieces},
        {F::Garment, F::Creased},
        {F::Parts, F::Outlines},
        {F::CutLines, F::Decorations, F::Pattern}}},
  };
  const auto it = kPlan.find(pages);
  if (it == kPlan.end() || page < 1 || page > pages) {
    throw std::runtime_error("no page plan for " + std::to_string(pages) + " pages");
  }
  return it->second[static_cast<size_t>(page - 1)];
}

}  // namespace

std::vector<std::function<void()>> clothesPreparation() {
  std::vector<std::function<void()>> tasks;
  for (int line = 1; line <= 2; ++line) {
    for (int index = 1; index <= 6; ++index) {
      // Captured by value, because the tasks run after the loops have ended.
      tasks.emplace_back([line, index] { clothesDesign(line, index); });
    }
  }
  return tasks;
}

bool isClothesAtlas(const std::string& atlas) {
  ItemAtlas ignored;
  return atlas == "G1_Sprite1" || parseItemAtlas(atlas, ignored);
}

std::vector<Frame> clothesAtlasFrames(const std::string& atlas) {
  if (atlas == "G1_Sprite1") {
    std::vector<Frame> frames = clothesWorkshopFrames();
    for (Frame& f : clothesToolFrames()) frames.push_back(std::move(f));
    return frames;
  }
  ItemAtlas at;
  if (!parseItemAtlas(atlas, at)) throw std::runtime_error("not a clothes atlas: " + atlas);
  const ClothesDesign& design = clothesDesign(at.line, at.index);
  std::vector<Frame> frames;
  for (ItemFrames kind : framesOnPage(pagesOf(at.line, at.index), at.page)) {
    for (Frame& f : clothesItemFrames(design, kind)) frames.push_back(std::move(f));
  }
  return frames;
}

std::vector<Frame> clothesFramesForOtherAtlas(const std::string& atlas) {
  std::vector<Frame> frames;
  // Any other name yields an empty list, not an exception.
  if (atlas == "G2L2_Sprite1") frames.push_back(panelShelfFrame());
  return frames;
}

std::vector<std::string> clothesPictureFileNames() {
  return clothesToolPictureNames();
}

Picture drawClothesPicture(const std::string& file) {
  return drawClothesToolPicture(file);
}

}  // namespace content
