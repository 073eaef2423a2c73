#pragma once
// The autoplay's players of the four clothes workshop scenes, one small player per scene.

#include <memory>

#include "game/app/scene_player.h"

class G1_LVL1;
class G1_LVL2;
class G1_LVL3;
class G1_LVL4;

std::unique_ptr<ScenePlayer> makeG1_LVL1Player(G1_LVL1* scene);
std::unique_ptr<ScenePlayer> makeG1_LVL2Player(G1_LVL2* scene);
std::unique_ptr<ScenePlayer> makeG1_LVL3Player(G1_LVL3* scene);
std::unique_ptr<ScenePlayer> makeG1_LVL4Player(G1_LVL4* scene);
