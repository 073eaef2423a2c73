#pragma once
// The desktop window driver: a window with a GL ES 2 context, the GL ES 2 renderer, SDL2_mixer
// sound and the desktop host, on the content pack folder and the settings file of this machine,
// all set up through the host core. Its loop pumps events, ticks the core with the real elapsed
// time (clamped to 0.1 s), shows the frame and keeps to the app's frame interval, until the game
// ends, the window closes or `runFor` seconds of game time passed.
//
// With screenshot times the core steps fixed 1/60 s frames in a hidden window and writes each
// requested moment to a PNG. That needs no display: with no DISPLAY or WAYLAND_DISPLAY it picks
// SDL's offscreen driver (GL ES through Mesa's EGL).

#include "engine/runtime/application.h"
#include "platform/core/run_options.h"

namespace cb::sdl {

// Returns the process exit code: 0, or 1 when the window, the GL context, the renderer or a
// screenshot file could not be made.
int runWindowed(Application& app, const core::RunOptions& options);

}  // namespace cb::sdl
