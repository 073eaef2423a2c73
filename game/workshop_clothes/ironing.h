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
#include "game/workshop_clothes/clothes_workshop.h"

namespace cb {
class ProgressTimer;
class Sprite;
}  // namespace cb

// What a child sees of the scene.
struct IroningView {
  const cb::Sprite* iron = nullptr;        // resting on its stand (hidden while in the hand)
  const cb::Sprite* ironInHand = nullptr;  // only its children are seen
  const cb::Sprite* garment = nullptr;     // the smooth garment, fading in
  const cb::Sprite* creased = nullptr;     // the creased garment over it, fading out
  const cb::ProgressTimer* bar = nullptr;
  const cb::Sprite* hintHolder = nullptr;  // lies on the resting iron
  int moves = 0;                           // ironing moves counted so far
  bool ironHeld = false;
  bool smooth = false;
};

// The ironing table's parts, as the scene and the workshop sheet lay them out.
struct IroningTable {
  cb::Sprite* garment = nullptr;  // the smooth garment, see-through at first
  cb::Sprite* creased = nullptr;  // the creased garment over it
  cb::Sprite* iron = nullptr;     // resting on its stand
  cb::Sprite* ironInHand = nullptr;
  cb::ProgressTimer* bar = nullptr;  // empty
};

class IroningScene : public ClothesScene {
 public:

  static constexpr int kMoves = 200;  // counted moves until the garment is smooth

  // The creased garment in the middle of the table, the iron on its stand at the right, the
  // iron for the hand waiting out of sight, and the empty bar at the left.
  static IroningTable layOutTheIroning(cb::Node* room, const Screen& screen,
                                       const ClothesFrames& item);

  IroningView view() const;

 private:
  void buildRoom() override;
  void build() override;
  void beforeLeaving() override;

  // ---- the steps, in the order the scene runs them
  void setUpTheIroning();
  void pickUpTheIron();
  void ironOnce(cb::Vec2 fingerPoint);  // a move of the iron in the hand
  void putTheIronDown();
  void finishTheIroning();

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;

  bool ironHeld_ = false;  // the touch that picked up the iron is down
  bool smooth_ = false;    // touches are ignored from then on
  int moves_ = 0;

  // ---- nodes (owned by the node tree)
  cb::Sprite* garment_ = nullptr;
  cb::Sprite* creased_ = nullptr;
  cb::Sprite* iron_ = nullptr;
  cb::Sprite* ironInHand_ = nullptr;
  cb::ProgressTimer* bar_ = nullptr;
  cb::Sprite* hintHolder_ = nullptr;
};
