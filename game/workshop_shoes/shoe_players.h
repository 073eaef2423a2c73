#pragma once
// The autoplay's players of the four shoe workshop scenes, one small player per scene.

#include <memory>

#include "game/toolkit/scene_player.h"

class SoleCuttingScene;
class ShoePaintingScene;
class NailingScene;
class ShoeDecoratingScene;

std::unique_ptr<ScenePlayer> makeSoleCuttingPlayer(SoleCuttingScene* scene);
std::unique_ptr<ScenePlayer> makeShoePaintingPlayer(ShoePaintingScene* scene);
std::unique_ptr<ScenePlayer> makeNailingPlayer(NailingScene* scene);
std::unique_ptr<ScenePlayer> makeShoeDecoratingPlayer(ShoeDecoratingScene* scene);
