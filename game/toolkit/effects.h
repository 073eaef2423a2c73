#pragma once
// Hint hands, the button squeeze, swings and pulses, frame flipping and particle effects. Each
// builds its nodes and actions on the node it is given and returns at once; nothing is kept here.

#include <functional>
#include <string>

#include "engine/core/geometry.h"

namespace cb {
class Node;
class ParticleSystem;
class Sprite;
}  // namespace cb

// A tapping hand whose fingertip is at `fingertip` of `parent`: its two pictures take turns
// every 0.2 s while it lives.
void showTapHint(cb::Node* parent, cb::Vec2 fingertip, float scale, float rotation, int z);
// A pointing hand that slides from `from` to `to` in `travelSeconds`, waits, and jumps back to
// the start, again and again (a wait of 0.2 s before each slide).
void showSlideHint(cb::Node* parent, cb::Vec2 from, cb::Vec2 to, float travelSeconds, float scale,
                   float rotation, int z);

// A flip-book on a see-through holder: each call of the returned function empties the holder
// and shows the next of the frames "<prefix>1.png" to "<prefix><count>.png" as its one child, at
// its centre; after the last comes the first again. `shown` is the frame the holder shows now
// (the first call shows the one after it).
std::function<void()> frameFlipper(cb::Sprite* holder, std::string prefix, int count,
                                   int shown = 1);

// A button's squeeze: to 0.9 of its rest scale ky and back, 0.2 s each way.
void squeezeButton(cb::Node* button);
// The same for a button resting at another scale.
void squeezeButton(cb::Node* button, float restScale);
// After `delay`, a rotation to `first` then to `second` degrees, `step` seconds each; once, or
// again and again (the delay coming before every swing).
void swingBetween(cb::Node* node, float delay, float step, float first, float second, bool forever);
// The same with the scale.
void pulseBetween(cb::Node* node, float delay, float step, float first, float second, bool forever);

// A particle effect from its file at `at` of `parent`; nothing when the file cannot be used.
cb::ParticleSystem* addParticles(cb::Node* parent, const std::string& file, cb::Vec2 at,
                                 float scale, int z);
