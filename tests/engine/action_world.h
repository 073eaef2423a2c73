#pragma once
// A running scene on the headless harness for the action tests, with a frame counter so a test
// can say in which frame something happened (frame 1 is the first step after the action ran).

#include <utility>
#include <vector>

#include "engine/action/action.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "platform/headless/harness.h"

namespace action_test {

inline cb::headless::HarnessOptions withStep(float step) {
  cb::headless::HarnessOptions o;
  o.frameStep = step;
  return o;
}

class World {
 public:
  explicit World(cb::headless::HarnessOptions options = {}) : h(std::move(options)) {
    scene = cb::Scene::create();
    h.runScene(scene);
  }

  cb::Node* addNode(cb::Vec2 at = {}) {
    cb::Node* n = cb::Node::create();
    n->setPosition(at);
    scene->addChild(n);
    return n;
  }

  void frames(int count) {
    for (int i = 0; i < count; ++i) {
      ++frame;
      h.step();
    }
  }

  // A call-back that notes the frame it ran in under `id`.
  cb::FiniteActionPtr mark(int id) {
    return cb::CallFunc::create([this, id] { marks.emplace_back(id, frame); });
  }
  std::vector<int> framesOf(int id) const {
    std::vector<int> out;
    for (const auto& [i, f] : marks)
      if (i == id) out.push_back(f);
    return out;
  }

  cb::headless::Harness h;
  cb::Scene* scene = nullptr;
  int frame = 0;
  std::vector<std::pair<int, int>> marks;  // (id, frame)
};

}  // namespace action_test
