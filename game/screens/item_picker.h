#pragma once
// The item picker: every item of the ordered product line (GameState::line) as a swinging picture
// frame on a horizontal strip the player can drag. Tapping an item stores its number in
// GameState::item, asks the host for a full-screen advert and opens the first workshop scene of the
// line (G1_LVL1 for clothes, G2_LVL1 for shoes). The back button returns to the shop, where the
// waiting customer then leaves sad.

#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class ScrollView;
class Sprite;
}  // namespace cb

class ItemPickerScene : public cb::Scene {
 public:
  static ItemPickerScene* create();

  ItemPickerScene();
  ~ItemPickerScene() override;
  bool init() override;

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;

  // Item buttons call this with their tag (1-based).
  void LVL_BTN_CLICKED(int item);
  // Leaves for the workshop of the line.
  void GO_PLAY(int item);
  void BACK_BTN_CLICKED();

  // ---- nodes (owned by the node tree) and layout
  cb::Vec2 TOUCH_POS;
  cb::Size WIN_SIZE;
  cb::Sprite* BG_SPR = nullptr;
  float INNER_W = 0;                   // the strip's width in pixels
  std::vector<cb::Vec2> SLOT_POS;      // design positions of the items, in item order
  std::vector<cb::Button*> ITEM_BTNS;  // button i (tag i) is item i
  cb::ScrollView* SCROLL_VIEW = nullptr;
  cb::Button* BACK_BTN = nullptr;

 private:
  void convertTouch(cb::Touch* touch);
};
