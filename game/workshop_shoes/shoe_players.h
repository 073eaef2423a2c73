#pragma once
// The autoplay's players of the four shoe workshop scenes, one small player per scene.

#include <memory>

#include "game/app/scene_player.h"

class G2_LVL1;
class G2_LVL2;
class G2_LVL3;
class G2_LVL4;

std::unique_ptr<ScenePlayer> makeG2_LVL1Player(G2_LVL1* scene);
std::unique_ptr<ScenePlayer> makeG2_LVL2Player(G2_LVL2* scene);
std::unique_ptr<ScenePlayer> makeG2_LVL3Player(G2_LVL3* scene);
std::unique_ptr<ScenePlayer> makeG2_LVL4Player(G2_LVL4* scene);
