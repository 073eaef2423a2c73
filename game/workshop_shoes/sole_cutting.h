#pragma once
// Sole cutting, the first of the four scenes that make a pair of shoes (line 3). A sheet of
// leather slides onto the workbench, the sole's outline shows on it, and the child keeps a finger
// on the laser cutter: every move of that finger on the cutter steps it one point along the laser
// path ("DataMap1.plist": G2L1_V2/DOT_V2, at least 107 points) and burns a dotted brown line into
// the leather. After 106 steps the next move ends the pass and the cut sole rises out of the
// sheet. Two passes ("STEP_1", "STEP_2") cut the two soles; then the finished pair of the chosen
// item shows and shoe painting (G2_LVL2) follows. The back button leads to the shop at any time
// (with an advert request); a faulty laser path says so in the log and leads back to the shop.

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/value.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class ClippingNode;
class Layer;
class RenderTexture;
class Sprite;
}  // namespace cb

class SoleCuttingScene : public cb::Scene {
 public:
  static SoleCuttingScene* create();

  SoleCuttingScene();
  ~SoleCuttingScene() override;
  bool init() override;

  // ---- the steps
  void FETCH_DATA();    // the dot values into the path
  void START_STEP_1();  // sets up one pass
  void START_STEP_2();  // 3 s later: cutting may start; the blinking outline and the hint
  void SHOW_HINT();     // the hand sliding along the start of the path
  // Rebuilds the cutter's decoration; "START" adds the laser's sparks.
  void LASER_DECO(cb::Sprite* node, std::string mode);
  // Burns the segment from SEG_START to SEG_END into the render texture.
  void DRAW_Texture(cb::RenderTexture* texture);
  void RIGHT_STEP_1();  // the path is done: the cutter leaves, the cut sole shows
  void RIGHT_STEP_2();  // the sole rises out of the sheet
  void RIGHT_STEP_3();  // praise
  void RIGHT_STEP_4();  // the next pass, or the finished pair
  void COMPLETE_LEVEL_1();
  void BACK_BTN_CLICKED();

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;
  void onTouchCancelled(cb::Touch* touch, cb::Event* event) override;

  // The path has points 0 to LAST_DOT; the pass ends on the move after the cutter reached it.
  static constexpr int LAST_DOT = 106;

  // ---- copied from the globals when the scene is made
  int ITEM = 0;  // GameState::item

  // ---- state
  cb::Size WIN_SIZE;
  cb::Vec2 WIN_CENTER;
  cb::Vec2 TOUCH_POS;             // the last touch, in the scene's coordinates
  bool ACTIVE = false;            // the cutter may be moved
  bool HELD = false;              // a touch that began on the cutter is down
  cb::Value DATA_MAP;             // the whole of "DataMap1.plist"
  cb::Value LEVEL_MAP;            // its "G2L1_V2"
  cb::Value DOT_VALUES;           // its "DOT_V2"
  std::vector<cb::Vec2> DOT_VEC;  // the laser path, in the cut piece's coordinates
  cb::Vec2 SEG_START, SEG_END;

  // ---- nodes (owned by the node tree; the pass's nodes are null between passes)
  cb::Sprite* BG_SPR = nullptr;
  cb::Sprite* TABLE_SPR = nullptr;
  cb::Layer* STEP_LAYER = nullptr;  // its name is the pass: "STEP_1", "STEP_2"
  cb::Sprite* TOUCH_REF = nullptr;  // never shown: touches are tested in its coordinates
  cb::Button* BACK_BTN = nullptr;
  cb::Layer* HINT_LAYER = nullptr;
  cb::Sprite* LATHER_SPR = nullptr;
  cb::Sprite* OUTLINE_HOLDER = nullptr;
  cb::ClippingNode* CLIP_NODE = nullptr;
  cb::RenderTexture* RENDER_TEX = nullptr;
  cb::Sprite* CUT_PIECE = nullptr;  // "START" until the first touch of the pass on the cutter
  cb::Sprite* CUTTER = nullptr;     // its tag is its index on the path

 private:
  // The name of one of this shoe's cut sole pictures ("G2L1_ShapeL1" and its stencil "G2L1_Shape1",
  // outline "G2L1_Shape2" and hint line "G2L1_Shape3").
  std::string cutSoleFrame(const std::string& name) const;
  // The room and the back button: all a scene with faulty data shows before it leaves.
  void BUILD_ROOM();
  // The rest of the fixed layout.
  void BUILD_LAYOUT_1();
  // Stores the touch point; returns it in the touch reference's coordinates.
  cb::Vec2 convertTouch(cb::Touch* touch);
  bool onCutter(cb::Vec2 referencePoint) const;
  void stopTrimmer();
};
