#pragma once
// Clothes decorating, the last of the four clothes scenes. The finished garment lies on the
// table; 1.5 s in, a panel of shelves slides in at the right edge with one button for each
// decoration the item's data lists (ClothesDecorating: "Data_V2.plist" DECO_WEAR_<line>_<item>).
// A tap on a button puts that decoration on the garment with a sparkle (as often as the child
// likes); the first choice brings up the done button. Done sends the panel away, plays a jingle
// with hearts and confetti, and 3 s later the shop opens, where the customer pays.
//
// Faulty decorating data sends the scene back to the shop with one data error.

#include <functional>
#include <vector>

#include "engine/core/geometry.h"
#include "game/toolkit/choice_palette.h"
#include "game/workshop_clothes/clothes_workshop.h"

namespace cb {
class Button;
class ScrollView;
class Sprite;
}  // namespace cb

// What a child sees of the scene.
struct ClothesDecoratingView {
  const cb::ScrollView* panel = nullptr;  // null when the data was faulty
  std::vector<const cb::Button*> choiceButtons;
  std::vector<const cb::Sprite*> thumbnails;
  std::vector<const cb::Sprite*> shelves;
  bool choiceMade = false;  // the done button has come in
  const cb::Button* doneButton = nullptr;
  const cb::Sprite* garment = nullptr;
  std::vector<const cb::Sprite*> places;  // the garment's decoration places (100 x 100, unseen)
};

class ClothesDecoratingScene : public ClothesScene {
 public:

  ClothesDecoratingView view() const;
  const ClothesDecorating& decorating() const { return data_; }

  // ---- the layout, shared with the workshop sheet
  // The finished garment on the table, with its decoration places (100 x 100 boxes, unseen).
  static cb::Sprite* layOutTheGarment(cb::Node* room, const Screen& screen,
                                      const ClothesFrames& item, const ClothesDecorating& d,
                                      std::vector<cb::Sprite*>& places);
  // The panel of decorations at the right edge: a shelf and a button for each choice.
  static ChoicePanel offerTheDecorations(cb::Node* room, const Screen& screen,
                                             const ClothesDecorating& d,
                                             const std::function<void(int)>& onChoice);
  // Decoration `k` on the place, the chosen thumbnail pressed.
  static void showTheChoice(cb::Sprite* place, const std::vector<cb::Sprite*>& thumbnails,
                            const ClothesDecorating& d, int k, int line);

 private:
  std::optional<DataFailure> readLevelData() override;
  void buildRoom() override;
  void build() override;

  // ---- the steps, in the order the scene runs them
  void setUpTheDecorating();
  void putOnDecoration(int k);
  void finish();  // the done button

  ClothesDecorating data_;
  bool choiceMade_ = false;
  int chosen_ = -1;  // the choice on the garment now (none yet: -1)

  // ---- nodes (owned by the node tree)
  cb::Sprite* garment_ = nullptr;
  std::vector<cb::Sprite*> places_;
  cb::ScrollView* panel_ = nullptr;
  std::vector<cb::Sprite*> shelves_;
  std::vector<cb::Button*> choiceButtons_;
  std::vector<cb::Sprite*> thumbnails_;
  cb::Button* doneButton_ = nullptr;
};
