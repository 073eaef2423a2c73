// Which player plays which scene.

#include <functional>

#include "game/app/scene_player.h"
#include "game/screens/level_scene.h"
#include "game/screens/screen_players.h"
#include "game/screens/title_scene.h"
#include "game/shop/main_level.h"
#include "game/shop/shop_player.h"
#include "game/workshop_clothes/clothes_players.h"
#include "game/workshop_clothes/g1_lvl1.h"
#include "game/workshop_clothes/g1_lvl2.h"
#include "game/workshop_clothes/g1_lvl3.h"
#include "game/workshop_clothes/g1_lvl4.h"
#include "game/workshop_shoes/g2_lvl1.h"
#include "game/workshop_shoes/g2_lvl2.h"
#include "game/workshop_shoes/g2_lvl3.h"
#include "game/workshop_shoes/g2_lvl4.h"
#include "game/workshop_shoes/shoe_players.h"

namespace {

// Wraps a maker that wants its own scene class into one that takes any cb::Scene*, so makers with
// different parameter types fit in one table.
template <class SceneT>
std::function<std::unique_ptr<ScenePlayer>(cb::Scene*)> player(
    std::unique_ptr<ScenePlayer> (*make)(SceneT*)) {
  return [make](cb::Scene* scene) -> std::unique_ptr<ScenePlayer> {
    // A null scene, or one of another class than the name promised, gives null here, and the maker
    // is then not called.
    auto* s = dynamic_cast<SceneT*>(scene);
    return s ? make(s) : nullptr;
  };
}

struct Entry {
  const char* scene;
  std::function<std::unique_ptr<ScenePlayer>(cb::Scene*)> make;
};

const Entry* entries(size_t& count) {
  // Built on the first call and shared by later ones, so the returned pointer stays valid. The
  // count goes out separately because a pointer does not carry the array's length.
  static const Entry table[] = {
      {"Title_Scene", player(&makeTitlePlayer)},  {"Main_Level", player(&makeShopPlayer)},
      {"Level_Scene", player(&makePickerPlayer)}, {"G1_LVL1", player(&makeG1_LVL1Player)},
      {"G1_LVL2", player(&makeG1_LVL2Player)},    {"G1_LVL3", player(&makeG1_LVL3Player)},
      {"G1_LVL4", player(&makeG1_LVL4Player)},    {"G2_LVL1", player(&makeG2_LVL1Player)},
      {"G2_LVL2", player(&makeG2_LVL2Player)},    {"G2_LVL3", player(&makeG2_LVL3Player)},
      {"G2_LVL4", player(&makeG2_LVL4Player)},
  };
  count = sizeof table / sizeof table[0];
  return table;
}

}  // namespace

std::unique_ptr<ScenePlayer> makeScenePlayer(const std::string& sceneName, cb::Scene* scene) {
  size_t count = 0;
  const Entry* table = entries(count);
  for (size_t i = 0; i < count; ++i) {
    // The name alone selects the entry. The result can still be nullptr when the scene's class
    // does not fit that entry.
    if (sceneName == table[i].scene) return table[i].make(scene);
  }
  return nullptr;
}
