#pragma once
// What the four clothes scenes share of their layout: the full-window background standing on
// the bottom edge, the clothes table at the left edge, sprites of frames placed into a parent,
// and the way out when the level data is faulty. The back button and its way to the shop are
// the workshops' own (game/toolkit/workshop_room.h); in the clothes workshop it always asks the
// host for an advert.

#include <functional>
#include <string>

#include "engine/core/geometry.h"

namespace cb {
class Button;
class Node;
class Scene;
class Sprite;
}  // namespace cb

namespace clothes_room {

// A picture file scaled by the background factors, its bottom centre at canvas (512, 0); z 0.
cb::Sprite* addBackground(cb::Node* scene, const char* picture);
// "TableDeco_1.png" at the left edge, half the window high, scale ky; z 0.
cb::Sprite* addTable(cb::Node* scene);
// The item's paper pattern "G1L%d_Pattern%d.png" pinned to the wall of the sewing room, scale ky;
// z 0. Sewing, ironing and decorating show it, so the child sees what is being made.
cb::Sprite* addPatternCard(cb::Node* scene, int line, int item);
// A sprite of the frame, its anchor at `position` of the parent's space, added with `z`.
cb::Sprite* addFrame(cb::Node* parent, const std::string& frame, cb::Vec2 anchor, cb::Vec2 position,
                     float scale = 1.0f, int z = 0);
// A step is done: a voice praises and the sparkle "LC_Part_3.plist" shows over the room, at the
// background's centre.
void praiseTheStep(cb::Sprite* background);
// A scene whose level data is faulty: the back button, the data error, and the shop follows.
cb::Button* leaveOnDataError(cb::Scene* scene, std::function<void()> onBack,
                             const std::string& message);

}  // namespace clothes_room
