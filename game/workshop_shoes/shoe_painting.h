#pragma once
// Shoe painting, the second of the four shoe scenes. The sole of the chosen item stands on a
// stand and its white upper drops onto it. The child picks one of 15 colours from the palette at
// the right edge (GameState::shoeColour keeps it for nailing and decorating), confirms with the
// next button and presses the paint machine's nozzle five times: each press puffs coloured fog
// from two spray cans over the upper and lowers the paint level by a fifth. After the fifth the
// upper turns into its painted pieces. The second shoe gets the same colour with five more
// presses; then both painted shoes show and nailing follows. The back button leads to the shop
// with an advert request.

#include <functional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "game/toolkit/choice_palette.h"
#include "game/toolkit/workshop_scene.h"

namespace cb {
class Button;
class ClippingNode;
class Layer;
class ProgressTimer;
class RenderTexture;
class ScrollView;
class Sprite;
}  // namespace cb

// What a child sees of the scene.
struct ShoePaintingView {
  const cb::ScrollView* palette = nullptr;
  std::vector<const cb::Button*> colourButtons;  // colour k at index k
  bool colourChosen = false;                     // the next button has come in
  const cb::Button* nextButton = nullptr;
  const cb::Sprite* pressTarget = nullptr;  // the nozzle, where it takes presses
  bool takesPress = false;
  int press = 1;  // the press of this shoe to come, 1 to 5
  const cb::ProgressTimer* paintLevel = nullptr;
  const cb::Sprite* machine = nullptr;
  const cb::Sprite* sole = nullptr;  // the shoe being painted
  int shoe = 1;                      // 1 or 2
};

// The paint machine and its two sprays, as the scene and the workshop sheet lay them out.
struct PaintMachine {
  cb::Sprite* machine = nullptr;
  cb::ProgressTimer* paintLevel = nullptr;  // full
  cb::Sprite* spring = nullptr;
  cb::Sprite* nozzle = nullptr;
  cb::Sprite* leftSpray = nullptr;
  cb::Sprite* rightSpray = nullptr;
  cb::Sprite* leftCone = nullptr;
  cb::Sprite* rightCone = nullptr;
};

class ShoePaintingScene : public WorkshopScene {
 public:
  ShoePaintingScene();
  ~ShoePaintingScene() override;

  // Presses per shoe.
  static constexpr int kPresses = 5;

  ShoePaintingView view() const;
  int item() const { return item_; }

  // ---- the layout, shared with the workshop sheet
  // The palette of the paint tins at the right edge, a button for each colour.
  static ChoicePanel offerTheColours(cb::Node* room, const Screen& screen,
                                     const std::function<void(int)>& onChoice);
  // Colour `k`'s tin ticked.
  static void tickTheColour(const std::vector<cb::Sprite*>& tins, int k);
  // The machine waiting beyond the right edge and the sprays below the window.
  static PaintMachine buildTheMachine(cb::Node* room, const Screen& screen);
  // Where the machine and the sprays stand once they are in.
  static cb::Vec2 machineInPlace(const Screen& screen);
  static cb::Vec2 sprayInPlace(const Screen& screen, bool mirrored);

 private:
  enum class Shoe { First, Second };
  enum class Nozzle { Away, TakesPress, Pressed };

  std::optional<DataFailure> readLevelData() override;
  void buildRoom() override;
  void build() override;

  // ---- the steps, in the order the scene runs them
  void showTheWhiteShoe();
  void chooseColour(int k);
  void startPainting();  // the next button
  void bringTheMachineIn();
  void letTheNozzleTakePresses();
  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void spray();  // a press on the nozzle
  void tipTheCones(bool pressing);
  void puffARowOfFog(int row);
  void settleTheFog();  // a row's puffs, faded in, join the coat
  void endThePress();
  void paintTheUpper();  // after the fifth press
  void sendTheMachineAway();
  void moveTheShoeOn();
  void startTheSecondShoeOrFinish();

  cb::Color3B chosenColour() const;

  const int item_;
  Shoe shoe_ = Shoe::First;
  Nozzle nozzleState_ = Nozzle::Away;
  bool active_ = false;  // a press on the nozzle is taken
  bool colourChosen_ = false;
  int colour_ = 0;  // index into the palette's colours
  int press_ = 1;   // the press of this shoe to come, 1 to kPresses

  // ---- nodes (owned by the node tree)
  cb::Sprite* stand_ = nullptr;
  cb::Layer* stepLayer_ = nullptr;
  cb::Button* nextButton_ = nullptr;
  cb::Sprite* sole_ = nullptr;
  cb::Sprite* fogUpper_ = nullptr;    // inside the upper's shape: the fog lands on it
  cb::Sprite* upperLines_ = nullptr;  // the upper's lines over the fog
  // The settled puffs of the presses so far, over the upper's box in whole window pixels (its
  // bottom left at coatOrigin_): a frame draws the coat once instead of every puff again.
  cb::RenderTexture* fogCoat_ = nullptr;
  cb::Vec2 coatOrigin_;
  cb::ScrollView* palette_ = nullptr;
  std::vector<cb::Button*> colourButtons_;
  std::vector<cb::Sprite*> swatches_;
  cb::Sprite* pressTarget_ = nullptr;  // a see-through copy of the nozzle where it stands when in
  cb::Sprite* machine_ = nullptr;
  cb::ProgressTimer* paintLevel_ = nullptr;
  cb::Sprite* spring_ = nullptr;
  cb::Sprite* nozzle_ = nullptr;
  cb::Sprite* leftSpray_ = nullptr;
  cb::Sprite* rightSpray_ = nullptr;
  cb::Sprite* leftCone_ = nullptr;
  cb::Sprite* rightCone_ = nullptr;
};
