#pragma once
// Cloth cutting, the first of the four scenes that make a piece of clothing (lines 1 and 2):
// LEVEL_STORE and SUB_LVL_STORE choose the cloth. For now the scene holds its room (background,
// table) and the back button, which asks for an advert and returns to the shop; the desk, the
// cloth, the wooden parts and the cutting are built by the steps that grow from init's layout.

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class Sprite;
}  // namespace cb

class G1_LVL1 : public cb::Scene {
 public:
  static G1_LVL1* createScene();
  static G1_LVL1* create();

  G1_LVL1();
  ~G1_LVL1() override;
  bool init() override;

  void BACK_BTN_CLICKED();

  // ---- copied from the globals when the scene is made
  int LEVEL = 0;      // LEVEL_STORE
  int SUB_LEVEL = 0;  // SUB_LVL_STORE

  // ---- nodes (owned by the node tree)
  cb::Size WIN_SIZE;
  cb::Vec2 TOUCH_POS;
  cb::Sprite* BG_SPR = nullptr;
  cb::Sprite* TABLE_SPR = nullptr;
  cb::Button* BACK_BTN = nullptr;

 protected:
  // The fixed layout of the scene, built once by init.
  void BUILD_LAYOUT_1();
};
