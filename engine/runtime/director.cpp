#include "engine/runtime/director.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/assets/texture_cache.h"
#include "engine/scene/action_manager.h"
#include "engine/core/log.h"
#include "engine/core/time_reached.h"
#include "engine/render/renderer.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/scheduler.h"
#include "engine/runtime/view.h"
#include "engine/scene/scene.h"

namespace cb {

struct Director::Impl {
  Engine* engine = nullptr;
  std::unique_ptr<Scene> running;  // shown (during a transition: the incoming scene)

  // The fade in progress.
  bool inTransition = false;
  std::unique_ptr<Scene> outgoing;  // until the midpoint
  double elapsed = 0;
  double duration = 0;

  // A replace asked for during a transition; the last one wins.
  std::unique_ptr<Scene> pending;
  float pendingFade = 0;

  bool animating = true;
  DrawList list;
  const Scene* picturesDecodedFor = nullptr;  // the scene whose first frame has been drawn
  std::map<PrePassId, std::function<void(DrawList&)>> prePasses;
  PrePassId nextPrePass = 1;

  // A scene the Director lets go of: it leaves the stage now and is destroyed at the end of the
  // frame step (or at shutdown), so a callback of that scene may still be on the stack.
  void retire(std::unique_ptr<Scene> s) {
    if (!s) return;
    Scene* raw = s.release();
    if (raw->isRunning()) raw->onExit();
    engine->adoptLoose(raw);
  }
};

Director::Director() : impl_(std::make_unique<Impl>()) {
  impl_->engine = Engine::currentOrNull();
}

Director::~Director() = default;

Size Director::getWinSize() const {
  return view_ ? view_->getFrameSize() : Size();
}

Scene* Director::getRunningScene() const {
  return impl_->running.get();
}

bool Director::isInTransition() const {
  return impl_->inTransition;
}

void Director::runWithScene(Scene* scene) {
  Impl& m = *impl_;
  if (!scene) {
    log("Director::runWithScene: no scene given");
    return;
  }
  if (scene == m.running.get()) return;
  if (!m.engine->releaseLoose(scene)) {
    log("Director::runWithScene: the scene is already owned (shown, pending or a child)");
    return;
  }
  // At once: whatever was showing or fading goes.
  if (m.inTransition) {
    m.engine->scheduler().setFrozenScene(nullptr);
    m.retire(std::move(m.outgoing));
    m.retire(std::move(m.pending));
    m.inTransition = false;
  }
  m.retire(std::move(m.running));
  m.engine->events().dropRestOfDispatch();
  m.running.reset(scene);
  scene->onEnter();
  ++scenesShown_;
  if (onSceneShown) onSceneShown(scene, scene->sceneName());
}

void Director::replaceScene(Scene* scene, float fadeSeconds) {
  Impl& m = *impl_;
  if (!scene) {
    log("Director::replaceScene: no scene given");
    return;
  }
  if (scene == m.running.get() || scene == m.pending.get()) return;
  if (!m.running) {
    runWithScene(scene);
    return;
  }
  if (!m.engine->releaseLoose(scene)) {
    log("Director::replaceScene: the scene is already owned (shown, pending or a child)");
    return;
  }
  if (m.inTransition) {
    // Waits for the fade in progress; an earlier waiting request is dropped.
    m.retire(std::move(m.pending));
    m.pending.reset(scene);
    m.pendingFade = fadeSeconds;
    return;
  }
  if (!(fadeSeconds > 0.f)) {
    m.retire(std::move(m.running));
    m.engine->events().dropRestOfDispatch();
    m.running.reset(scene);
    scene->onEnter();
    ++scenesShown_;
    if (onSceneShown) onSceneShown(scene, scene->sceneName());
    return;
  }
  // The outgoing scene keeps its actions for the fade-out but gets no input and no timers.
  m.outgoing = std::move(m.running);
  m.engine->scheduler().setFrozenScene(m.outgoing.get());
  m.engine->events().dropRestOfDispatch();
  m.running.reset(scene);
  m.inTransition = true;
  m.elapsed = 0;
  m.duration = fadeSeconds;
  scene->onEnter();
  ++scenesShown_;
  if (onSceneShown) onSceneShown(scene, scene->sceneName());
}

void Director::stopAnimation() {
  impl_->animating = false;
}

void Director::startAnimation() {
  impl_->animating = true;
}

bool Director::isAnimating() const {
  return impl_->animating;
}

void Director::stepFrame(float dt, bool draw) {
  Impl& m = *impl_;
  if (!m.animating) return;
  if (!(dt > 0.f)) dt = 0.f;
  totalTime_ += dt;
  ++frames_;
  Engine& e = *m.engine;
  // Whatever this step starts (in input, actions or timers) counts its time from the next one.
  e.actions().beginStep();
  e.scheduler().beginStep();

  // The fade: the outgoing scene goes at the midpoint, before it would act in this step.
  if (m.inTransition) {
    m.elapsed += dt;
    if (m.outgoing && timeReached(m.elapsed, m.duration * 0.5)) {
      e.scheduler().setFrozenScene(nullptr);
      m.retire(std::move(m.outgoing));
    }
  }

  e.events().dispatchQueued(m.running.get(), m.inTransition);
  e.actions().update(dt);
  e.scheduler().update(dt);

  // The fade ends with this step; a request that waited for it starts now, like a replace asked
  // by a timer of this step (its scene's clock starts with the next step).
  if (m.inTransition && timeReached(m.elapsed, m.duration)) {
    m.inTransition = false;
    if (m.outgoing) {
      e.scheduler().setFrozenScene(nullptr);
      m.retire(std::move(m.outgoing));
    }
    if (m.pending) {
      Scene* next = m.pending.release();
      e.adoptLoose(next);  // replaceScene takes it from the pool again
      replaceScene(next, m.pendingFade);
    }
  }

  e.destroyLooseNodes();
  if (draw) drawFrame();
}

void Director::drawFrame() {
  Impl& m = *impl_;
  m.list.clear();
  // The pre-passes may remove themselves: walk a copy of the ids.
  std::vector<PrePassId> ids;
  ids.reserve(m.prePasses.size());
  for (const auto& [id, fn] : m.prePasses) ids.push_back(id);
  for (PrePassId id : ids) {
    auto it = m.prePasses.find(id);
    if (it == m.prePasses.end()) continue;
    auto fn = it->second;  // a copy: the pass may remove itself
    fn(m.list);
  }

  Size win = getWinSize();
  Scene* shown = m.inTransition && m.outgoing ? m.outgoing.get() : m.running.get();
  if (shown && shown != m.picturesDecodedFor) {
    // A scene's first frame: the pictures it shows are decoded together, not one by one as
    // the visit reaches them.
    m.picturesDecodedFor = shown;
    m.engine->textures().decodeWaiting(
        [shown](DrawList& into) { shown->visit(into, Affine::identity()); });
  }
  if (shown) shown->visit(m.list, Affine::identity());

  if (m.inTransition && m.duration > 0) {
    // Black rises over the outgoing scene during the first half, falls off the incoming one
    // during the second.
    double half = m.duration * 0.5;
    double a = m.outgoing ? m.elapsed / half : 1.0 - (m.elapsed - half) / half;
    a = std::clamp(a, 0.0, 1.0);
    Color4B black(0, 0, 0, static_cast<uint8_t>(a * 255.0 + 0.5));
    Vertex v[4];
    const float xs[4] = {0, win.width, 0, win.width};
    const float ys[4] = {0, 0, win.height, win.height};
    for (int i = 0; i < 4; ++i) {
      v[i].x = xs[i];
      v[i].y = ys[i];
      v[i].color = black;
    }
    static const Name fade(kFadeLabel);
    m.list.addQuad(0, BlendFunc::normal(), v, fade, nullptr);
  }
  m.engine->renderer().render(m.list, win);
}

const DrawList& Director::lastDrawList() const {
  return impl_->list;
}

Director::PrePassId Director::addPrePass(std::function<void(DrawList&)> pass) {
  PrePassId id = impl_->nextPrePass++;
  impl_->prePasses[id] = std::move(pass);
  return id;
}

void Director::removePrePass(PrePassId id) {
  impl_->prePasses.erase(id);
}

void Director::shutdown() {
  Impl& m = *impl_;
  if (m.engine) m.engine->scheduler().setFrozenScene(nullptr);
  m.inTransition = false;
  m.retire(std::move(m.pending));
  m.retire(std::move(m.outgoing));
  m.retire(std::move(m.running));
  m.prePasses.clear();
}

}  // namespace cb
