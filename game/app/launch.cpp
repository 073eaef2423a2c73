#include "game/app/launch.h"

#include <functional>
#include <utility>

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/core/game_state.h"
#include "game/core/catalogue.h"
#include "game/app/scene_registry.h"

namespace {

struct StartChoice {
  std::string scene;
  LaunchValues values;
};
// Empty means that the launch opens the title.
std::optional<StartChoice> gStart;

void setError(std::string* error, std::string message) {
  if (error) *error = std::move(message);
}

bool checkName(const std::string& sceneName, std::string* error) {
  if (findScene(sceneName)) return true;
  std::string names;
  for (const SceneEntry& e : registeredScenes())
    names += std::string(names.empty() ? "" : ", ") + e.name;
  setError(error, "launch: unknown scene '" + sceneName + "' (known: " + names + ")");
  return false;
}

// The lines a workshop scene makes: the clothes workshop lines 1 and 2, the shoe workshop line 3.
// A shoe scene opened without a line takes the shoe line; any other scene takes any line.
bool checkWorkshopLine(const std::string& sceneName, LaunchValues& values, std::string* error) {
  const SceneEntry* e = findScene(sceneName);
  if (!e) return true;
  const bool clothes = e->id >= SceneId::ClothCutting && e->id <= SceneId::ClothesDecorating;
  const bool shoes = e->id >= SceneId::SoleCutting && e->id <= SceneId::ShoeDecorating;
  if (shoes && !values.line) values.line = 3;
  if (!values.line) return true;
  if (clothes && *values.line != 1 && *values.line != 2) {
    setError(error, cb::format("launch: %s makes clothes (--line 1 or 2), not line %d",
                               sceneName.c_str(), *values.line));
    return false;
  }
  if (shoes && *values.line != 3) {
    setError(error, cb::format("launch: %s makes shoes (--line 3), not line %d", sceneName.c_str(),
                               *values.line));
    return false;
  }
  return true;
}

}  // namespace

const std::vector<std::string>& knownSceneNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> v;
    for (const SceneEntry& e : registeredScenes()) v.emplace_back(e.name);
    return v;
  }();
  return names;
}

bool isKnownScene(const std::string& sceneName) {
  return findScene(sceneName) != nullptr;
}

bool checkLaunchValues(const LaunchValues& values, std::string* error) {
  if (values.line && lineItemCount(*values.line) == 0) {
    setError(error, cb::format("launch: --line must be 1, 2 or 3, got %d", *values.line));
    return false;
  }
  if (values.item) {
    const int line = values.line ? *values.line : lineNumber(gameState().line);
    const int count = lineItemCount(line);
    if (*values.item < 1 || *values.item > count) {
      setError(error, cb::format("launch: --item must be 1 to %d for line %d, got %d", count, line,
                                 *values.item));
      return false;
    }
  }
  if (values.mode && !shopEntryNamed(*values.mode)) {
    setError(error, "launch: --mode must be BEGIN, FAIL or WIN, got '" + *values.mode + "'");
    return false;
  }
  if (values.animal && !animalNamed(*values.animal)) {
    setError(error,
             "launch: --animal must be RABBIT, MONKEY, BEAR or CATE, got '" + *values.animal + "'");
    return false;
  }
  return true;
}

void applyLaunchValues(const LaunchValues& values) {
  GameState& state = gameState();
  if (values.line) {
    if (std::optional<ProductLine> line = productLineNumbered(*values.line)) {
      state.line = *line;
      state.lastLine = *line;  // the line of the latest customer: the next order takes the next
    }
  }
  if (values.item) state.item = *values.item;
  if (values.mode) {
    if (std::optional<ShopEntry> entry = shopEntryNamed(*values.mode)) state.shopEntry = *entry;
  }
  if (values.animal) state.customer = animalNamed(*values.animal);
}

cb::Scene* createSceneByName(const std::string& sceneName) {
  const SceneEntry* e = findScene(sceneName);
  return e ? createScene(*e) : nullptr;
}

bool openScene(const std::string& sceneName, const LaunchValues& given, std::string* error) {
  LaunchValues values = given;
  if (!checkName(sceneName, error) || !checkWorkshopLine(sceneName, values, error) ||
      !checkLaunchValues(values, error))
    return false;
  applyLaunchValues(values);
  cb::Scene* scene = createSceneByName(sceneName);
  if (!scene) {
    setError(error, "launch: scene '" + sceneName + "' could not be built");
    return false;
  }
  showBuiltScene(scene);
  return true;
}

bool setStartScene(const std::string& sceneName, const LaunchValues& given, std::string* error) {
  LaunchValues values = given;
  if (!checkName(sceneName, error) || !checkWorkshopLine(sceneName, values, error) ||
      !checkLaunchValues(values, error))
    return false;
  gStart = StartChoice{sceneName, values};
  return true;
}

void clearStartScene() {
  gStart.reset();
}

cb::Scene* createFirstScene() {
  if (gStart) {
    StartChoice choice = std::move(*gStart);
    gStart.reset();
    applyLaunchValues(choice.values);
    return createSceneByName(choice.scene);
  }
  return createScene(SceneId::Title);
}
