#pragma once
// Clothes decorating, the last of the four clothes scenes. The finished garment lies on the
// table; 1.5 s in, a panel of shelves slides in at the right edge with one button for each
// decoration the item's data lists ("DECO_WEAR_%d_%d": "DecoV2" places, "Deco_1" choices). A tap
// on a button puts that decoration on the garment with a sparkle (as often as the child likes);
// the first choice brings up the done button. Done sends the panel away, plays a jingle with
// hearts and confetti, and 3 s later the shop opens with ShopEntry::Won: the customer pays.
//
// Data without a place or a choice, or a choice without its pictures' names, sends the scene
// back to the shop with one data error.

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/value.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class ScrollView;
class Sprite;
}  // namespace cb

class ClothesDecoratingScene : public cb::Scene {
 public:
  static ClothesDecoratingScene* create();

  ClothesDecoratingScene();
  ~ClothesDecoratingScene() override;
  bool init() override;

  void FETCH_DATA();             // thumbnails and decorations of the choices
  void DECO_BTN_CLICKED(int i);  // choice i (from 0) goes on the garment
  void DONE_METHOD();            // the finish
  void LC_METHOD();              // back to the shop with "WIN"
  void BACK_BTN_CLICKED();

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;

  // ---- copied from the globals when the scene is made
  int LEVEL = 0;      // GameState::line
  int SUB_LEVEL = 0;  // GameState::item

  // ---- state
  cb::Size WIN_SIZE;
  cb::Vec2 TOUCH_POS;                      // the last touch in the scene
  std::vector<cb::Vec2> PLACES;            // "DecoV2"
  std::vector<std::string> THUMBNAILS;     // "Thumb_Img" of each choice
  std::vector<std::string> DECORATIONS;    // "Deco_Img" of each choice
  std::vector<cb::Vec2> BUTTON_POSITIONS;  // (125, 30 + 200 i), canvas points
  bool DATA_OK = false;  // false: the data was faulty and the scene is on its way to the shop
  int chosen_ = -1;      // the choice on the garment now (none yet: -1)

  cb::Value DATA;       // the whole file
  cb::Value ITEM_DATA;  // "DECO_WEAR_%d_%d"
  cb::Value DECO_V2;    // "DecoV2"
  cb::Value DECO_1;     // "Deco_1"

  // ---- nodes (owned by the node tree)
  cb::Sprite* BG_SPR = nullptr;
  cb::Sprite* TABLE_SPR = nullptr;
  cb::Sprite* WEAR_SPR = nullptr;
  std::vector<cb::Sprite*> PLACE_NODES;  // invisible 100 x 100 boxes on the garment
  cb::ScrollView* PANEL = nullptr;
  std::vector<cb::Sprite*> SHELVES;
  std::vector<cb::Button*> DECO_BTNS;  // tag i + 1, name "OPEN"; their thumbnail child "IMG"
  cb::Button* BACK_BTN = nullptr;
  cb::Button* DONE_BTN = nullptr;  // "OUT" until the first choice, then "IN"

 protected:
  void READ_DATA();  // throws cb::DataError
  void BUILD_PANEL();
};
