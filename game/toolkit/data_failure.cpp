#include "game/toolkit/data_failure.h"
#include "game/core/scene_id.h"

#include "engine/assets/asset_store.h"
#include "engine/core/value.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"

void leaveOnDataError(cb::Scene* scene, const cb::DataError& error) {
  leaveOnDataError(scene, error.what(), error.file());
}

void leaveOnDataError(cb::Scene* scene, const std::string& message, const std::string& file) {
  cb::Engine::current().assets().reportDataError("data error: " + message, file);
  // The scene is still being built; the shop is asked for once it runs, so the request comes
  // after the one that shows this scene.
  scene->scheduleOnce([](float) { showScene(SceneId::Shop); }, 0.0f, "leaveOnDataError");
}
