#pragma once
// Shared by the toolkit and character tests: stand-in sprite frames of known sizes (so a test
// knows exactly where each part must land, with or without the content pack), a running scene
// on the headless harness, and ways to find what is in a subtree through the public node API.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/render/image.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/characters/animal_views.h"
#include "platform/headless/harness.h"

namespace toolkit_test {

// The builders of one animal's views, as plain functions a table of cases can hold.
template <Animal A>
void front(cb::Node* holder, std::string expression) {
  showFrontView(holder, A, expression);
}
template <Animal A>
void side(cb::Node* holder, std::string expression) {
  showSideView(holder, A, expression);
}

// Every frame a front or side view names, with the sizes the tests reason with.
inline constexpr cb::Size kDemoSize{300, 400};
inline constexpr cb::Size kFaceSize{200, 160};
inline constexpr cb::Size kPartSize{100, 80};

inline const std::vector<std::string>& characterPrefixes() {
  static const std::vector<std::string> p = {"MNK1_", "RBT1_", "BR1_", "CAT1_",
                                             "MNK2_", "RBT2_", "BR2_", "CAT2_"};
  return p;
}

inline const std::vector<std::string>& characterParts() {
  static const std::vector<std::string> p = {
      "Demo",   "Face",   "Ear1",   "Ear2", "Hand1",  "Hand2",  "Leg1",   "Leg2",   "Body",
      "Tail",   "WEyes",  "Eye1",   "Eye2", "CEyes",  "Chick",  "Makeup", "Mouth1", "Mouth2",
      "Mouth3", "Mouth4", "Mouth5", "Nose", "EBrow1", "EBrow2", "Hair",   "Bow"};
  return p;
}

class StandInFrames {
 public:
  explicit StandInFrames(cb::Engine& engine) : engine_(engine) {
    cb::Image image;
    image.width = 512;
    image.height = 512;
    image.pixels.assign(static_cast<size_t>(image.width) * image.height * 4, 255);
    texture_ = engine.textures().addImage(image, "");
  }

  void add(const std::string& name, cb::Size size) {
    auto f = std::make_shared<cb::SpriteFrame>();
    f->name = name;
    f->texture = texture_;
    f->rect = cb::Rect(0, 0, size.width, size.height);
    f->originalSize = size;
    engine_.frames().addSpriteFrame(f);
  }

  void addCharacters() {
    for (const std::string& prefix : characterPrefixes()) {
      for (const std::string& part : characterParts()) {
        cb::Size size = kPartSize;
        if (part == "Demo") size = kDemoSize;
        if (part == "Face") size = kFaceSize;
        add(prefix + part + ".png", size);
      }
    }
    for (int i = 1; i <= 4; ++i) add("CHAR_Mouth" + std::to_string(i) + ".png", {40, 30});
    add("Bag_Img2.png", {60, 70});
  }

 private:
  cb::Engine& engine_;
  cb::TexturePtr texture_;
};

// A harness showing an empty scene.
struct Stage {
  explicit Stage(cb::headless::HarnessOptions options = {}) : h(std::move(options)) {
    frames = std::make_unique<StandInFrames>(h.engine());
    scene = cb::Scene::create();
    h.runScene(scene);
  }

  cb::Node* addHolder(cb::Vec2 at) {
    cb::Node* n = cb::Node::create();
    n->setPosition(at);
    scene->addChild(n);
    return n;
  }

  // Steps frame by frame until `t` seconds of game time have passed, calling `each` after every
  // frame.
  void runUntil(double t, const std::function<void()>& each = {}) {
    while (h.time() < t - 1e-6) {
      h.step();
      if (each) each();
    }
  }

  cb::headless::Harness h;
  std::unique_ptr<StandInFrames> frames;
  cb::Scene* scene = nullptr;
};

inline void forEachNode(cb::Node* root, const std::function<void(cb::Node*)>& fn) {
  fn(root);
  for (cb::Node* child : root->getChildren()) forEachNode(child, fn);
}

inline std::vector<cb::Sprite*> spritesShowing(cb::Node* root, const std::string& picture) {
  std::vector<cb::Sprite*> out;
  forEachNode(root, [&](cb::Node* n) {
    auto* s = dynamic_cast<cb::Sprite*>(n);
    if (s != nullptr && s->getPictureName() == picture) out.push_back(s);
  });
  return out;
}

// The one sprite showing `picture` (a test failure when there is not exactly one).
inline cb::Sprite* theSprite(cb::Node* root, const std::string& picture) {
  std::vector<cb::Sprite*> all = spritesShowing(root, picture);
  EXPECT_EQ(all.size(), 1u) << picture;
  return all.empty() ? nullptr : all.front();
}

inline size_t actionsInTree(cb::Node* root) {
  size_t n = 0;
  forEachNode(root, [&](cb::Node* node) { n += node->getNumberOfRunningActions(); });
  return n;
}

// The drawn, visible quads of one picture in the last frame.
inline std::vector<cb::headless::DrawnQuad> visibleQuads(const cb::headless::Harness& h,
                                                         const std::string& label) {
  std::vector<cb::headless::DrawnQuad> out;
  for (const auto& q : h.drawnNamed(label)) {
    if (!q.inRenderTarget && q.color.a > 0) out.push_back(q);
  }
  return out;
}

}  // namespace toolkit_test
