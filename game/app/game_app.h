#pragma once
// The application object of the game. The platform's entry point makes exactly one and hands it
// to its runner, which calls these callbacks:
//   initGLContextAttrs()             before the window is made: RGBA 8-8-8-8, depth 24, stencil 8,
//                                    no multisampling
//   applicationDidFinishLaunching()  the launch: stats off, 1/60 s frames, the first-launch
//                                    settings, then the first scene (the title, or the scene set
//                                    with setStartScene() of game/app/launch.h)
//   applicationDidEnterBackground()  stops the frame loop
//   applicationWillEnterForeground() starts it again
// An Engine must exist (be current) before applicationDidFinishLaunching is called.

#include "engine/runtime/application.h"

class GameApp : public cb::Application {
 public:
  GameApp();
  ~GameApp() override;

  void initGLContextAttrs() override;
  bool applicationDidFinishLaunching() override;
  void applicationDidEnterBackground() override;
  void applicationWillEnterForeground() override;
};
