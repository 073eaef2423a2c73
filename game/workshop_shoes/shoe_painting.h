#pragma once
// Shoe painting, the second of the four shoe scenes. The sole of the chosen item stands on a
// stand and its white upper drops onto it. The child picks one of 15 colours from the palette at
// the right edge (GameState::shoeColour keeps it for nailing and decorating), confirms with the
// next button and presses the paint machine's nozzle five times: each press puffs coloured fog from
// two spray cans over the upper and lowers the paint level by a fifth. After the fifth the upper
// turns into its painted pieces. The second shoe gets the same colour with five more presses; then
// both painted shoes show and nailing (G2_LVL3) follows. The back button leads to the shop with an
// advert request.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "game/workshop_shoes/shoe_scene.h"

namespace cb {
class Button;
class ClippingNode;
class Layer;
class ProgressTimer;
class ScrollView;
class Sprite;
}  // namespace cb

class ShoePaintingScene : public ShoeScene {
 public:
  static ShoePaintingScene* create();

  ShoePaintingScene();
  ~ShoePaintingScene() override;
  bool init() override;

  // ---- the steps
  void START_STEP_1();           // the shoe, the palette, the machine and the sprays
  void DECO_BTN_CLICKED(int k);  // colour k is chosen
  void DONE_METHOD();            // the next button: the machine and the sprays come in
  void SHOW_HINT();              // the machine takes presses
  void COLOR_START();            // one press: the sprays puff
  void COLOR_FILL(int row);      // a row of fog on the upper
  void COLOR_STOP();             // the press is over
  void READY_SHOES_DECO(cb::Sprite* node, int n, std::string mode);
  void RIGHT_STEP_1();  // five presses: the upper is painted
  void RIGHT_STEP_2();  // the machine and the sprays leave
  void RIGHT_STEP_3();  // the shoe leaves (or both painted shoes show)
  void RIGHT_STEP_4();  // the second shoe, or the next scene
  void COMPLETE_LEVEL_1();
  void BACK_BTN_CLICKED();

  // Presses per shoe.
  static constexpr int PRESSES = 5;

  // ---- copied from the globals when the scene is made
  int ITEM = 0;  // GameState::item

  // ---- state
  cb::Size WIN_SIZE;
  cb::Vec2 WIN_CENTER;
  bool ACTIVE = false;                   // a press on the machine is taken
  std::vector<cb::Vec2> PALETTE_POS;     // (125, 30 + 200 k)
  std::vector<cb::Color3B> COLOR_TABLE;  // the 15 colours
  std::vector<cb::Vec2> UPPER_OFFSETS;   // where the upper sits on the sole, per item
  std::vector<cb::Button*> COLOR_BTNS;

  // ---- nodes (owned by the node tree)
  cb::Sprite* BG_SPR = nullptr;
  cb::Sprite* BG_FRONT = nullptr;
  cb::Sprite* STAND_SPR = nullptr;
  cb::Layer* STEP_LAYER = nullptr;  // its name is the pass: "STEP_1", "STEP_2"
  cb::Button* BACK_BTN = nullptr;
  cb::Button* NEXT_BTN = nullptr;  // "OUT" until the first colour, then "IN"
  cb::Sprite* SOLE_SPR = nullptr;
  cb::Sprite* STENCIL_UPPER = nullptr;
  cb::ClippingNode* CLIP_NODE = nullptr;
  cb::Sprite* OVERLAY_UPPER = nullptr;  // the fog lands on it
  cb::ScrollView* PALETTE = nullptr;
  cb::Sprite* TRIGGER_SPR = nullptr;  // the press target: "HIDE", "SHOW" (a press is taken), "STOP"
  cb::Sprite* MACHINE_SPR = nullptr;  // its tag is the chosen colour
  cb::ProgressTimer* LEVEL_BAR = nullptr;  // the paint level; its tag counts the presses, 1 to 5
  cb::Sprite* SPRING_SPR = nullptr;
  cb::Sprite* NOZZLE_SPR = nullptr;
  cb::Sprite* LEFT_SPRAY = nullptr;
  cb::Sprite* RIGHT_SPRAY = nullptr;

 private:
  cb::Color3B chosenColour() const;
  // Where the machine and its press target stand once the machine is in.
  float machineX() const;
  cb::Sprite* addSpray(bool flipped, float x);
  void bringMachineIn();
  void setCones(bool pressing);
  // A press on the nozzle while the machine takes one.
  void TOUCH_STARTED() override;
};
