#include "game/workshop_clothes/clothes_players.h"

#include "engine/ui/button.h"
#include "game/workshop_clothes/g1_lvl1.h"
#include "game/workshop_clothes/g1_lvl2.h"
#include "game/workshop_clothes/g1_lvl3.h"
#include "game/workshop_clothes/g1_lvl4.h"

// Until a scene is played for real, its player goes back to the shop (the customer leaves sad).

std::unique_ptr<ScenePlayer> makeG1_LVL1Player(G1_LVL1* scene) {
  return makeBackOutPlayer(scene->BACK_BTN);
}

std::unique_ptr<ScenePlayer> makeG1_LVL2Player(G1_LVL2* scene) {
  return makeBackOutPlayer(scene->BACK_BTN);
}

std::unique_ptr<ScenePlayer> makeG1_LVL3Player(G1_LVL3* scene) {
  return makeBackOutPlayer(scene->BACK_BTN);
}

std::unique_ptr<ScenePlayer> makeG1_LVL4Player(G1_LVL4* scene) {
  return makeBackOutPlayer(scene->BACK_BTN);
}
