#pragma once
// The autoplay's player of the shop: once a customer's order shows, it taps it; every fourth
// customer it lets the order time out instead. With the coin on the counter (the shop entered
// with "WIN") it taps the coin, then the parcel, and the customer leaves happy.

#include <memory>

#include "game/toolkit/scene_player.h"

class ShopScene;

std::unique_ptr<ScenePlayer> makeShopPlayer(ShopScene* scene);
