#pragma once
// What the four shoe scenes lay out alike. In the shoe workshop a canvas point (a, b) is
// (a * kx, b * by) in window pixels, and a position measured from the window's centre or right
// edge counts its offset in by: (cx + n by) and (W + n by). The next button and the decoration
// palettes look the same in every scene that has them; the table, the back button and the way
// back to the shop are the workshops' own (game/toolkit/workshop_room.h).

#include <functional>
#include <string>

#include "engine/core/geometry.h"
#include "game/core/scene_id.h"

namespace cb {
class Button;
class Node;
class Scene;
class ScrollView;
class Sprite;
}  // namespace cb

namespace shoe_layout {

// (a * kx, b * by): a canvas point of the shoe workshop.
cb::Vec2 point(float a, float b);
// The window's centre x plus n times by.
float fromCentre(float n);
// The window's width plus n times by.
float fromRight(float n);

// Where painting's machine and its press target stand once the machine is in, in a window
// `width` wide: 500 by right of the centre, or, where that would cut the machine and its button
// at the right edge (a 4:3 window), as far in as it takes to show its widest part, the foot, whole.
float paintMachineX(float width, float by);

// A full-window picture file standing on the bottom centre, scaled by bx and by (z-order 0).
cb::Sprite* addRoomPicture(cb::Node* scene, const std::string& file);

// The next button ("BTN_Right.png"): named "OUT", waiting at the parking point at scale 0,
// z-order 5. Its click squeezes it and switches its touch off before `onClick`.
cb::Button* addNextButton(cb::Node* scene, std::function<void()> onClick);
// The first choice brings it in: "OUT" becomes "IN", it goes to (W - 320 ky, 700) (ky) and
// grows to ky in 0.5 s. Later choices leave it where it is.
void showNextButton(cb::Button* next);

// The vertical palette at the right edge: 250 ky wide, the window's height, anchored on its
// right middle, waiting at (W + 300 by, 384). Its inner area is `innerHeight` pixels high; it
// scrolls to its bottom end over 3 s and slides in to (W, 384) 1.5 s after it is made. `desks`
// shelves "G2L2_Desk1.png" stand in it, each 200 by above the one below.
cb::ScrollView* addPalette(cb::Node* parent, float innerHeight, int desks);
// The palette's choice button k: a transparent "BTN_Back.png" at `point` (inner pixels),
// anchored on its bottom middle, scale `scale`, tag k + 1, named "OPEN", z-order 5.
cb::Button* addChoiceButton(cb::ScrollView* palette, int k, cb::Vec2 point, float scale,
                            std::function<void()> onClick);

// A scene is done: the winner's jingle, and the next scene through the usual 1-second fade.
void openTheNextStep(SceneId next);

}  // namespace shoe_layout
