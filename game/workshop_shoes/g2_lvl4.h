#pragma once
// Shoe decorating, the last of the four shoe scenes: the shoe gets its decorations and goes back
// to the shop with the customer waiting to pay.
// For now the scene holds its room and the back button; the rest grows from init's layout.

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class Sprite;
}  // namespace cb

class G2_LVL4 : public cb::Scene {
 public:
  static G2_LVL4* createScene();
  static G2_LVL4* create();

  G2_LVL4();
  ~G2_LVL4() override;
  bool init() override;

  void BACK_BTN_CLICKED();

  // ---- copied from the globals when the scene is made
  int LEVEL = 0;      // LEVEL_STORE
  int SUB_LEVEL = 0;  // SUB_LVL_STORE

  // ---- nodes (owned by the node tree)
  cb::Size WIN_SIZE;
  cb::Sprite* BG_SPR = nullptr;
  cb::Button* BACK_BTN = nullptr;
};
