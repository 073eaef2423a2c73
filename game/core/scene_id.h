#pragma once
// The game's scenes as the code asks for them. Each is registered once, with the name the outside
// knows it by, how it is made and who plays it in the autoplay (game/app/scene_registry.cpp);
// a scene opens another through showScene, never by naming its class, so no scene folder needs
// another's headers.

enum class SceneId {
  Title,
  Shop,
  ItemPicker,
  ClothCutting,
  Sewing,
  Ironing,
  ClothesDecorating,
  SoleCutting,
  ShoePainting,
  Nailing,
  ShoeDecorating,
  ParentsCorner,
  Album,
};

namespace cb {
class Node;
class Scene;
}

// Builds the scene (its init runs now, reading the game state) and shows it through the usual
// 1-second fade, or at once when no scene runs yet.
void showScene(SceneId id);
// The same once every part of the content pack the scene needs has arrived (a browser's first
// visit fetches the pack in parts while the title and the shop play): at once when it has,
// otherwise `tapped` wiggles until it has. Nothing is left behind if the scene of `tapped` goes
// first (its back button).
void showSceneWhenReady(SceneId id, cb::Node* tapped);
// The same in two steps, for a scene that is built before something else happens: the new
// scene, named as the outside knows it, and then its showing.
cb::Scene* buildScene(SceneId id);
void showBuiltScene(cb::Scene* scene);
