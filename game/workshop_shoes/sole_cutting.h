#pragma once
// Sole cutting, the first of the four scenes that make a pair of shoes (line 3). A sheet of
// leather slides onto the workbench, the sole's outline shows on it, and the child keeps a finger
// on the laser cutter: every move of that finger on the cutter steps it one point along the laser
// path (LaserPath: "DataMap1.plist" G2L1_V2/DOT_V2) and burns a dotted brown line into the
// leather. After the last point the next move ends the pass and the cut sole rises out of the
// sheet. Two passes cut the two soles; then the finished pair of the chosen item shows and shoe
// painting follows. The back button leads to the shop at any time (with an advert request); a
// faulty laser path says so in the log and leads back to the shop.

#include <vector>

#include "engine/core/geometry.h"
#include "game/toolkit/workshop_scene.h"
#include "game/workshop_shoes/shoe_item.h"

namespace cb {
class ClippingNode;
class Layer;
class Node;
class RenderTexture;
class Sprite;
}  // namespace cb

// The sole's outline on the leather: a see-through holder the size of the cut sole, and the
// outline drawn on it.
struct SoleOutline {
  cb::Sprite* holder = nullptr;
  cb::Sprite* outline = nullptr;
};

// What a child sees of the scene: the cutter and the state of the pass.
struct SoleCuttingView {
  const cb::Sprite* cutter = nullptr;         // null between passes
  int cutterDot = 0;                          // the path point the cutter stands on
  bool cutterAtRest = false;                  // it has come down onto the leather
  bool wayHintShowing = false;                // the hand slides along the start of the path
  bool cuttingStarted = false;                // the pass's first touch on the cutter has come
  bool cutSoleShown = false;                  // the pass is over: the cut sole shows
  bool cutterHeld = false;                    // a finger that came down on the cutter is on it
  int pass = 1;                               // 1 or 2
  const cb::Sprite* cutPiece = nullptr;       // the sole being cut (its own pixels: the path's)
  const cb::Node* blinkingOutline = nullptr;  // the outline blinking until the first touch
  const cb::Node* hintLayer = nullptr;
};

class SoleCuttingScene : public WorkshopScene {
 public:
  SoleCuttingScene();
  ~SoleCuttingScene() override;

  SoleCuttingView view() const;
  int item() const { return item_; }
  const std::vector<cb::Vec2>& path() const { return path_; }

  // ---- the layout, shared with the workshop sheet
  // Where the sole to be cut lies on the leather, and where the leather lies on the bench.
  static cb::Vec2 soleOnTheLeather(const Screen& screen);
  static cb::Vec2 leatherOnTheBench(const Screen& screen);
  // The sheet of leather at `at`, standing on its bottom edge.
  static cb::Sprite* placeTheLeather(cb::Node* room, const Screen& screen, cb::Vec2 at);
  // The outline of `item`'s sole on the leather.
  static SoleOutline drawTheOutline(cb::Node* room, const Screen& screen, int item);
  // The sole to be cut, see-through until it is cut out; the path's points are in its pixels.
  static cb::Sprite* placeTheSoleToCut(cb::Node* room, const Screen& screen, int item);
  // The cutter on the sole at `at` (path pixels); its own picture is see-through, its decoration
  // is what shows.
  static cb::Sprite* placeTheCutter(cb::Sprite* sole, cb::Vec2 at);
  // The cutter's head, with the laser's beam and sparks while it cuts.
  static void dressTheCutter(cb::Sprite* cutter, bool cutting);
  // The burnt dots between two path points: one per pixel of the way, from `from` up to (not
  // including) `to`, in the sole's pixels; at most the path's length in dots
  // (LaserPath::kMaxLength), whatever the data.
  static std::vector<cb::Vec2> burntDots(cb::Vec2 from, cb::Vec2 to);
  // One burnt dot at `at`, scaled by `scale`; a dot's scale in the window's pixels.
  static cb::Sprite* burntDot(cb::Vec2 at, float scale);
  static float burntDotScale(const Screen& screen);
  // The finished pair of `item`'s soles, one standing on the other's top edge.
  static cb::Sprite* showThePair(cb::Node* room, const Screen& screen, int item);

 private:
  enum class Pass { First, Second };

  std::optional<DataFailure> readLevelData() override;
  void buildRoom() override;
  void build() override;
  void beforeLeaving() override;

  // The name of one of this shoe's cut sole pictures ("G2L1_ShapeL1" and its stencil "G2L1_Shape1",
  // outline "G2L1_Shape2" and hint line "G2L1_Shape3").
  std::string cutSoleFrame(const std::string& name) const;

  // ---- the steps, in the order the scene runs them
  void layOutTheBench();
  void startPass();
  void letCuttingStart();  // 3 s into a pass
  void showTheWayHint();
  void stepTheCutter();  // a finger's move on the cutter
  void burnTheLine(cb::Vec2 from, cb::Vec2 to);
  void finishTheCut();  // the move after the last point
  void liftTheSole();
  void praiseTheSole();
  void startTheNextPassOrShowThePair();

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;
  void onTouchCancelled(cb::Touch* touch, cb::Event* event) override;
  // The touch point in the sole's own coordinates (through the touch reference).
  cb::Vec2 onTheSole(cb::Touch* touch) const;
  bool onCutter(cb::Vec2 solePoint) const;
  void stopTheHum();

  const int item_;  // the shoe picked
  std::vector<cb::Vec2> path_;
  Pass pass_ = Pass::First;
  bool active_ = false;          // the cutter may be moved
  bool held_ = false;            // a touch that began on the cutter is down
  bool cuttingStarted_ = false;  // the pass's first touch on the cutter has come
  int cutterDot_ = 0;

  // ---- nodes (owned by the node tree; the pass's nodes are null between passes)
  cb::Layer* stepLayer_ = nullptr;
  cb::Sprite* touchReference_ = nullptr;  // never shown: touches are measured in its pixels
  cb::Layer* hintLayer_ = nullptr;
  cb::Sprite* leather_ = nullptr;
  cb::Sprite* outlineHolder_ = nullptr;
  cb::Sprite* blinkingOutline_ = nullptr;
  cb::ClippingNode* burntLineClip_ = nullptr;
  cb::RenderTexture* burntLine_ = nullptr;
  cb::Sprite* cutPiece_ = nullptr;
  cb::Sprite* cutter_ = nullptr;
};
