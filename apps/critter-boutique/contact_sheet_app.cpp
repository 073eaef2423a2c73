// The sheets' application: the launch shows one scene and nothing else (the contact sheet, the
// workshop sheet).

#include <functional>
#include <memory>
#include <utility>

#include "apps/critter-boutique/app_factory.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "game/screens/contact_sheet.h"

namespace {

class SheetApp : public cb::Application {
 public:
  explicit SheetApp(std::function<cb::Scene*()> scene) : scene_(std::move(scene)) {}
  void initGLContextAttrs() override {
    cb::GLContextAttrs attrs;  // RGBA 8-8-8-8, depth 24, stencil 8, no multisampling
    cb::Application::setGLContextAttrs(attrs);
  }
  bool applicationDidFinishLaunching() override {
    cb::Director& director = cb::Engine::current().director();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(scene_());
    return true;
  }

 private:
  std::function<cb::Scene*()> scene_;
};

}  // namespace

std::unique_ptr<cb::Application> makeSheetApplication(std::function<cb::Scene*()> scene) {
  return std::make_unique<SheetApp>(std::move(scene));
}

std::unique_ptr<cb::Application> makeContactSheetApplication(const LaunchOptions&) {
  return makeSheetApplication([] { return ContactSheetScene::create(); });
}
