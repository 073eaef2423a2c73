#pragma once
// The headless driver: the game on the recording renderer, audio and host (no window, no sound
// device, no SDL), through the same host core as the window, with the content pack folder and
// the settings file of this machine. Fixed 1/60 s steps as fast as the machine goes, until the
// run ends (run-for, Director::end) or the game stops its frame loop (nothing would ever move
// again).

#include "engine/runtime/application.h"
#include "platform/core/run_options.h"

namespace cb::headless {

// Returns the process exit code (0).
int runHeadless(Application& app, const core::RunOptions& options);

}  // namespace cb::headless
