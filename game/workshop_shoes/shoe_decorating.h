#pragma once
// Shoe decorating, the last of the four shoe scenes. The finished shoe of the chosen item, in the
// chosen colour (GameState::shoeColour) with its trimmings, rises onto a stand; the palette at the
// right edge offers the item's decorations ("Data_V2.plist": DECO_WEAR_3_<item>). Each pick puts
// its decoration on one of the shoe's places with a burst of sparks, replacing what that place
// held; wings flap. The next button ends it: hearts and confetti fly, and 3 s later the shop entry
// becomes// "WIN" and the shop opens, where the customer pays. The back button leads to the shop
// (no advert). Faulty decoration data says so in the log and leads back to the shop.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/value.h"
#include "game/workshop_shoes/shoe_scene.h"

namespace cb {
class Button;
class ScrollView;
class Sprite;
}  // namespace cb

class ShoeDecoratingScene : public ShoeScene {
 public:
  static ShoeDecoratingScene* create();

  ShoeDecoratingScene();
  ~ShoeDecoratingScene() override;
  bool init() override;

  // ---- the steps
  void FETCH_DATA();  // the five lists of the choices
  void READY_SHOES_DECO(cb::Sprite* node, int n, std::string mode);
  void DECO_BTN_CLICKED(int k);  // decoration k goes onto its place
  void DONE_METHOD();            // the next button: the celebration
  void LC_METHOD();              // 3 s later: "WIN", back to the shop
  void BACK_BTN_CLICKED();

  // ---- copied from the globals when the scene is made
  int ITEM = 0;        // GameState::item
  cb::Color3B COLOUR;  // GameState::shoeColour

  // ---- state
  cb::Size WIN_SIZE;
  cb::Vec2 WIN_CENTER;
  cb::Value DATA_MAP;            // the whole of "Data_V2.plist"
  cb::Value ITEM_MAP;            // its DECO_WEAR_<line>_<item>
  cb::Value PLACE_VALUES;        // "DecoV2"
  cb::Value CHOICE_VALUES;       // "Deco_1"
  std::vector<cb::Vec2> PLACES;  // the decoration places, in the sole's own coordinates
  std::vector<std::string> THUMB_NAMES;
  std::vector<std::string> DECO_NAMES;
  std::vector<int> PARENTS;  // the place each choice goes to
  std::vector<float> SCALES;
  std::vector<cb::Vec2> ANCHORS;
  std::vector<cb::Vec2> PALETTE_POS;  // (125, 30 + 200 k)
  std::vector<cb::Vec2> UPPER_OFFSETS;
  std::vector<cb::Sprite*> PLACE_HOLDERS;
  std::vector<cb::Button*> CHOICE_BTNS;
  std::vector<int> onPlace_;  // the choice on each place now (none: -1)

  // ---- nodes (owned by the node tree)
  cb::Sprite* BG_SPR = nullptr;
  cb::Sprite* BG_FRONT = nullptr;
  cb::Sprite* STAND_SPR = nullptr;
  cb::Sprite* SOLE_SPR = nullptr;
  cb::ScrollView* PALETTE = nullptr;
  cb::Button* BACK_BTN = nullptr;
  cb::Button* NEXT_BTN = nullptr;  // "OUT" until the first pick, then "IN"

 private:
  void readData();
  void BUILD_LAYOUT();
};
