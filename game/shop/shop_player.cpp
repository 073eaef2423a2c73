#include "game/shop/shop_player.h"

#include "engine/scene/sprite.h"
#include "game/core/game_state.h"
#include "game/shop/shop_scene.h"

namespace {

class ShopPlayer : public ScenePlayer {
 public:
  explicit ShopPlayer(ShopScene* scene) : shop_(scene) {}

  void play(AutoplayHands& hands) override {
    ShopScene* shop = shop_;
    if (!shop->BUBBLE_SPR || !shop->COIN_SPR || !shop->BAG_SPR) return;

    // Paying and taking the parcel.
    if (shop->COIN_SPR->getName() == "TAKE" && !coinTapped_) {
      if (!hands.haveCustomer()) hands.setCustomer(currentCustomer(true));
      if (hands.ready(shop->COIN_SPR)) {
        hands.tap(shop->COIN_SPR);
        coinTapped_ = true;
      }
      return;
    }
    if (shop->BAG_SPR->getName() == "PAKED" && !bagTapped_) {
      if (hands.ready(shop->BAG_SPR)) {
        hands.tap(shop->BAG_SPR);
        bagTapped_ = true;
      }
      return;
    }
    if (bagTapped_ && shop->BAG_SPR->getName() != "PAKED") {
      bagTapped_ = false;
      coinTapped_ = false;
      hands.served(true);
      return;
    }

    // Orders.
    const bool open = shop->BUBBLE_SPR->getName() == "OPEN";
    if (open && !orderHandled_) {
      orderHandled_ = true;
      hands.setCustomer(currentCustomer(false));
      lettingTimeOut_ = (hands.customersServed() + 1) % 4 == 0;
    }
    if (orderHandled_ && !open) {
      // The customer gave up waiting.
      orderHandled_ = false;
      lettingTimeOut_ = false;
      hands.served(false);
      return;
    }
    if (open && !lettingTimeOut_ && hands.ready(shop->BUBBLE_SPR)) {
      hands.tap(shop->BUBBLE_SPR);
      hands.wait(1.0);  // the picker is on its way
    }
  }

 private:
  ShopScene* shop_;
  bool orderHandled_ = false;  // the shown order was tapped or is being let time out
  bool lettingTimeOut_ = false;
  bool coinTapped_ = false;
  bool bagTapped_ = false;
};

}  // namespace

std::unique_ptr<ScenePlayer> makeShopPlayer(ShopScene* scene) {
  return std::make_unique<ShopPlayer>(scene);
}
