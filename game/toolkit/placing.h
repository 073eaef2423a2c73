#pragma once
// Placing a picture: a sprite of a frame (from the atlases) or of a picture file, its anchor at a
// point of its parent's space, at a scale, added with a z-order. The one way every scene and the
// workshop sheet put their pictures down.
//
//   placeFrame(desk, "G1L1_Deco1.png", kCentre, {330, 325});
//   placeFrame(this, "G1L1_Desk.png", {0.6f, 0.5f}, screen.canvas(612, 384), screen.ky());

#include <string>

#include "engine/core/geometry.h"

namespace cb {
class Node;
class Sprite;
}  // namespace cb

inline constexpr cb::Vec2 kCentre{0.5f, 0.5f};
inline constexpr cb::Vec2 kBottomCentre{0.5f, 0.f};

cb::Sprite* placeFrame(cb::Node* parent, const std::string& frame, cb::Vec2 anchor, cb::Vec2 at,
                       float scale = 1.f, int z = 0);
cb::Sprite* placePicture(cb::Node* parent, const std::string& file, cb::Vec2 anchor, cb::Vec2 at,
                         float scale = 1.f, int z = 0);
// A picture file with a scale of its own across and up (a full-window picture: bx and by).
cb::Sprite* placePicture(cb::Node* parent, const std::string& file, cb::Vec2 anchor, cb::Vec2 at,
                         cb::Vec2 scale, int z = 0);
