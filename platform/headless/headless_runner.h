#pragma once
// The headless run: the game on the recording renderer, audio and host (no window, no sound
// device), with real pictures and fonts from SDL2_image / SDL2_ttf so sizes are true. Fixed
// 1/60 s steps as fast as the machine goes, until `runFor` seconds of game time have passed or
// the game ends (Director::end). Logs `scene: <ClassName>` per scene and prints the summary line.

#include "engine/runtime/application.h"
#include "platform/sdl/run_options.h"

namespace cb::headless {

// Returns the process exit code (0).
int runHeadless(Application& app, const RunOptions& options);

}  // namespace cb::headless
