#include "game/workshop_shoes/shoe_players.h"

#include "engine/ui/button.h"
#include "game/workshop_shoes/g2_lvl1.h"
#include "game/workshop_shoes/g2_lvl2.h"
#include "game/workshop_shoes/g2_lvl3.h"
#include "game/workshop_shoes/g2_lvl4.h"

// Until a scene is played for real, its player goes back to the shop (the customer leaves sad).

std::unique_ptr<ScenePlayer> makeG2_LVL1Player(G2_LVL1* scene) {
  return makeBackOutPlayer(scene->BACK_BTN);
}

std::unique_ptr<ScenePlayer> makeG2_LVL2Player(G2_LVL2* scene) {
  return makeBackOutPlayer(scene->BACK_BTN);
}

std::unique_ptr<ScenePlayer> makeG2_LVL3Player(G2_LVL3* scene) {
  return makeBackOutPlayer(scene->BACK_BTN);
}

std::unique_ptr<ScenePlayer> makeG2_LVL4Player(G2_LVL4* scene) {
  return makeBackOutPlayer(scene->BACK_BTN);
}
