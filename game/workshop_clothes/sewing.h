#pragma once
// Sewing, the second of the four clothes scenes. A sewing machine stands at the right edge with
// the cut garment under its needle and a foot pedal at the bottom right. While a finger holds the
// pedal the machine runs: every 0.1 s the needle strokes, the wheel turns and the garment turns
// and shifts so that the next point of its stitch path ("SavingDot", with the garment's angles
// "SavingRot") comes under the needle, leaving a dashed seam in the thread colour ("DorCLR").
// Sliding off the pedal or lifting the finger stops it; the next press goes on where it stopped.
// When the path is sewn a voice praises, and 2 s later the ironing scene follows.
//
// Data that is missing or faulty (fewer than two stitch points, an angle missing for a point, a
// thread colour that is not three numbers) sends the scene back to the shop with one data error.

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/value.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class Sprite;
}  // namespace cb

class SewingScene : public cb::Scene {
 public:
  static SewingScene* create();

  SewingScene();
  ~SewingScene() override;
  bool init() override;

  void GET_VEC(int unused);  // the stitch points, the garment's angles, the thread colour
  void Machine_Start();      // one stitch, or the end; every 0.1 s while the pedal is held
  void LC_STEP_1();          // jingle, ironing
  void BACK_BTN_CLICKED();

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;

  // The pedal's two children, by tag.
  static constexpr int PEDAL_TOP_TAG = 201;
  static constexpr int PEDAL_LEVER_TAG = 202;
  // Where the needle rests and how far it strokes, in the machine front's own pixels.
  static constexpr cb::Vec2 NEEDLE_REST{318, 520};
  static constexpr cb::Vec2 NEEDLE_DOWN{318, 500};

  // ---- copied from the globals when the scene is made
  int LEVEL = 0;      // GameState::line
  int SUB_LEVEL = 0;  // GameState::item

  // ---- state
  cb::Size WIN_SIZE;
  cb::Vec2 TOUCH_POS;  // the last touch in the scene
  bool INPUT_ON = false;
  int STITCH = 0;  // the stitch point under the needle
  std::vector<cb::Vec2> STITCH_POINTS;
  std::vector<float> GARMENT_ANGLES;
  cb::Color3B THREAD_CLR;
  bool DATA_OK = false;  // false: the data was faulty and the scene is on its way to the shop

  cb::Value DATA;        // the whole file
  cb::Value ITEM_DATA;   // "WEAR_%d_%d"
  cb::Value SAVING_DOT;  // "SavingDot"
  cb::Value SAVING_ROT;  // "SavingRot"

  // ---- nodes (owned by the node tree)
  cb::Sprite* BG_SPR = nullptr;
  cb::Sprite* TABLE_SPR = nullptr;
  cb::Sprite* MACHINE_SPR = nullptr;  // the body, the garment hangs under it
  cb::Sprite* WHEEL_SPR = nullptr;
  cb::Sprite* GARMENT_SPR = nullptr;
  cb::Sprite* FRONT_SPR = nullptr;  // the machine's front, over the garment
  cb::Sprite* NEEDLE_SPR = nullptr;
  cb::Sprite* PEDAL_SPR = nullptr;  // tag 1 while held down
  cb::Button* BACK_BTN = nullptr;
  cb::Sprite* HINT_SPR = nullptr;  // lies on the pedal

 protected:
  void READ_DATA();  // throws cb::DataError
  void BUILD_MACHINE();
  bool onPedal() const;
  void PRESS_PEDAL();
  void RELEASE_PEDAL(bool woosh);
};
