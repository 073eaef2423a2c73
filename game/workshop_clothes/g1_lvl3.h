#pragma once
// Ironing, the third of the four clothes scenes: the sewn garment is ironed smooth.
// For now the scene holds its room and the back button; the rest grows from init's layout.

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class Sprite;
}  // namespace cb

class G1_LVL3 : public cb::Scene {
 public:
  static G1_LVL3* createScene();
  static G1_LVL3* create();

  G1_LVL3();
  ~G1_LVL3() override;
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
