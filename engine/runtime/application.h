#pragma once
// The application object the game derives from; the platform's runner calls its callbacks.

namespace cb {

struct GLContextAttrs {
  int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
  int depthBits = 24, stencilBits = 8;
  int multisamplingCount = 0;
};

class Application {
 public:
  Application();
  virtual ~Application();
  static Application* getInstance();

  // Before the window is made: the context the game asks for.
  virtual void initGLContextAttrs() {}
  virtual bool applicationDidFinishLaunching() = 0;
  virtual void applicationDidEnterBackground() {}
  virtual void applicationWillEnterForeground() {}

  static void setGLContextAttrs(const GLContextAttrs& a);
  static const GLContextAttrs& getGLContextAttrs();
};

}  // namespace cb
