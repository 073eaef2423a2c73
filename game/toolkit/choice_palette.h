#pragma once
// What both workshops' choosing scenes (shoe painting, and the two decorating scenes) show alike:
// the vertical palette of choices that slides in at the right edge, its choice buttons, and the
// next (done) button that pops up at the upper right once a first choice is made.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"
#include "game/core/layout.h"

namespace cb {
class Button;
class Node;
class ScrollView;
class Sprite;
}  // namespace cb

// Where choice k stands in its palette, in canvas points of the palette's inner area: (125, 30
// + 200 k), its bottom middle.
inline cb::Vec2 choicePlace(int k) {
  return {125.f, 30.f + 200.f * static_cast<float>(k)};
}

enum class PaletteStart { AtItsTop, ScrolledToItsBottom };

// The palette: 250 ky wide, the window's height, anchored on its right middle, waiting at
// (W + 300 by, 384 by) and sliding in to (W, 384 by) 1.5 s after it is made; `shelves` shelves
// "G2L2_Desk1.png" stand in it, each 200 by above the one below (at whole pixels). Its inner area
// is `innerHeight` pixels high; ScrolledToItsBottom scrolls it to its bottom end over 3 s.
cb::ScrollView* addPalette(cb::Node* parent, const Screen& screen, float innerHeight, int shelves,
                           PaletteStart start, std::vector<cb::Sprite*>* shelfSprites = nullptr);
// The palette as it comes to rest: slid in, at `start`'s end of its inner area (the workshop
// sheet shows it so).
void restPalette(cb::ScrollView* palette, const Screen& screen, PaletteStart start);

// A palette of choices as a scene offers them: a button for each choice, the look of each.
struct ChoicePanel {
  cb::ScrollView* palette = nullptr;
  std::vector<cb::Sprite*> shelves;
  std::vector<cb::Button*> buttons;
  std::vector<cb::Sprite*> looks;
};
// A choice button on the panel's palette for each of `looks` ("...png"): choice k at
// choicePlace(k) * scale, at that scale, `onChoice(k)` on its click (addChoiceButton).
void addChoiceButtons(ChoicePanel& panel, const std::vector<std::string>& looks, float scale,
                      cb::Vec2 lookAnchor, double lookAtY,
                      const std::function<void(int)>& onChoice);
// Choice k's look pressed (0.9), the others not.
void pressChoice(const std::vector<cb::Sprite*>& looks, int k);
// A choice button of the palette: a see-through "BTN_Back.png" (the tap area) at `at` (inner
// pixels), anchored on its bottom middle, scale `scale`, z-order 5, with its picture `look` as
// the one child that shows (anchored on `lookAnchor` at `lookAt` of the button).
struct ChoiceButton {
  cb::Button* button = nullptr;
  cb::Sprite* look = nullptr;
};
ChoiceButton addChoiceButton(cb::ScrollView* palette, cb::Vec2 at, float scale,
                             const std::string& look, cb::Vec2 lookAnchor, double lookAtY,
                             std::function<void()> onClick);

// The next button ("BTN_Right.png"), waiting at the parking point at scale 0, z-order 5. Its click
// squeezes it and switches its touch off before `onClick`.
cb::Button* addNextButton(cb::Node* scene, std::function<void()> onClick);
// The first choice brings it in: to its place (W - 320 ky, 700 ky), growing to ky in 0.5 s.
void bringInNextButton(cb::Button* next, const Screen& screen);
cb::Vec2 nextButtonPlace(const Screen& screen);
