// The contact sheet's application: the launch shows ContactSheet_Scene and nothing else.

#include <memory>

#include "apps/critter-boutique/app_factory.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "game/screens/contact_sheet.h"

namespace {

class ContactSheetApp : public cb::Application {
 public:
  void initGLContextAttrs() override {
    cb::GLContextAttrs attrs;  // RGBA 8-8-8-8, depth 24, stencil 8, no multisampling
    cb::Application::setGLContextAttrs(attrs);
  }
  bool applicationDidFinishLaunching() override {
    cb::Director& director = cb::Engine::current().director();
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60.0);
    director.runWithScene(ContactSheet_Scene::createScene());
    return true;
  }
};

}  // namespace

std::unique_ptr<cb::Application> makeContactSheetApplication(const LaunchOptions&) {
  return std::make_unique<ContactSheetApp>();
}
