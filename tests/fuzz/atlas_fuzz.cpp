// Feeds arbitrary bytes to the atlas reader (plist bytes -> Value -> frames), with no disk and no
// engine. Nothing may crash; every frame that comes out must be usable: finite numbers, no
// negative sizes.

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/core/value.h"

namespace {
void check(bool ok) {
  if (!ok) std::abort();
}
bool finite(float v) {
  return std::isfinite(v);
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  float n[4];
  if (cb::parseAtlasNumbers(text, n, 4))
    for (float f : n) check(finite(f));
  if (cb::parseAtlasNumbers(text, n, 2))
    for (int i = 0; i < 2; ++i) check(finite(n[i]));

  const cb::Value root =
      cb::parsePlistBytes(reinterpret_cast<const char*>(data), size, "fuzz.plist");
  const cb::AtlasData atlas = cb::parseAtlas(root);
  check(atlas.format >= 0 && atlas.format <= 3);
  for (const auto& f : atlas.frames) {
    check(finite(f.rect.origin.x) && finite(f.rect.origin.y));
    check(finite(f.rect.size.width) && finite(f.rect.size.height));
    check(f.rect.size.width >= 0 && f.rect.size.height >= 0);
    check(f.rect.origin.x >= 0 && f.rect.origin.y >= 0);
    check(finite(f.offset.x) && finite(f.offset.y));
    check(f.originalSize.width >= 0 && f.originalSize.height >= 0);
    for (const auto& a : f.aliases) check(!a.empty());
  }
  for (const auto& e : atlas.errors) check(!e.empty());
  return 0;
}
