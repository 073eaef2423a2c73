#include "game/app/scene_registry.h"

#include <array>

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "game/album/album_player.h"
#include "game/album/album_scene.h"
#include "game/screens/item_picker.h"
#include "game/screens/parents_corner.h"
#include "game/screens/screen_players.h"
#include "game/screens/title_scene.h"
#include "game/shop/shop_player.h"
#include "game/shop/shop_scene.h"
#include "game/toolkit/scene_player.h"
#include "game/workshop_clothes/cloth_cutting.h"
#include "game/workshop_clothes/clothes_decorating.h"
#include "game/workshop_clothes/clothes_players.h"
#include "game/workshop_clothes/ironing.h"
#include "game/workshop_clothes/sewing.h"
#include "game/workshop_shoes/nailing.h"
#include "game/workshop_shoes/shoe_decorating.h"
#include "game/workshop_shoes/shoe_painting.h"
#include "game/workshop_shoes/shoe_players.h"
#include "game/workshop_shoes/sole_cutting.h"

namespace {

template <class T, std::unique_ptr<ScenePlayer> (*Player)(T*)>
SceneEntry row(SceneId id, const char* name) {
  return {id, name, []() -> cb::Scene* { return cb::createNode<T>(); },
          [](cb::Scene* scene) -> std::unique_ptr<ScenePlayer> {
            auto* s = dynamic_cast<T*>(scene);
            return s ? Player(s) : nullptr;
          },
          &typeid(T)};
}

const std::array<SceneEntry, 13>& table() {
  static const std::array<SceneEntry, 13> scenes = {
      row<TitleScene, &makeTitlePlayer>(SceneId::Title, "Title_Scene"),
      row<ShopScene, &makeShopPlayer>(SceneId::Shop, "Main_Level"),
      row<ItemPickerScene, &makePickerPlayer>(SceneId::ItemPicker, "Level_Scene"),
      row<ClothCuttingScene, &makeClothCuttingPlayer>(SceneId::ClothCutting, "G1_LVL1"),
      row<SewingScene, &makeSewingPlayer>(SceneId::Sewing, "G1_LVL2"),
      row<IroningScene, &makeIroningPlayer>(SceneId::Ironing, "G1_LVL3"),
      row<ClothesDecoratingScene, &makeClothesDecoratingPlayer>(SceneId::ClothesDecorating,
                                                                "G1_LVL4"),
      row<SoleCuttingScene, &makeSoleCuttingPlayer>(SceneId::SoleCutting, "G2_LVL1"),
      row<ShoePaintingScene, &makeShoePaintingPlayer>(SceneId::ShoePainting, "G2_LVL2"),
      row<NailingScene, &makeNailingPlayer>(SceneId::Nailing, "G2_LVL3"),
      row<ShoeDecoratingScene, &makeShoeDecoratingPlayer>(SceneId::ShoeDecorating, "G2_LVL4"),
      row<ParentsCornerScene, &makeParentsCornerPlayer>(SceneId::ParentsCorner, "Parents_Corner"),
      row<AlbumScene, &makeAlbumPlayer>(SceneId::Album, "Album_Scene"),
  };
  return scenes;
}

}  // namespace

std::span<const SceneEntry> registeredScenes() {
  return table();
}

const SceneEntry& sceneEntry(SceneId id) {
  for (const SceneEntry& e : table()) {
    if (e.id == id) return e;
  }
  // Every id has its row (the registry test walks them all).
  return table().front();
}

const SceneEntry* findScene(const std::string& name) {
  for (const SceneEntry& e : table()) {
    if (name == e.name) return &e;
  }
  return nullptr;
}

cb::Scene* createScene(const SceneEntry& entry) {
  cb::Scene* scene = entry.make();
  if (scene) scene->setSceneName(entry.name);
  return scene;
}

cb::Scene* createScene(SceneId id) {
  return createScene(sceneEntry(id));
}

std::unique_ptr<ScenePlayer> makePlayerFor(cb::Scene* scene) {
  if (!scene) return nullptr;
  const SceneEntry* e = findScene(scene->sceneName());
  return e ? e->play(scene) : nullptr;
}

cb::Scene* buildScene(SceneId id) {
  return createScene(id);
}

void showScene(SceneId id) {
  showBuiltScene(buildScene(id));
}

void showBuiltScene(cb::Scene* scene) {
  if (!scene) return;
  cb::Director& director = cb::Engine::current().director();
  if (director.getRunningScene() == nullptr) {
    director.runWithScene(scene);
  } else {
    director.replaceScene(scene, 1.0f);
  }
}
