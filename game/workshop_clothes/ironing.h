#pragma once
// Ironing, the third of the four clothes scenes. The sewn garment lies creased on the table, the
// iron rests on its stand at the right and a progress bar stands at the left. The child picks up
// the iron and rubs it over the garment: particles flow from it, a looped hiss plays, and each
// finger movement over the garment smooths the creases a little and fills the bar by half a
// percent. After 200 such movements (over as many pick-ups as it takes) a voice praises, and 1 s
// later the decorating scene follows. This scene reads no level data.
//
// The looped hiss is stopped whenever the iron is put down, the ironing is done or the scene is
// left by its back button while the iron is in the hand.

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class ProgressTimer;
class Sprite;
}  // namespace cb

class IroningScene : public cb::Scene {
 public:
  static IroningScene* create();

  IroningScene();
  ~IroningScene() override;
  bool init() override;

  void RIGHT_METHOD();  // the garment is smooth
  void LC_METHOD();     // jingle, decorating
  void BACK_BTN_CLICKED();

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;

  static constexpr int IRON_MOVES = 200;  // counted moves until the garment is smooth

  // ---- copied from the globals when the scene is made
  int LEVEL = 0;      // GameState::line
  int SUB_LEVEL = 0;  // GameState::item

  // ---- state
  cb::Size WIN_SIZE;
  cb::Vec2 WIN_CENTER;
  cb::Vec2 TOUCH_POS;  // the last touch in the scene
  bool INPUT_ON = true;
  int PHASE = 1;    // 1 ironing, 2 done
  int HOLDING = 0;  // 1 while the touch that picked up the iron is down

  // ---- nodes (owned by the node tree)
  cb::Sprite* BG_SPR = nullptr;
  cb::Sprite* TABLE_SPR = nullptr;
  cb::Sprite* WEAR_SPR = nullptr;     // the smooth garment, fading in
  cb::Sprite* CREASED_SPR = nullptr;  // the creased garment over it, fading out
  cb::Sprite* STAND_SPR = nullptr;
  cb::Sprite* IRON_SPR = nullptr;       // the iron resting on its stand
  cb::Sprite* IRON_MOVE_SPR = nullptr;  // the iron in the hand: only its children are seen
  cb::Sprite* IRON_MARKER = nullptr;    // zero-size: the finger point
  cb::Sprite* PBAR_FRAME = nullptr;
  cb::ProgressTimer* PBAR = nullptr;  // its tag counts the ironing moves
  cb::Button* BACK_BTN = nullptr;
  cb::Sprite* HINT_SPR = nullptr;  // lies on the resting iron

 protected:
  // Puts the iron back on its stand.
  void PUT_DOWN();
  void convertTouch(cb::Touch* touch);
};
