#include "game/toolkit/atlases.h"

#include "engine/assets/sprite_frame_cache.h"
#include "engine/runtime/engine.h"
#include "game/toolkit/atlas_names.h"

void loadGameAtlases() {
  // The cache skips an atlas it already holds, so only the first scene pays for the loading.
  cb::SpriteFrameCache& frames = cb::Engine::current().frames();
  for (const char* atlas : GAME_ATLASES) frames.addSpriteFramesWithFile(atlas);
}
