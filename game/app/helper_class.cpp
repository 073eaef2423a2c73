/*
 * Reads the bool from the current engine's settings, with false as default.
 */
#include "game/app/helper_class.h"

#include "engine/runtime/engine.h"
#include "engine/services/key_value_store.h"

bool HelperClass::GET_BLN_KEY(std::string key) {
  return cb::Engine::current().settings().getBoolForKey(key, false);
}
