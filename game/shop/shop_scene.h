#pragma once
// The shop: a room with a counter, behind which the animal customers come and go one at a time.
// Each customer walks in, greets, shows an order in the speech bubble and waits; tapping the
// order leads to the item picker, and the shop is entered again with ShopEntry::Won (the item is
// made: the customer pays and takes the parcel) or "FAIL" (the customer leaves sad). Every step of
// a visit schedules the next one on the scene, so leaving the shop cancels whatever was pending.

#include <string>

#include "engine/core/geometry.h"
#include "engine/scene/scene.h"

namespace cb {
class Button;
class Label;
class Layer;
class Node;
class Sprite;
}  // namespace cb

class ShopScene : public cb::Scene {
 public:
  static ShopScene* create();

  ShopScene();
  ~ShopScene() override;
  bool init() override;

  bool onTouchBegan(cb::Touch* touch, cb::Event* event) override;
  void onTouchEnded(cb::Touch* touch, cb::Event* event) override;
  void onTouchMoved(cb::Touch* touch, cb::Event* event) override;
  void onTouchCancelled(cb::Touch* touch, cb::Event* event) override;

  // The room decor: "BACK" into `layer`, "FRONT" always into FRONT_LAYER; other texts build
  // nothing.
  void MS_DECO(cb::Node* layer, std::string which);

  // ---- the customer visit cycle
  void START_BEGIN_1();                // a new customer walks in (side view)
  void START_BEGIN_2();                // greets (front view, "HEY")
  void WAITING_CHAR();                 // orders: the bubble opens and shuffles icons
  void PLAY_Anim_2(cb::Node* bubble);  // one icon of the order animation
  void PLAY_Anim_3();                  // the order shows and pulses; the 10-second wait starts
  void GONE_SAD_1();                   // gives up
  void GONE_SAD_2();                   // walks out sad
  void START_FAIL();                   // back without the item
  void keepTheMadeItem();              // the item paid for goes into the album
  void TAKE_PAYMENT();                 // back with the item: the coin lies on the counter
  void SHOW_HINT();                    // the tapping hand on the coin, else on the bag
  void GIVE_PARCEL();                  // the coin is counted, the parcel rises
  void GONE_HAPPY_1();                 // thanks
  void GONE_HAPPY_2();                 // walks out with the parcel

  // ---- the three taps
  void ORDER_TAPPED();  // the bubble named "OPEN"
  void COIN_TAPPED();   // the coin named "TAKE"
  void BAG_TAPPED();    // the bag named "PAKED"

  void BACK_BTN_CLICKED();

  // ---- the scene's nodes (owned by the node tree) and state
  cb::Vec2 TOUCH_POS;
  cb::Size WIN_SIZE;
  cb::Sprite* BG_SPR = nullptr;
  cb::Layer* BACK_LAYER = nullptr;
  cb::Layer* FRONT_LAYER = nullptr;
  cb::Sprite* CHAR_NODE = nullptr;
  cb::Sprite* BUBBLE_SPR = nullptr;
  cb::Sprite* COIN_SPR = nullptr;
  cb::Sprite* BAG_SPR = nullptr;
  cb::Label* COIN_LBL = nullptr;
  cb::Button* BACK_BTN = nullptr;

 private:
  // The builders of the animal named in GameState::customer; nothing for an unknown name.
  void CHAR_FRONT(const std::string& expression);
  void CHAR_SIDE(const std::string& expression);
  // Walks the holder to a canvas point in `seconds`, bobbing, while it scales to `scale`.
  void WALK(cb::Vec2 to, float seconds, float scale);
  void convertTouch(cb::Touch* touch);
};
