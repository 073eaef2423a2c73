#pragma once
// How the four shoe scenes (and the workshop sheet's shoe cells) measure their layout: a canvas
// point (a, b) is (a * kx, b * by) in window pixels, and a position measured from the window's
// centre or right edge counts its offset in by: (cx + n by) and (W + n by).

#include <optional>

#include "engine/core/geometry.h"
#include "game/core/layout.h"
#include "game/toolkit/workshop_scene.h"

namespace shoe_layout {

// (a * kx, b * by): a canvas point of the shoe workshop.
cb::Vec2 point(const Screen& screen, float a, float b);
// The window's centre x plus n times by.
float fromCentre(const Screen& screen, float n);
// The window's width plus n times by.
float fromRight(const Screen& screen, float n);

// Where painting's machine and its press target stand once the machine is in: 500 by right of
// the centre, or, where that would cut the machine and its button at the right edge (a 4:3
// window), as far in as it takes to show its widest part, the foot, whole.
float paintMachineX(const Screen& screen);

// Nothing for a shoe item (1 to 4); else the data error of a scene opened for another item.
std::optional<DataFailure> unlessAShoeItem(int item);

}  // namespace shoe_layout
