#pragma once
// The shop: a room with a counter, behind which the animal customers come and go one at a time.
// Each customer walks in, greets, shows an order in the speech bubble and waits; tapping the
// order leads to the item picker, and the shop is entered again with ShopEntry::Won (the item is
// made: the customer pays and takes the parcel) or ShopEntry::Failed (the customer leaves sad).
// Every step of a visit schedules the next one on the scene, so leaving the shop cancels
// whatever was pending.

#include <string>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"
#include "game/core/layout.h"

namespace cb {
class Button;
class Label;
class Layer;
class Node;
class Sprite;
}  // namespace cb

// What a child sees of the shop.
struct ShopView {
  const cb::Sprite* bubble = nullptr;
  const cb::Sprite* coin = nullptr;
  const cb::Sprite* bag = nullptr;
  const cb::Sprite* customer = nullptr;  // the holder the animal is built into
  const cb::Button* backButton = nullptr;
  bool orderShows = false;   // the order in the bubble takes a tap
  bool coinWaits = false;    // the coin on the counter takes a tap
  bool parcelWaits = false;  // the parcel bag takes a tap
};

class ShopScene : public cb::Scene {
 public:
  bool init() override;

  // The coins a customer pays.
  static constexpr int kCoinsPaid = 2;

  ShopView view() const;
  cb::Button* backButton() const { return backButton_; }

 private:
  // What the next tap on the counter takes, if anything.
  enum class Waiting { Nothing, Order, Coin, Parcel };

  // ---- the room
  void decorateTheBackWalls(cb::Node* layer);
  void setUpTheCounter();

  // ---- the visit of a customer, in the order it runs
  void newCustomerWalksIn();
  void greet();
  void placeTheOrder();  // the bubble opens and shuffles icons
  void showNextBubbleIcon(cb::Node* bubble);
  void waitForTheOrderToBeTaken();  // the order shows and pulses; the 10-second wait starts
  void takeTheOrder();              // the order tapped: the item picker
  void giveUp();
  void walkOutSad();
  void leaveSadFromTheCounter();  // back without the item
  void keepTheMadeItem();         // the item paid for goes into the album
  void waitToPay();               // back with the item: the coin lies on the counter
  void pointAtTheCounter();       // the tapping hand on the coin, else on the bag
  void takeTheCoin();
  void raiseTheParcel();
  void handOverTheParcel();
  void thank();
  void walkOutHappy();
  void leaveForTheTitle();

  // The customer's animal (of the game state) in front or side view; nothing without one.
  void showCustomerFront(const std::string& expression);
  void showCustomerSide(const std::string& expression);
  // Walks the holder to a canvas point in `seconds`, bobbing, while it scales to `scale`.
  void walkTo(cb::Vec2 to, float seconds, float scale);

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;

  Screen screen_;
  Waiting waiting_ = Waiting::Nothing;
  int iconsShown_ = 0;  // icons of the order animation shown so far, up to 10

  // ---- nodes (owned by the node tree)
  cb::Layer* frontLayer_ = nullptr;
  cb::Sprite* customer_ = nullptr;
  cb::Sprite* bubble_ = nullptr;
  cb::Sprite* coin_ = nullptr;
  cb::Sprite* bag_ = nullptr;
  cb::Label* coinCounter_ = nullptr;
  cb::Button* backButton_ = nullptr;
};
