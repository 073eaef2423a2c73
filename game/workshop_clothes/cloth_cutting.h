#pragma once
// Cloth cutting, the first of the four scenes that make a piece of clothing (lines 1 and 2):
// the order's line and item choose the cloth and its data ("WEAR_%d_%d" of "Data_V2.plist").
//
// Two phases. Laying: the wooden parts (pattern templates) wait beside their dotted outlines on
// the cloth; the child drags each onto its place (a part dropped elsewhere goes back). Cutting:
// the cloth falls apart into pieces with cut lines on them; for each line the child pushes the
// mover along it, one dot per move event that lands on the mover, then the scissors cut back
// along the same dots by themselves, a voice praises, and a cut-off piece may slide away. After
// the last cut the parts drop away and, 3 s later, an advert and the sewing scene follow.
//
// Level data that is missing or breaks the scene's limits (at most 15 cuts, cut moves 0 to 4,
// enough cloth pieces and line pictures for the cuts, two dots or more a line, an angle for each
// dot, three equally long wooden-part lists) is found while the scene is built: one data error
// line, and back to the shop.

#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/core/value.h"
#include "engine/scene/scene.h"
#include "game/core/layout.h"
#include "game/core/game_state.h"

namespace cb {
class Button;
class Node;
class Sprite;
}  // namespace cb

class ClothCuttingScene : public cb::Scene {
 public:
  static ClothCuttingScene* create();

  ClothCuttingScene();
  ~ClothCuttingScene() override;
  bool init() override;

  // ---- the steps
  void START_STEP_1();  // the wooden parts (laying)
  void PLAY_STEP_2();   // 1 s in: input on, the sliding hint
  void SHOW_HINT(int kind, cb::Vec2 from, cb::Vec2 to);
  void WOOD_VEC2(int unused);        // part scales, starts and targets
  void GET_VEC(int i);               // the dots and angles of cut line i
  void START_STEP_2();               // cutting begins
  void RIGHT_METHOD_1(int k);        // a part placed / a line traced
  void CALL_F1(cb::Node* scissors);  // one scissors step back along the line
  void RIGHT_METHOD_2(int k);        // the cut is done
  void RIGHT_METHOD_3(int k);        // the next line, or the end
  void LC_STEP_1();                  // advert, jingle, sewing
  void BACK_BTN_CLICKED();

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;

  // Entry c-1 is the cloth piece that carries the scissors of cut c.
  static constexpr int ATTACH_TABLE[15] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8};
  static constexpr int MAX_CUTS = 15;
  // More pictures than any cloth could use: a count beyond it is a fault in the data.
  static constexpr int MAX_PICTURES = 64;
  static constexpr int NONE_PICKED = 100;

  // ---- copied from the globals when the scene is made
  int LEVEL = 0;      // GameState::line
  int SUB_LEVEL = 0;  // GameState::item

  // ---- state
  cb::Size WIN_SIZE;
  cb::Vec2 TOUCH_POS;  // the last touch in the scene
  cb::Vec2 CLOTH_POS;  // the same in the cloth's own space
  // Where the drop marker was last moved to, in the scene. Boxes are compared in the scene: a
  // point taken back into the scaled cloth's space may land a hair off the edge it was on.
  cb::Vec2 DROP_POS = PARKING_POINT;
  bool INPUT_ON = false;
  int PHASE = 1;             // 1 laying the wooden parts, 2 cutting
  int PICKED = NONE_PICKED;  // laying: the part held; cutting: the dot the mover stands on
  int CURRENT_CUT = 0;
  int SCISSOR_STEP = 0;
  int REMOVED_PIECES = 0;
  int LINE_COUNT = 0;
  int PIECE_COUNT = 0;
  bool DATA_OK = false;  // false: the data was faulty and the scene is on its way to the shop

  std::vector<float> PART_SCALES;
  std::vector<cb::Vec2> PART_STARTS;
  std::vector<cb::Vec2> PART_TARGETS;
  std::vector<cb::Vec2> DOTS;
  std::vector<int> DOT_ANGLES;
  std::vector<int> CUT_MOVES;

  cb::Value DATA;           // the whole file
  cb::Value ITEM_DATA;      // "WEAR_%d_%d"
  cb::Value CUT_DOT_LIST;   // "CutDotV2"
  cb::Value CUT_ROT_LIST;   // "CutRot"
  cb::Value WOOD_LIST;      // "WoodenPart"
  cb::Value CUT_MOVE_LIST;  // "CutMove"

  // ---- nodes (owned by the node tree)
  cb::Sprite* BG_SPR = nullptr;
  cb::Sprite* DESK_SPR = nullptr;
  cb::Sprite* TABLE_SPR = nullptr;
  cb::Sprite* CLOTH_SPR = nullptr;
  cb::Button* BACK_BTN = nullptr;
  cb::Sprite* HINT_SPR = nullptr;  // lies on the cloth; the hint hands are its children
  cb::Sprite* MOVER_SPR = nullptr;
  std::vector<cb::Sprite*> WOOD_PARTS;    // waiting beside their places
  std::vector<cb::Sprite*> DRAG_PARTS;    // follow the finger
  std::vector<cb::Sprite*> DROP_MARKERS;  // zero-size: the finger point
  std::vector<cb::Sprite*> PLACED_PARTS;
  std::vector<cb::Sprite*> OUTLINES;
  std::vector<cb::Sprite*> LINE_SPRS;  // the cut lines
  std::vector<cb::Sprite*> CLOTH_PIECES;

 protected:
  // Reads the item's data and checks it against what the steps need; throws cb::DataError.
  void READ_DATA();
  // The room: background, desk and its decorations, table.
  void BUILD_ROOM();
  // The cloth and the hint holder.
  void BUILD_CLOTH();
  void PARK_DRAG_PART(int k);
  bool onMover() const;
  void convertTouch(cb::Touch* touch, bool toCloth);
};
