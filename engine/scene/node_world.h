#pragma once
// What the nodes of an engine reach of it: the lists a node registers with (its timers, its
// actions, its listeners), the caches, fonts and renderer it draws with, the window it stands in,
// the passes drawn before a frame, and the pool of loose nodes (see node.h). The Engine
// (engine/runtime) is the one world of a run: it makes itself current as it is made, and every
// node keeps the world it was made in. Nothing under engine/scene reaches the Engine itself.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <unordered_set>

#include "engine/core/geometry.h"

namespace cb {

class ActionManager;
class AssetStore;
class DrawList;
class EventDispatcher;
class FontRasterizer;
class ImageDecoder;
class Node;
class Random;
class Renderer;
class Scene;
class Scheduler;
class SpriteFrameCache;
class TextureCache;

class NodeWorld {
 public:
  NodeWorld(const NodeWorld&) = delete;
  NodeWorld& operator=(const NodeWorld&) = delete;

  // The world nodes are made in now (the one Engine); currentOrNull when there may be none.
  static NodeWorld& current();
  static NodeWorld* currentOrNull();

  virtual Scheduler& scheduler() = 0;
  virtual ActionManager& actions() = 0;
  virtual EventDispatcher& events() = 0;
  virtual AssetStore& assets() = 0;
  virtual TextureCache& textures() = 0;
  virtual SpriteFrameCache& frames() = 0;
  virtual FontRasterizer& fonts() = 0;
  virtual ImageDecoder& images() = 0;
  virtual Random& random() = 0;
  virtual Renderer& renderer() = 0;

  // The window's size in pixels.
  virtual Size windowSize() const = 0;
  // A scene has been made (it is not shown yet).
  virtual void sceneMade(Scene* scene) = 0;
  // A pass drawn into the next frames before the scene, until it is removed.
  using PrePassId = uint64_t;
  virtual PrePassId addPrePass(std::function<void(DrawList&)> pass) = 0;
  virtual void removePrePass(PrePassId id) = 0;

  // ---- the pool of loose nodes: made or removed, in no tree yet
  void adoptLoose(Node* n);    // a new or removed node
  bool releaseLoose(Node* n);  // taken by a parent or the Director; false if not loose
  void destroyLooseNodes();    // end of a frame step
  size_t looseCount() const { return loose_.size(); }

  // ---- nodes alive now, in a scene or loose (for the soak's checks that nothing piles up)
  void noteNodeMade() { ++liveNodes_; }
  void noteNodeGone() { --liveNodes_; }
  size_t liveNodeCount() const { return liveNodes_; }

  // ---- particles alive in every effect together: what bounds the particles a file can ask for
  size_t& liveParticles() { return liveParticles_; }

 protected:
  // Makes the new world current (a second one replaces the first, with a line in the log).
  NodeWorld();
  virtual ~NodeWorld();

 private:
  // Members of the base: they outlive everything the derived world holds (the effects it holds
  // count their particles down as they go).
  size_t liveParticles_ = 0;
  std::unordered_set<Node*> loose_;
  size_t liveNodes_ = 0;
};

}  // namespace cb
