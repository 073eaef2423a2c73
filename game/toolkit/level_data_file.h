#pragma once
// The two level data files, "Data_V2.plist" and "DataMap1.plist", as every reader of them gets
// them: through the asset store with a size that fits level data (the real ones are about
// 100 KB and 3 KB), so a file blown up to megabytes is refused in one line before it is parsed.

#include <cstddef>

#include "engine/assets/asset_store.h"
#include "engine/core/value.h"
#include "engine/runtime/engine.h"

inline constexpr size_t kLevelDataMaxBytes = 1u << 20;

inline cb::Value readLevelDataFile(const char* name) {
  return cb::Engine::current().assets().readPlist(name, kLevelDataMaxBytes);
}
