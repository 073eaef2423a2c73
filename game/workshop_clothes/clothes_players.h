#pragma once
// The autoplay's players of the four clothes workshop scenes, one small player per scene.

#include <memory>

#include "game/toolkit/scene_player.h"

class ClothCuttingScene;
class SewingScene;
class IroningScene;
class ClothesDecoratingScene;

std::unique_ptr<ScenePlayer> makeClothCuttingPlayer(ClothCuttingScene* scene);
std::unique_ptr<ScenePlayer> makeSewingPlayer(SewingScene* scene);
std::unique_ptr<ScenePlayer> makeIroningPlayer(IroningScene* scene);
std::unique_ptr<ScenePlayer> makeClothesDecoratingPlayer(ClothesDecoratingScene* scene);
