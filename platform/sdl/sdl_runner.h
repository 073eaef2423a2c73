#pragma once
// The desktop run: a window with a GL ES 2 context, the GL ES 2 renderer, SDL2_image pictures,
// SDL2_ttf fonts, SDL2_mixer sound and the desktop host. It asks the app for its context
// attributes, launches it and loops (events, a frame step of the real elapsed time clamped to
// 0.1 s, swap) until the game ends, the window closes or `runFor` seconds of game time passed.
//
// With screenshot times it instead steps the game in fixed 1/60 s steps in a hidden window,
// writes each requested moment to a PNG and exits. That needs no display: with no DISPLAY or
// WAYLAND_DISPLAY it picks SDL's offscreen driver (GL ES through Mesa's EGL).

#include <string>

#include "engine/render/image.h"
#include "engine/runtime/application.h"
#include "platform/sdl/run_options.h"

namespace cb::sdl {

// Returns the process exit code: 0, or 1 when the window, the GL context, the renderer or a
// screenshot file could not be made.
int runWindowed(Application& app, const RunOptions& options);

// Writes RGBA8 pixels (rows from the top) to a PNG file with SDL2_image.
bool writePng(const std::string& path, const Image& image, std::string& error);

}  // namespace cb::sdl
