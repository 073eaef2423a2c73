// The sprite atlases every scene needs, added to the frame cache before the scene makes a sprite.

#include "engine/assets/sprite_frame_cache.h"
#include "engine/runtime/engine.h"
#include "game/toolkit/atlas_names.h"
#include "game/toolkit/bridge_method.h"

void Bridge_Method::Sprite_Frame() {
  // The cache skips an atlas it already holds, so only the first scene pays for the loading.
  cb::SpriteFrameCache& frames = cb::Engine::current().frames();
  for (const char* atlas : GAME_ATLASES) frames.addSpriteFramesWithFile(atlas);
}
