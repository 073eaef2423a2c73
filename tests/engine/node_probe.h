/*
 * Records a node's life in a Life object that the test shares with it, so the flag and the counts
 * can still be read after the engine has deleted the node. A test gets the record from life(),
 * passes it to create() of a probe node or scene, and reads it later. picture() makes sprites that
 * have a size but no pixels, and needs a current engine to hold their texture.
 */
#pragma once
// Test nodes that tell when they are destroyed, without looking inside the engine.

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/texture_cache.h"
#include "engine/render/image.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace cb::testing {

// Shared with the test; outlives the node.
struct Life {
  bool destroyed = false;
  int enters = 0;
  int exits = 0;
};

class ProbeNode : public Node {
 public:
  static ProbeNode* create(std::shared_ptr<Life> life, const std::string& name = "") {
    ProbeNode* n = createNode<ProbeNode>();
    n->life_ = std::move(life);
    n->setName(name);
    return n;
  }
  ~ProbeNode() override {
    // Passing a null record is allowed; the node then reports nothing.
    if (life_) life_->destroyed = true;
  }
  void onEnter() override {
    // The base class runs first, so the count goes up only once the node has really entered.
    Node::onEnter();
    if (life_) ++life_->enters;
  }
  void onExit() override {
    Node::onExit();
    if (life_) ++life_->exits;
  }

 private:
  std::shared_ptr<Life> life_;
};

class ProbeScene : public Scene {
 public:
  static ProbeScene* create(std::shared_ptr<Life> life) {
    ProbeScene* s = createNode<ProbeScene>();
    s->life_ = std::move(life);
    return s;
  }
  ~ProbeScene() override {
    if (life_) life_->destroyed = true;
  }
  void onEnter() override {
    Scene::onEnter();
    if (life_) ++life_->enters;
  }
  void onExit() override {
    Scene::onExit();
    if (life_) ++life_->exits;
  }

 private:
  std::shared_ptr<Life> life_;
};

inline std::shared_ptr<Life> life() {
  return std::make_shared<Life>();
}

// A sprite showing a size-only picture called `name` (no file needed).
inline Sprite* picture(const std::string& name, int w = 10, int h = 10) {
  Image img;
  img.width = w;
  img.height = h;
  return Sprite::createWithTexture(Engine::current().textures().addImage(img, name));
}

}  // namespace cb::testing
