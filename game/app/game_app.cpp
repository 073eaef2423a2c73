#include "game/app/game_app.h"

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/services/key_value_store.h"
#include "game/app/launch.h"
#include "game/toolkit/sound.h"

GameApp::GameApp() = default;
GameApp::~GameApp() = default;

void GameApp::initGLContextAttrs() {
  cb::GLContextAttrs attrs;
  attrs.redBits = 8;
  attrs.greenBits = 8;
  attrs.blueBits = 8;
  attrs.alphaBits = 8;
  attrs.depthBits = 24;
  attrs.stencilBits = 8;
  attrs.multisamplingCount = 0;
  setGLContextAttrs(attrs);
}

bool GameApp::applicationDidFinishLaunching() {
  cb::Engine& engine = cb::Engine::current();
  cb::Director& director = engine.director();

  // Our platforms hand the engine its view before the launch; should one be missing, the
  // engine's own view (the window, or the fixed headless size) becomes the drawing view.
  if (director.getOpenGLView() == nullptr) director.setOpenGLView(&engine.view());

  director.setDisplayStats(false);
  director.setAnimationInterval(1.0 / 60.0);

  cb::KeyValueStore& settings = engine.settings();
  if (!settings.getBoolForKey("ONE_TIME_LOAD", false)) {
    settings.setBoolForKey("ONE_TIME_LOAD", true);
    settings.setBoolForKey("SOUND_IS", true);
    settings.setBoolForKey("MUSIC_IS", true);
  }
  bringSoundSettingsUpToDate();

  if (cb::Scene* first = createFirstScene()) director.runWithScene(first);
  return true;
}

void GameApp::applicationDidEnterBackground() {
  cb::Engine::current().director().stopAnimation();
}

void GameApp::applicationWillEnterForeground() {
  cb::Engine::current().director().startAnimation();
}
