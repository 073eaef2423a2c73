#pragma once
// Nailing, the third of the four shoe scenes. The painted shoe (GameState::shoeColour) rises from
// below, upside down with its sole on top; three nails drop above it one after another, and the
// child taps the hammer nine times: each tap swings it, every third drives the current nail in and
// brings the next. After the ninth the shoe leaves, the second shoe is nailed the same way, and
// decorating (G2_LVL4) follows. The back button leads to the shop (no advert here).

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "game/workshop_shoes/shoe_scene.h"

namespace cb {
class Button;
class Layer;
class Sprite;
}  // namespace cb

class NailingScene : public ShoeScene {
 public:
  static NailingScene* create();

  NailingScene();
  ~NailingScene() override;
  bool init() override;

  // ---- the steps
  void START_STEP_1();  // the shoe, its nails and the hammer come
  void START_STEP_2();  // the hammer takes taps
  void READY_SHOES_DECO(cb::Sprite* node, int n, std::string mode);
  void RIGHT_STEP_1();  // a tap: the swing
  void CALL_FUNC_1();   // the blow on the nail
  void RIGHT_STEP_2();  // after the blow: the hammer follows the nail, or goes to the next
  void RIGHT_STEP_3();  // the next strike, or the shoe leaves
  void RIGHT_STEP_4();  // the second shoe, or the next scene
  void COMPLETE_LEVEL_1();
  void BACK_BTN_CLICKED();

  // Strikes per shoe: three for each of its three nails.
  static constexpr int STRIKES = 9;

  // ---- copied from the globals when the scene is made
  int ITEM = 0;        // GameState::item
  cb::Color3B COLOUR;  // GameState::shoeColour

  // ---- state
  cb::Size WIN_SIZE;
  cb::Vec2 WIN_CENTER;
  bool ACTIVE = false;  // a tap on the hammer is taken
  std::vector<cb::Vec2> UPPER_OFFSETS;
  std::vector<cb::Vec2> NAIL_POS;
  std::vector<cb::Sprite*> NAILS;
  std::vector<int> NAIL_PICTURES;  // each nail's picture number, 1 to 3

  // ---- nodes (owned by the node tree)
  cb::Sprite* BG_SPR = nullptr;
  cb::Sprite* BG_FRONT = nullptr;
  cb::Layer* STEP_LAYER = nullptr;  // its name is the pass: "STEP_1", "STEP_2"
  cb::Button* BACK_BTN = nullptr;
  cb::Sprite* HAMMER_SPR = nullptr;  // "HIDE", "SHOW" (a tap is taken), "STOP"; tag: the strike
  cb::Sprite* SOLE_SPR = nullptr;

 private:
  void leaveNailHead(size_t nail);
  // A tap on the hammer while it takes one.
  void TOUCH_STARTED() override;
};
