#pragma once
// What the clothes and the shoe workshops' rooms share: the table at the left edge, the back
// button at the top left, the way out to the shop (the squeeze, the advert when asked for, the
// usual 1-second fade; the shop entry stays ShopEntry::Failed: the customer leaves sad), and the
// bars that fill from the bottom up (the iron's progress, the paint machine's level).

#include <functional>
#include <string>

namespace cb {
class Button;
class Node;
class ProgressTimer;
class Sprite;
}  // namespace cb

namespace workshop_room {

// The table frame at the left edge, its left middle at half the window's height, scale ky; z 0.
cb::Sprite* addTable(cb::Node* scene, const char* frame);
// "BTN_Back.png" at canvas (60, 700), scale ky; z 5.
cb::Button* addBackButton(cb::Node* scene, std::function<void()> onClick);
// The back button's click: the squeeze, its touch off, the advert when asked for, and the shop.
void leaveForTheShop(cb::Button* back, bool advert);
// The shop through the usual 1-second fade.
void openTheShop();

// A bar of the frame filling its holder from the bottom up, at its holder's centre, `percent`
// full; z 0.
cb::ProgressTimer* addRisingBar(cb::Node* holder, const std::string& frame, float percent);

}  // namespace workshop_room
