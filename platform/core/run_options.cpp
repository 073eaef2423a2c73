#include "platform/core/run_options.h"

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/services/host_bridge.h"

namespace cb::core {

std::string screenshotPath(const std::string& file, size_t index, size_t count) {
  if (count <= 1) return file;
  size_t slash = file.find_last_of('/');
  size_t dot = file.find_last_of('.');
  std::string number = std::to_string(index + 1);
  number.insert(number.begin(), '-');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1)) {
    return file + number;
  }
  return file.substr(0, dot) + number + file.substr(dot);
}

void logScenesShown(Engine& engine) {
  Director& director = engine.director();
  auto previous = director.onSceneShown;
  director.onSceneShown = [previous](Scene* scene, const std::string& className) {
    cb::log("scene: %s", className.c_str());
    if (previous) previous(scene, className);
  };
}

std::string summaryLine(Engine& engine) {
  return cb::format("summary: scenes=%zu missing_assets=%zu host_calls=%zu",
                    engine.director().scenesShown(), engine.assets().unusableCount(),
                    engine.host().callCount());
}

}  // namespace cb::core
