#pragma once
// The browser driver: the game in the page's canvas (id "canvas"), through the same host core as
// the desktop window. The canvas is a landscape surface of the screen's size in device pixels;
// WebGL 1 through the GLES2 renderer (a lost context is waited out and every texture uploaded
// again when it comes back); Web Audio; the content pack preloaded into the build at /assets and
// read through the folder asset source; settings in localStorage; the host calls as page hooks.
// Every animation frame ticks the core with the real elapsed time (clamped to 0.1 s), or, with a
// speed above 1 (tests), that many fixed 1/60 s steps of which the last is drawn.
//
// Touches (every finger), the mouse (finger 0) and the back key (Escape, the browser's back) go
// into the engine's input. The page hidden, or the device held in portrait (a picture asks to
// turn it), is the app's background: the game stops and every sound holds still; it goes on
// when the page shows again in landscape.

#include <functional>
#include <memory>
#include <string>

#include "engine/runtime/application.h"
#include "platform/core/run_options.h"

namespace cb::web {

struct WebRunOptions {
  int speed = 1;  // fixed steps per shown frame; 1 = real time
  // The scene the game starts with (its outside name; "" = the title): the game is launched
  // once every part of the pack it needs has arrived.
  std::string startScene;
  // After the run ended (autoplay done, a screenshot taken), with the exit code.
  std::function<void(int exitCode)> onFinished;
};

// Starts the game and returns at once: the browser's animation frames run it from then on. The
// app and everything the options' hooks refer to must live until the page goes. False (with a
// message on the page and in the log) when the browser cannot draw WebGL.
bool runInBrowser(Application& app, const core::RunOptions& options, const WebRunOptions& web);

}  // namespace cb::web
