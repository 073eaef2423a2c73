// A scene starts only once the pictures it draws are there. Everywhere but a browser's first
// visit the whole pack is there from the start; in a browser the pack arrives in parts while the
// title and the shop play, so the step that opens a scene asks first and, only when the scene's
// part is still on its way, shows a little wiggle on what the child tapped until it is in.

#include <string>

#include "engine/action/action.h"
#include "engine/assets/asset_store.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "game/app/scene_registry.h"
#include "game/core/scene_id.h"

namespace {
constexpr int kWiggleTag = 0x9ac4;
constexpr float kLookAgain = 0.1f;  // seconds between two looks at the pack
const char* const kWaitKey = "show-scene-when-ready";
}  // namespace

void showSceneWhenReady(SceneId id, cb::Node* tapped) {
  const std::string name = sceneEntry(id).name;
  auto ready = [name] { return cb::Engine::current().assets().readyFor(name); };
  if (ready()) {
    showScene(id);
    return;
  }
  const float rotation = tapped->getRotation();
  auto wiggle = cb::RepeatForever::create(cb::Sequence::create(
      cb::EaseSineOut::create(cb::RotateTo::create(0.2f, rotation + 8)),
      cb::EaseSineOut::create(cb::RotateTo::create(0.4f, rotation - 8)),
      cb::EaseSineOut::create(cb::RotateTo::create(0.2f, rotation)), cb::DelayTime::create(0.3f)));
  wiggle->setTag(kWiggleTag);
  tapped->runAction(std::move(wiggle));
  tapped->schedule(
      [tapped, rotation, ready, id](float) {
        if (!ready()) return;
        tapped->unschedule(kWaitKey);
        tapped->stopActionByTag(kWiggleTag);
        tapped->setRotation(rotation);
        showScene(id);
      },
      kLookAgain, kWaitKey);
}
