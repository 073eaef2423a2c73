#pragma once
// The item picker: every item of the ordered product line (GameState::line) as a swinging picture
// frame on a horizontal strip the player can drag. Tapping an item stores its number as the
// order's item, asks the host for a full-screen advert and opens the first workshop scene of the
// line (cloth cutting for clothes, sole cutting for shoes). The back button returns to the shop,
// where the waiting customer then leaves sad.

#include <vector>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "game/core/layout.h"

namespace cb {
class Button;
class ScrollView;
class Sprite;
}  // namespace cb

// What a child sees of the picker.
struct ItemPickerView {
  const cb::ScrollView* strip = nullptr;
  std::vector<const cb::Button*> itemButtons;  // item i at index i - 1
  const cb::Button* backButton = nullptr;
  float windowWidth = 0;
};

class ItemPickerScene : public cb::Scene {
 public:
  bool init() override;

  ItemPickerView view() const;
  cb::Button* backButton() const { return backButton_; }

 private:
  void layOutTheStrip();
  void pickItem(int item);  // item from 1
  void openTheWorkshop(int item);
  void leaveForTheShop();

  Screen screen_;
  std::vector<cb::Vec2> slots_;  // design positions of the items, in item order

  // ---- nodes (owned by the node tree)
  cb::ScrollView* strip_ = nullptr;
  std::vector<cb::Button*> itemButtons_;
  cb::Button* backButton_ = nullptr;
};
