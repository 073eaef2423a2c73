#include "engine/scene/scene.h"

#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/event_dispatcher.h"

namespace cb {

namespace {

void fillWindow(Node* n) {
  n->setIgnoreAnchorPointForPosition(true);
  n->setAnchorPoint(Vec2(0.5f, 0.5f));
  n->setContentSize(Engine::current().director().getWinSize());
}

}  // namespace

Scene* Scene::create() {
  return createNode<Scene>();
}

Scene::Scene() {
  fillWindow(this);
}

bool Scene::init() {
  Director& director = Engine::current().director();
  setContentSize(director.getWinSize());
  if (director.onSceneMade) director.onSceneMade(this);
  return true;
}

void Scene::listenToTouches(bool swallow) {
  EventDispatcher& events = Engine::current().events();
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
  EventDispatcher& events = Engine::current().events();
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
