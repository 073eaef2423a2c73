#include "platform/web/web_runner.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cstdlib>
#include <map>

#include "engine/core/log.h"
#include "engine/assets/texture_cache.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/runtime/view.h"
#include "platform/core/finger_ids.h"
#include "platform/core/host_core.h"
#include "platform/web/web_asset_source.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/web/web_audio_device.h"
#include "platform/web/web_host_bridge.h"
#include "platform/web/web_picture_saver.h"
#include "platform/web/web_storage.h"

// clang-format off
EM_JS(int, cb_js_landscape_width, (), { return Module.cb.landscapeSize()[0]; });
EM_JS(int, cb_js_landscape_height, (), { return Module.cb.landscapeSize()[1]; });
EM_JS(void, cb_js_start, (), { Module.cb.running = true; Module.cb.start(); });
EM_JS(void, cb_js_finished, (int code), {
  Module.cb.finished = true;
  Module.cb.exitCode = code;
});
EM_JS(void, cb_js_save_file, (const char* path, const unsigned char* data, int size), {
  Module.cb.saveFile(UTF8ToString(path), HEAPU8.slice(data, data + size));
});
EM_JS(char*, cb_js_pack_layout, (), {
  var text = Module.cb.packLayout();
  var size = lengthBytesUTF8(text) + 1;
  var p = _malloc(size);
  stringToUTF8(text, p, size);
  return p;
});
EM_JS(void, cb_js_say, (const char* text), {
  var loading = document.getElementById('loading');
  if (loading) loading.textContent = UTF8ToString(text);
});
// clang-format on

namespace cb::web {

namespace {

// Longest step in seconds for one real-time frame: after a 2 s stall the game advances by 0.1 s
// only.
constexpr double kMaxFrameTime = 0.1;
constexpr const char* kCanvas = "#canvas";
// Where the page writes the content pack's parts in its file system.
constexpr const char* kAssetRoot = "/assets";

struct Driver {
  Application* app = nullptr;
  core::RunOptions options;
  WebRunOptions web;
  EMSCRIPTEN_WEBGL_CONTEXT_HANDLE gl = 0;
  std::unique_ptr<FixedView> view;
  std::unique_ptr<gles2::Gles2Renderer> renderer;
  std::unique_ptr<WebAssetSource> assets;
  std::unique_ptr<WebStorage> storage;
  std::unique_ptr<WebStorage> album;
  std::unique_ptr<WebAudioDevice> audio;
  WebHostBridge host;
  WebPictureSaver pictures;
  std::unique_ptr<core::HostCore> core;
  core::FingerIds fingers;
  std::map<int, Vec2> fingerAt;  // where each finger down was last seen, engine points
  bool hidden = false;
  bool portrait = false;
  bool background = false;
  bool done = false;
  bool launched = false;
  double last = 0;
  long frames = 0;

  // Flips y, as the page counts down from the top and the engine up from the bottom: in a view 720
  // high, y = 20 becomes 700.
  Vec2 enginePoint(double x, double y) const {
    return Vec2(float(x), view->getFrameSize().height - float(y));
  }

  // A touch for the engine, unless the picture is gone: a child tapping a blank canvas while the
  // GL context is lost must not pick anything once it comes back.
  void touch(TouchPhase phase, int finger, Vec2 at, Pointer pointer = Pointer::Finger) {
    if (phase == TouchPhase::Began || phase == TouchPhase::Moved)
      fingerAt[finger] = at;
    else
      fingerAt.erase(finger);
    core->engine().events().queueTouch(phase, finger, at, pointer);
  }

  // The picture went away: every finger down lets go (cancelled, so nothing clicks), and the
  // touches of the blank canvas are not ours until it is back.
  void releaseFingers() {
    const bool mouseDown = fingers.mouseDown();
    for (int finger : fingers.releaseAll()) {
      auto it = fingerAt.find(finger);
      touch(TouchPhase::Cancelled, finger, it == fingerAt.end() ? Vec2() : it->second,
            mouseDown && finger == 0 ? Pointer::Mouse : Pointer::Finger);
    }
    fingerAt.clear();
  }
  bool takesTouches() const { return !done && !renderer->contextLost(); }

  // The page hidden or turned to portrait is the app's background.
  void updateBackground() {
    // Two causes share one state, so the app hears only real changes: if a portrait page is also
    // hidden and then shown again, it stays in the background throughout.
    const bool now = hidden || portrait;
    if (now == background || done) return;
    background = now;
    WebAudioDevice::suspendAll(now);
    if (now) {
      app->applicationDidEnterBackground();
    } else {
      app->applicationWillEnterForeground();
      last = emscripten_get_now() / 1000.0;  // the time away is no frame time
    }
  }

  void finish() {
    if (done) return;
    done = true;
    emscripten_cancel_main_loop();
    const int code = core->finish();
    // The game is over: its last frame stays on the page, silent.
    audio->stopMusic();
    audio->stopAllEffects();
    cb_js_finished(code);
    if (web.onFinished) web.onFinished(code);
  }

  // The game starts with its first scene's pictures there (a start scene other than the title
  // may wait for a part of the pack).
  void launchWhenReady() {
    const std::string first = web.startScene.empty() ? "Title_Scene" : web.startScene;
    if (launched || !assets->readyFor(first)) return;
    launched = true;
    core->launch(*app);
    last = emscripten_get_now() / 1000.0;
  }

  void frame() {
    if (done) return;
    if (!launched) {
      launchWhenReady();
      return;
    }
    const double now = emscripten_get_now() / 1000.0;
    const double dt = std::clamp(now - last, 0.0, kMaxFrameTime);
    last = now;
    if (renderer->contextLost()) return;
    bool stepped = false;
    if (core->takesScreenshots()) {
      stepped = core->tick(core::HostCore::kFixedStep);
    } else if (web.speed > 1) {
      for (int i = 0; i < web.speed; ++i) {
        if (!core->tick(core::HostCore::kFixedStep, i == web.speed - 1)) break;
        stepped = true;
      }
    } else {
      stepped = core->tick(dt);
    }
    if (stepped) ++frames;
    if (core->finished()) finish();
  }
};

Driver* g_driver = nullptr;

EM_BOOL onContextLost(int, const void*, void*) {
  if (!g_driver) return EM_FALSE;
  log("renderer: the GL context is lost; the game waits for it to come back");
  g_driver->renderer->loseContext();
  g_driver->releaseFingers();
  return EM_TRUE;  // lets the browser restore it
}

EM_BOOL onContextRestored(int, const void*, void*) {
  if (!g_driver) return EM_FALSE;
  emscripten_webgl_make_context_current(g_driver->gl);
  if (!g_driver->renderer->restoreContext())
    log("renderer: the GL context came back, but the shaders cannot be built");
  else
    g_driver->core->engine().textures().pixelsLost();
  return EM_TRUE;
}

}  // namespace

}  // namespace cb::web

// Called by runtime.js.
extern "C" {

EMSCRIPTEN_KEEPALIVE void cb_web_touch(int phase, double touch, double x, double y) {
  using cb::web::g_driver;
  if (!g_driver || !g_driver->takesTouches()) return;
  cb::core::FingerIds& ids = g_driver->fingers;
  const int64_t key = static_cast<int64_t>(touch);
  int finger = -1;
  cb::TouchPhase p = cb::TouchPhase::Began;
  switch (phase) {
    case 0:
      finger = ids.begin(key);
      break;
    case 1:
      finger = ids.find(key);
      p = cb::TouchPhase::Moved;
      break;
    case 2:
      finger = ids.end(key);
      p = cb::TouchPhase::Ended;
      break;
    default:
      finger = ids.end(key);
      p = cb::TouchPhase::Cancelled;
      break;
  }
  if (finger < 0) return;
  g_driver->touch(p, finger, g_driver->enginePoint(x, y));
}

EMSCRIPTEN_KEEPALIVE void cb_web_mouse(int phase, double x, double y) {
  using cb::web::g_driver;
  if (!g_driver || !g_driver->takesTouches()) return;
  cb::core::FingerIds& ids = g_driver->fingers;
  if (phase == 0 && ids.mouseDown()) return;
  if (phase != 0 && !ids.mouseDown()) return;
  ids.setMouseDown(phase == 0 || phase == 1);
  const cb::TouchPhase p = phase == 0   ? cb::TouchPhase::Began
                           : phase == 1 ? cb::TouchPhase::Moved
                                        : cb::TouchPhase::Ended;
  g_driver->touch(p, 0, g_driver->enginePoint(x, y), cb::Pointer::Mouse);
}

EMSCRIPTEN_KEEPALIVE void cb_web_back() {
  using cb::web::g_driver;
  if (!g_driver || g_driver->done) return;
  g_driver->core->engine().events().queueKeyRelease(cb::KeyCode::Back);
}

// A digit key (0 to 9, top row or keypad) goes down (1) or up (0).
EMSCRIPTEN_KEEPALIVE void cb_web_digit_key(int digit, int down) {
  using cb::web::g_driver;
  const cb::KeyCode key = cb::digitKey(digit);
  if (!g_driver || g_driver->done || key == cb::KeyCode::Other) return;
  auto& events = g_driver->core->engine().events();
  if (down)
    events.queueKeyPress(key);
  else
    events.queueKeyRelease(key);
}

EMSCRIPTEN_KEEPALIVE void cb_web_hidden(int hidden) {
  if (!cb::web::g_driver) return;
  cb::web::g_driver->hidden = hidden != 0;
  cb::web::g_driver->updateBackground();
}

EMSCRIPTEN_KEEPALIVE void cb_web_portrait(int portrait) {
  if (!cb::web::g_driver) return;
  cb::web::g_driver->portrait = portrait != 0;
  cb::web::g_driver->updateBackground();
}

EMSCRIPTEN_KEEPALIVE double cb_web_game_time() {
  using cb::web::g_driver;
  return g_driver && g_driver->core ? g_driver->core->engine().director().getTotalTime() : 0.0;
}

EMSCRIPTEN_KEEPALIVE double cb_web_frames() {
  return cb::web::g_driver ? double(cb::web::g_driver->frames) : 0.0;
}

}  // extern "C"

namespace cb::web {

bool runInBrowser(Application& app, const core::RunOptions& options, const WebRunOptions& web) {
  auto* d = new Driver;  // lives as long as the page
  d->app = &app;
  d->options = options;
  d->web = web;
  d->web.speed = std::clamp(web.speed, 1, 64);

  const GLContextAttrs attrs = core::HostCore::contextAttributes(app);
  const int width = cb_js_landscape_width(), height = cb_js_landscape_height();
  emscripten_set_canvas_element_size(kCanvas, width, height);
  EmscriptenWebGLContextAttributes gl;
  emscripten_webgl_init_context_attributes(&gl);
  gl.alpha = EM_FALSE;
  gl.depth = attrs.depthBits > 0;
  gl.stencil = attrs.stencilBits > 0;
  gl.antialias = attrs.multisamplingCount > 0;
  gl.premultipliedAlpha = EM_TRUE;
  gl.preserveDrawingBuffer = EM_FALSE;
  gl.majorVersion = 1;
  gl.minorVersion = 0;
  d->gl = emscripten_webgl_create_context(kCanvas, &gl);
  if (d->gl <= 0) {
    log("window: this browser cannot draw WebGL (error %d)", int(d->gl));
    cb_js_say("This browser cannot show the game: WebGL is switched off or missing.");
    return false;
  }
  emscripten_webgl_make_context_current(d->gl);
  d->renderer = std::make_unique<gles2::Gles2Renderer>();
  if (!d->renderer->isReady()) {
    log("window: the renderer cannot start: %s", d->renderer->error().c_str());
    cb_js_say("This browser cannot show the game: its WebGL cannot build our shaders.");
    return false;
  }
  // A browser may take the context away at any time. The pictures of the pack are decoded from
  // it again when it comes back (the texture cache keeps copies only of what has no file), so
  // the page does not hold every picture twice.
  d->renderer->setKeepPictures(false);
  emscripten_set_webglcontextlost_callback(kCanvas, nullptr, EM_FALSE, &onContextLost);
  emscripten_set_webglcontextrestored_callback(kCanvas, nullptr, EM_FALSE, &onContextRestored);

  d->view = std::make_unique<FixedView>(Size(float(width), float(height)));
  char* layout = cb_js_pack_layout();
  d->assets = std::make_unique<WebAssetSource>(kAssetRoot, layout ? layout : "");
  std::free(layout);
  d->storage = std::make_unique<WebStorage>();
  d->album = std::make_unique<WebStorage>("album.plist", "album");
  d->audio = std::make_unique<WebAudioDevice>(*d->assets);

  core::HostBackends backends;
  backends.renderer = d->renderer.get();
  backends.audio = d->audio.get();
  backends.host = &d->host;
  backends.view = d->view.get();
  backends.assets = d->assets.get();
  backends.storage = d->storage.get();
  backends.keepsakes = d->album.get();
  backends.pictures = &d->pictures;
  backends.saveFile = [](const std::string& path, const std::vector<unsigned char>& bytes,
                         std::string&) {
    cb_js_save_file(path.c_str(), bytes.data(), int(bytes.size()));
    return true;
  };
  core::RunOptions run = options;
  run.window = d->view->getFrameSize();
  d->core = std::make_unique<core::HostCore>(run, backends);
  d->core->engine().textures().setKeepPixelsWithoutFile(true);
  g_driver = d;
  d->launchWhenReady();
  cb_js_start();  // input, the page's state (hidden, portrait), the canvas's fit, the pack's rest
  emscripten_set_main_loop_arg([](void* p) { static_cast<Driver*>(p)->frame(); }, d, 0, 0);
  return true;
}

}  // namespace cb::web
