#include "engine/scene/scene.h"

#include "engine/scene/node_world.h"
#include "engine/scene/event_dispatcher.h"

namespace cb {

namespace {

void fillWindow(Node* n) {
  n->setIgnoreAnchorPointForPosition(true);
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setContentSize(NodeWorld::current().windowSize());
}

}  // namespace

Scene* Scene::create() {
  return createNode<Scene>();
}

Scene::Scene() {
  fillWindow(this);
}

bool Scene::init() {
  NodeWorld& world = NodeWorld::current();
  setContentSize(world.windowSize());
  world.sceneMade(this);
  return true;
}

void Scene::listenToTouches(bool swallow) {
  EventDispatcher& events = NodeWorld::current().events();
  if (touchListener_) events.removeListener(touchListener_);
  TouchListener l;
  l.onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
  l.onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
  l.onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
  l.onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
  l.swallowTouches = swallow;
  touchListener_ = events.addTouchListener(this, std::move(l));
}

void Scene::listenToBackKey() {
  EventDispatcher& events = NodeWorld::current().events();
  if (keyListener_) events.removeListener(keyListener_);
  keyListener_ = events.addKeyListener(this, [this](KeyCode k) {
    if (k == KeyCode::Back) onBackKeyReleased();
  });
}

Layer* Layer::create() {
  return createNode<Layer>();
}

Layer::Layer() {
  fillWindow(this);
}

}  // namespace cb
