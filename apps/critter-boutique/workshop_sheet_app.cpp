// The workshop sheet's application: the launch shows WorkshopSheet_Scene for the --line asked
// for (both clothes lines without one) and nothing else.

#include <memory>

#include "apps/critter-boutique/app_factory.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "game/screens/workshop_sheet.h"

namespace {

class WorkshopSheetApp : public cb::Application {
 public:
  explicit WorkshopSheetApp(int line) : line_(line) {}
  void initGLContextAttrs() override {
    cb::GLContextAttrs attrs;  // RGBA 8-8-8-8, depth 24, stencil 8, no multisampling
    cb::Application::setGLContextAttrs(attrs);
  }
  bool applicationDidFinishLaunching() override {
    cb::Director& director = cb::Engine::current().director();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(WorkshopSheet_Scene::createScene(line_));
    return true;
  }

 private:
  int line_;
};

}  // namespace

std::unique_ptr<cb::Application> makeWorkshopSheetApplication(const LaunchOptions& options) {
  return std::make_unique<WorkshopSheetApp>(options.line.value_or(0));
}

cb::Size workshopSheetWindow(const LaunchOptions& options) {
  return WorkshopSheet_Scene::sheetSize(options.line.value_or(0));
}
