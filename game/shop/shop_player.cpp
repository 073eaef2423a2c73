#include "game/shop/shop_player.h"

#include "engine/scene/sprite.h"
#include "game/shop/shop_scene.h"

namespace {

class ShopPlayer : public ScenePlayer {
 public:
  explicit ShopPlayer(ShopScene* scene) : shop_(scene) {}

  void play(AutoplayHands& hands) override {
    const ShopView v = shop_->view();
    if (!v.bubble || !v.coin || !v.bag) return;

    // Paying and taking the parcel.
    if (v.coinWaits && !coinTapped_) {
      if (!hands.haveCustomer()) hands.setCustomer(currentCustomer(true));
      if (hands.ready(v.coin)) {
        hands.tap(v.coin);
        coinTapped_ = true;
      }
      return;
    }
    if (v.parcelWaits && !bagTapped_) {
      if (hands.ready(v.bag)) {
        hands.tap(v.bag);
        bagTapped_ = true;
      }
      return;
    }
    if (bagTapped_ && !v.parcelWaits) {
      bagTapped_ = false;
      coinTapped_ = false;
      hands.served(true);
      return;
    }

    // Orders.
    const bool open = v.orderShows;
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
    if (open && !lettingTimeOut_ && hands.ready(v.bubble)) {
      hands.tap(v.bubble);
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
