/*
 * Holds one table of scene names and factories, and opens a scene either at once (openScene) or at
 * the next launch (setStartScene, then createFirstScene). Both ways check the name and the values
 * before anything is written. The values then go into the game-state globals first and the scene
 * is built second, because a scene reads those globals while it is being built. Between the check
 * and the launch, the choice waits in gStart.
 */
#include "game/app/launch.h"

#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/app/game_state.h"
#include "game/screens/level_scene.h"
#include "game/screens/title_scene.h"
#include "game/shop/main_level.h"
#include "game/workshop_clothes/g1_lvl1.h"
#include "game/workshop_clothes/g1_lvl2.h"
#include "game/workshop_clothes/g1_lvl3.h"
#include "game/workshop_clothes/g1_lvl4.h"
#include "game/workshop_shoes/g2_lvl1.h"
#include "game/workshop_shoes/g2_lvl2.h"
#include "game/workshop_shoes/g2_lvl3.h"
#include "game/workshop_shoes/g2_lvl4.h"

namespace {

struct SceneEntry {
  const char* name;
  cb::Scene* (*make)();
};

// Each lambda captures nothing, so it converts to the plain function pointer in SceneEntry, and
// the cast gives all the factories one return type. The lookup, the name list and the error text
// all read this table, so a scene added here is known to each of them. The autoplay picks its
// players from a separate table in scene_players.cpp.
const SceneEntry kScenes[] = {
    {"Title_Scene", [] { return static_cast<cb::Scene*>(Title_Scene::createScene()); }},
    {"Main_Level", [] { return static_cast<cb::Scene*>(Main_Level::createScene()); }},
    {"Level_Scene", [] { return static_cast<cb::Scene*>(Level_Scene::createScene()); }},
    {"G1_LVL1", [] { return static_cast<cb::Scene*>(G1_LVL1::createScene()); }},
    {"G1_LVL2", [] { return static_cast<cb::Scene*>(G1_LVL2::createScene()); }},
    {"G1_LVL3", [] { return static_cast<cb::Scene*>(G1_LVL3::createScene()); }},
    {"G1_LVL4", [] { return static_cast<cb::Scene*>(G1_LVL4::createScene()); }},
    {"G2_LVL1", [] { return static_cast<cb::Scene*>(G2_LVL1::createScene()); }},
    {"G2_LVL2", [] { return static_cast<cb::Scene*>(G2_LVL2::createScene()); }},
    {"G2_LVL3", [] { return static_cast<cb::Scene*>(G2_LVL3::createScene()); }},
    {"G2_LVL4", [] { return static_cast<cb::Scene*>(G2_LVL4::createScene()); }},
};

// The match is exact, including case. The pointer leads into the static table, so it stays valid.
const SceneEntry* findScene(const std::string& name) {
  for (const SceneEntry& e : kScenes) {
    if (name == e.name) return &e;
  }
  return nullptr;
}

struct StartChoice {
  std::string scene;
  LaunchValues values;
};
// Empty means that the launch opens the title.
std::optional<StartChoice> gStart;

void setError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

bool checkName(const std::string& className, std::string* error) {
  if (findScene(className)) return true;
  std::string names;
  // The separator is skipped while the list is still empty, which gives "Title_Scene, Main_Level,
  // ...".
  for (const SceneEntry& e : kScenes) names += std::string(names.empty() ? "" : ", ") + e.name;
  setError(error, "launch: unknown scene '" + className + "' (known: " + names + ")");
  return false;
}

}  // namespace

const std::vector<std::string>& knownSceneNames() {
  // Built on the first call and kept, so the returned reference stays valid for later callers.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const SceneEntry& e : kScenes) v.emplace_back(e.name);
    return v;
  }();
  return names;
}

bool isKnownScene(const std::string& className) {
  return findScene(className) != nullptr;
}

bool checkLaunchValues(const LaunchValues& values, std::string* error) {
  // lineItemCount gives 0 for a number that is no line, so it doubles as the range test: 3 gives 4
  // and passes, 4 gives 0 and is refused.
  if (values.line && lineItemCount(*values.line) == 0) {
    setError(error, cb::format("launch: --line must be 1, 2 or 3, got %d", *values.line));
    return false;
  }
  if (values.item) {
    const int line = values.line ? *values.line : LEVEL_STORE;
    const int count = lineItemCount(line);
    if (*values.item < 1 || *values.item > count) {
      setError(error, cb::format("launch: --item must be 1 to %d for line %d, got %d", count, line,
                                 *values.item));
      return false;
    }
  }
  if (values.mode && *values.mode != "BEGIN" && *values.mode != "FAIL" && *values.mode != "WIN") {
    setError(error, "launch: --mode must be BEGIN, FAIL or WIN, got '" + *values.mode + "'");
    return false;
  }
  if (values.animal && *values.animal != "RABBIT" && *values.animal != "MONKEY" &&
      *values.animal != "BEAR" && *values.animal != "CATE") {
    setError(error,
             "launch: --animal must be RABBIT, MONKEY, BEAR or CATE, got '" + *values.animal + "'");
    return false;
  }
  return true;
}

void applyLaunchValues(const LaunchValues& values) {
  if (values.line) {
    LEVEL_STORE = *values.line;
    CLOTH_ITEM = *values.line;  // the line of the latest customer: the next order takes the next
  }
  if (values.item) SUB_LVL_STORE = *values.item;
  if (values.mode) LVL_MODE = *values.mode;
  if (values.animal) CHAR_BRIDGE = *values.animal;
}

cb::Scene* createSceneByName(const std::string& className) {
  const SceneEntry* e = findScene(className);
  return e ? e->make() : nullptr;
}

bool openScene(const std::string& className, const LaunchValues& values, std::string* error) {
  // The name is checked first and a failure stops there, so `error` describes one problem even
  // when both name and values are bad.
  if (!checkName(className, error) || !checkLaunchValues(values, error)) return false;
  applyLaunchValues(values);
  cb::Scene* scene = createSceneByName(className);
  if (!scene) {
    setError(error, "launch: scene '" + className + "' could not be built");
    return false;
  }
  cb::Director& director = cb::Engine::current().director();
  if (director.getRunningScene() == nullptr) {
    director.runWithScene(scene);
  } else {
    director.replaceScene(scene, 1.0f);
  }
  return true;
}

bool setStartScene(const std::string& className, const LaunchValues& values, std::string* error) {
  if (!checkName(className, error) || !checkLaunchValues(values, error)) return false;
  // The values are only stored here; the globals stay as they are until createFirstScene. A second
  // call replaces the earlier choice.
  gStart = StartChoice{className, values};
  return true;
}

void clearStartScene() {
  gStart.reset();
}

cb::Scene* createFirstScene() {
  if (gStart) {
    StartChoice choice = std::move(*gStart);
    // Moving out of an optional leaves it engaged, so without this reset the next launch would
    // find a choice again.
    gStart.reset();
    applyLaunchValues(choice.values);
    return createSceneByName(choice.scene);
  }
  return Title_Scene::createScene();
}
