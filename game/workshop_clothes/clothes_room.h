#pragma once
// What the four clothes scenes share of their room: the full-window background standing on the
// bottom edge, the table at the left edge, and the back button at the top left, which squeezes,
// asks the host for an advert and goes back to the shop (LVL_MODE stays "FAIL": the customer
// leaves sad).

#include <functional>

namespace cb {
class Button;
class Node;
class Sprite;
}  // namespace cb

namespace clothes_room {

// A picture file scaled by the background factors, its bottom centre at canvas (512, 0); z 0.
cb::Sprite* addBackground(cb::Node* scene, const char* picture);
// "TableDeco_1.png" at the left edge, half the window high, scale ky; z 0.
cb::Sprite* addTable(cb::Node* scene);
// "BTN_Back.png" at canvas (60, 700), scale ky; z 5.
cb::Button* addBackButton(cb::Node* scene, std::function<void()> onClick);
// The back button's click: the squeeze, its touch off, an advert, and the shop through the fade.
void leaveForShop(cb::Button* back);

}  // namespace clothes_room
