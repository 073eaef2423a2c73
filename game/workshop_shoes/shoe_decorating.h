#pragma once
// Shoe decorating, the last of the four shoe scenes. The finished shoe of the chosen item, in the
// chosen colour (GameState::shoeColour) with its trimmings, rises onto a stand; the palette at
// the right edge offers the item's decorations (ShoeDecorating: "Data_V2.plist"
// DECO_WEAR_3_<item>). Each pick puts its decoration on one of the shoe's places with a burst of
// sparks, replacing what that place held; wings flap. The next button ends it: hearts and
// confetti fly, and 3 s later the shop opens, where the customer pays. The back button leads to
// the shop (no advert). Faulty decoration data says so in the log and leads back to the shop.

#include <functional>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "game/toolkit/choice_palette.h"
#include "game/toolkit/workshop_scene.h"
#include "game/workshop_shoes/finished_shoe.h"
#include "game/workshop_shoes/shoe_item.h"

namespace cb {
class Button;
class ScrollView;
class Sprite;
}  // namespace cb

// What a child sees of the scene.
struct ShoeDecoratingView {
  const cb::ScrollView* palette = nullptr;
  std::vector<const cb::Button*> choiceButtons;  // choice k at index k
  std::vector<const cb::Sprite*> thumbnails;     // the look of each choice button
  std::vector<std::string> decorations;          // the decoration each choice puts on
  bool choiceMade = false;                       // the next button has come in
  const cb::Button* nextButton = nullptr;
  const cb::Sprite* sole = nullptr;
  std::vector<const cb::Sprite*> places;  // the shoe's decoration places (100 x 100, unseen)
};

class ShoeDecoratingScene : public WorkshopScene {
 public:
  ShoeDecoratingScene();
  ~ShoeDecoratingScene() override;

  ShoeDecoratingView view() const;
  int item() const { return item_; }
  const ShoeDecorating& decorations() const { return data_; }

  // ---- the layout, shared with the workshop sheet
  // The stand, and the finished shoe of `item` in `colour` standing on it (scale by, z 1).
  static FinishedShoe standTheShoe(cb::Node* room, const Screen& screen, int item,
                                   cb::Color3B colour, const ShoeDecorating& d);
  // The palette of the item's decorations at the right edge, a button for each choice.
  static ChoicePanel offerTheDecorations(cb::Node* room, const Screen& screen,
                                         const ShoeDecorating& d,
                                         const std::function<void(int)>& onChoice);
  // Choice `k` on its place of the shoe, its thumbnail pressed.
  static void showTheChoice(FinishedShoe& shoe, const std::vector<cb::Sprite*>& thumbnails,
                            const ShoeDecorating& d, int k);

 private:
  std::optional<DataFailure> readLevelData() override;
  void buildRoom() override;
  void build() override;

  // ---- the steps, in the order the scene runs them
  void bringTheShoe();
  void offerTheDecorations();
  void putOnDecoration(int k);
  void finish();  // the next button

  const int item_;
  const cb::Color3B colour_;  // the shoe colour painted
  ShoeDecorating data_;
  bool choiceMade_ = false;
  std::vector<int> onPlace_;  // the choice on each place now (none: -1)

  // ---- nodes (owned by the node tree)
  FinishedShoe shoe_;  // the sole carrying the shoe, and its places
  cb::Sprite* sole_ = nullptr;
  std::vector<cb::Sprite*> places_;
  cb::ScrollView* palette_ = nullptr;
  std::vector<cb::Button*> choiceButtons_;
  std::vector<cb::Sprite*> thumbnails_;
  cb::Button* nextButton_ = nullptr;
};
