#include "game/workshop_shoes/shoe_layout.h"

#include <algorithm>

#include "engine/assets/sprite_frame_cache.h"
#include "engine/core/log.h"
#include "engine/runtime/engine.h"
#include "game/workshop_shoes/shoe_item.h"

namespace shoe_layout {

cb::Vec2 point(const Screen& screen, float a, float b) {
  return {a * screen.kx(), b * screen.by()};
}

float fromCentre(const Screen& screen, float n) {
  return screen.width() / 2 + n * screen.by();
}

float fromRight(const Screen& screen, float n) {
  return screen.width() + n * screen.by();
}

float paintMachineX(const Screen& screen) {
  const float by = screen.by();
  float halfFoot = 125;
  if (auto foot = cb::Engine::current().frames().getSpriteFrameByName("G2L2_McnB3.png")) {
    halfFoot = foot->originalSize.width / 2;
  }
  return std::min(screen.width() / 2 + 500 * by, screen.width() - (halfFoot + 12) * by);
}

std::optional<DataFailure> unlessAShoeItem(int item) {
  if (isShoeItem(item)) return std::nullopt;
  return DataFailure{
      cb::format("SUB_LVL_STORE: %d is not a shoe item (1 to %d)", item, SHOE_ITEM_COUNT), ""};
}

}  // namespace shoe_layout
