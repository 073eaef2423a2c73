#pragma once
// Sewing, the second of the four clothes scenes. A sewing machine stands at the right edge with
// the cut garment under its needle and a foot pedal at the bottom right. While a finger holds the
// pedal the machine runs: every 0.1 s the needle strokes, the wheel turns and the garment turns
// and shifts so that the next point of its stitch path (Sewing: "SavingDot", with the garment's
// angles "SavingRot") comes under the needle, leaving a dashed seam in the thread colour
// ("DorCLR"). Sliding off the pedal or lifting the finger stops it; the next press goes on where
// it stopped. When the path is sewn a voice praises, and 2 s later the ironing scene follows.
//
// Data that is missing or faulty sends the scene back to the shop with one data error.

#include "engine/core/geometry.h"
#include "game/workshop_clothes/clothes_workshop.h"

namespace cb {
class Sprite;
}  // namespace cb

// What a child sees of the scene.
struct SewingView {
  const cb::Sprite* pedal = nullptr;  // null when the data was faulty
  bool pedalDown = false;             // held down: the machine runs
  const cb::Sprite* pedalTop = nullptr;
  const cb::Sprite* pedalLever = nullptr;
  const cb::Sprite* hintHolder = nullptr;  // lies on the pedal; the hint hand is its child
  const cb::Sprite* garment = nullptr;
  const cb::Sprite* wheel = nullptr;
  const cb::Sprite* needle = nullptr;
  int stitch = 0;  // the stitch point under the needle
  bool seamSewn = false;  // the last stitch is in: the praise, then the ironing
};

// The machine's moving parts, as the scene and the workshop sheet lay them out.
struct SewingMachine {
  cb::Sprite* wheel = nullptr;
  cb::Sprite* garment = nullptr;  // under the needle, at its first stitch
  cb::Sprite* needle = nullptr;
  cb::Sprite* pedal = nullptr;
  cb::Sprite* pedalTop = nullptr;
  cb::Sprite* pedalLever = nullptr;
};

class SewingScene : public ClothesScene {
 public:

  // Where the needle rests and how far it strokes, in the machine front's own pixels.
  static constexpr cb::Vec2 kNeedleRest{318, 520};
  static constexpr cb::Vec2 kNeedleDown{318, 500};

  // The machine at the window's right edge with the item's garment under its needle at the first
  // stitch, and the pedal at the bottom right.
  static SewingMachine buildTheMachine(cb::Node* room, const Screen& screen,
                                       const ClothesFrames& item, const Sewing& sewing);
  // The garment turned and moved so that stitch point `stitch` lies under the needle.
  static void bringStitchUnderTheNeedle(cb::Sprite* garment, const Sewing& sewing, size_t stitch);
  // The seam's dash of stitch `stitch`: the first half of the gap to the next point.
  static void sewTheDash(cb::Sprite* garment, const Sewing& sewing, size_t stitch);

  SewingView view() const;
  const Sewing& sewing() const { return data_; }

 private:
  std::optional<DataFailure> readLevelData() override;
  void buildRoom() override;
  void build() override;

  // ---- the steps, in the order the scene runs them
  void setUpTheMachine();
  void pressThePedal();
  void stitchOnce();  // every 0.1 s while the pedal is down
  void releaseThePedal(bool woosh);
  void finishTheSeam();

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;
  bool onPedal(cb::Vec2 scenePoint) const;

  Sewing data_;
  bool inputOn_ = false;
  bool pedalDown_ = false;
  bool seamSewn_ = false;
  int stitch_ = 0;

  // ---- nodes (owned by the node tree)
  cb::Sprite* wheel_ = nullptr;
  cb::Sprite* garment_ = nullptr;
  cb::Sprite* needle_ = nullptr;
  cb::Sprite* pedal_ = nullptr;
  cb::Sprite* pedalTop_ = nullptr;
  cb::Sprite* pedalLever_ = nullptr;
  cb::Sprite* hintHolder_ = nullptr;
};
