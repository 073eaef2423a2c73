#pragma once
// Sole cutting, the first of the four scenes that make a pair of shoes (line 3): the item chosen
// in the picker is copied from SUB_LVL_STORE when the scene is made. For now the scene holds its
// room (background, table) and the back button, which asks for an advert and returns to the shop;
// the leather, the laser cutter and the two passes grow from init's layout.

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class Sprite;
}  // namespace cb

class G2_LVL1 : public cb::Scene {
 public:
  static G2_LVL1* createScene();
  static G2_LVL1* create();

  G2_LVL1();
  ~G2_LVL1() override;
  bool init() override;

  void BACK_BTN_CLICKED();

  // ---- copied from the globals when the scene is made
  int ITEM = 0;  // SUB_LVL_STORE

  // ---- nodes (owned by the node tree)
  cb::Size WIN_SIZE;
  cb::Vec2 WIN_CENTER;
  cb::Vec2 TOUCH_POS;
  cb::Sprite* BG_SPR = nullptr;
  cb::Sprite* TABLE_SPR = nullptr;
  cb::Button* BACK_BTN = nullptr;

 protected:
  // The fixed layout of the scene, built once by init.
  void BUILD_LAYOUT_1();
};
