#pragma once
// The bytes of a real, short MP3 from the content pack, for tests that give a harness a pack of
// their own: a headless run checks its sounds as the window would, so a few bytes of nonsense
// named .mp3 do not play.

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/files/regular_file.h"

namespace test_support {

inline std::string contentPack() {
  if (const char* env = std::getenv("CB_ASSETS"); env && *env) return env;
  return CB_ASSETS;
}

// Empty when the pack has not been built.
inline std::vector<unsigned char> playableMp3() {
  std::vector<unsigned char> bytes;
  std::string error;
  cb::files::readRegularFile(contentPack() + "/Click_A2.mp3", 1u << 20, bytes, error);
  return bytes;
}

}  // namespace test_support
