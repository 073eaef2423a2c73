#pragma once
// The one list of the game's scenes: for each, its id in the code, the name the outside knows it
// by (the command line's --start, the trace's "scene" lines, the autoplay's log), how it is made
// and the autoplay's player of it. Everything that needs a scene by name or id asks here.
//
// A new scene is one more SceneId (game/core/scene_id.h) and one more row in scene_registry.cpp:
//
//   row<AlbumScene, &makeAlbumPlayer>(SceneId::Album, "Album_Scene"),
//
// where the registry makes the scene with cb::createNode<AlbumScene>() (its constructor, then its
// init) and makeAlbumPlayer(AlbumScene*) its player (or nullptr, for a scene the autoplay leaves
// alone).

#include <memory>
#include <span>
#include <string>
#include <typeinfo>

#include "game/core/scene_id.h"

namespace cb {
class Scene;
}
class ScenePlayer;

struct SceneEntry {
  SceneId id;
  const char* name;
  cb::Scene* (*make)();
  std::unique_ptr<ScenePlayer> (*play)(cb::Scene*);
  const std::type_info* type;
};

// Every scene, in the order of play (the title, the shop, the picker, the clothes workshop, the
// shoe workshop), then the parents' corner and the album.
std::span<const SceneEntry> registeredScenes();
const SceneEntry& sceneEntry(SceneId id);
// The scene of that outside name, or nullptr.
const SceneEntry* findScene(const std::string& name);

// A new scene of the entry, named as the outside knows it; its init has run. Needs a current
// Engine.
cb::Scene* createScene(const SceneEntry& entry);
cb::Scene* createScene(SceneId id);
template <class T>
T* createScene() {
  for (const SceneEntry& e : registeredScenes()) {
    if (*e.type == typeid(T)) return static_cast<T*>(createScene(e));
  }
  return nullptr;
}

// The autoplay's player of a running scene, or nullptr for a scene nobody plays (or one the
// registry did not make).
std::unique_ptr<ScenePlayer> makePlayerFor(cb::Scene* scene);
