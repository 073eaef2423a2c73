#pragma once
// Opening a scene directly by its name, with chosen values in the game state: the
// command line's `--start SCENE --line N --item K --mode MODE --animal NAME`, and tests.
//
// Usage on the command line's side (before the launch):
//
//   LaunchValues values;
//   values.mode = "WIN";                // any field left empty keeps the state as it is
//   values.animal = "BEAR";
//   std::string error;
//   if (!setStartScene("Main_Level", values, &error)) {
//     std::fprintf(stderr, "%s\n", error.c_str());  // unknown scene or a value out of range
//     return 2;
//   }
//   ...
//   app.applicationDidFinishLaunching();  // opens Main_Level instead of the title
//
// or, with a scene already running, openScene("Level_Scene", values) shows it at once.
//
// Scene names (the registry's, game/app/scene_registry.h): Title_Scene, Main_Level, Level_Scene,
// G1_LVL1 to G1_LVL4, G2_LVL1 to G2_LVL4.

#include <optional>
#include <string>
#include <vector>

namespace cb {
class Scene;
}

struct LaunchValues {
  std::optional<int> line;            // GameState::line and lastLine: 1, 2 or 3
  std::optional<int> item;            // GameState::item: 1 to the item count of the line
  std::optional<std::string> mode;    // GameState::shopEntry: "BEGIN", "FAIL" or "WIN"
  std::optional<std::string> animal;  // GameState::customer: "RABBIT", "MONKEY", "BEAR", "CATE"
};

// The scene names that can be opened, in the order of play.
const std::vector<std::string>& knownSceneNames();
bool isKnownScene(const std::string& sceneName);

// True when every given value is in range. The item is checked against the given line, else
// against the state's line. On false, `error` (when given) gets one line naming the bad value.
bool checkLaunchValues(const LaunchValues& values, std::string* error = nullptr);
// Writes the given values into the game state (unchecked; call checkLaunchValues first).
void applyLaunchValues(const LaunchValues& values);

// A new scene of that name (its init has run, so it read the game state); nullptr for an unknown
// name. Needs a current Engine.
cb::Scene* createSceneByName(const std::string& sceneName);

// Checks the values, writes them, builds the scene and shows it: runWithScene when no scene is
// running yet, else a replace through the usual 1-second fade. False, with nothing changed, for
// an unknown name or a bad value. A workshop scene takes only its workshop's lines (clothes 1
// and 2, shoes 3); a shoe scene given no line takes line 3.
bool openScene(const std::string& sceneName, const LaunchValues& values = {},
               std::string* error = nullptr);

// Chooses the scene that Game_App's launch opens instead of the title (the values are written
// just before it is built). False, with nothing changed, for an unknown name or a bad value (as
// openScene checks them).
bool setStartScene(const std::string& sceneName, const LaunchValues& values = {},
                   std::string* error = nullptr);
void clearStartScene();

// Used by Game_App's launch: writes the chosen values and builds the chosen start scene, or a
// new title scene when none was chosen. The choice is used up: a second launch opens the title.
cb::Scene* createFirstScene();
