#pragma once
// One Engine owns the Director, the caches and the services. The game's static helpers reach it
// through Engine::current(); a test makes a fresh one per test. Constructing an Engine makes it
// current; destroying it clears current and destroys every node it still holds.

#include <memory>
#include <unordered_set>

#include "engine/core/geometry.h"

namespace cb {

class ActionManager;
class AssetSource;
class AssetStore;
class Audio;
class AudioDevice;
class Director;
class EventDispatcher;
class FontRasterizer;
class Host;
class HostBridge;
class ImageDecoder;
class KeyValueStore;
class Node;
class PictureSaver;
class Random;
class Renderer;
class Scheduler;
class SpriteFrameCache;
class Storage;
class TextureCache;
class View;

// The machine-facing pieces; the platform (or the test harness) owns them and they must outlive
// the Engine. A null entry gets a harmless default (an empty content pack, settings and keepsakes
// in memory, no sound, no host, arc4random, a fixed view of `windowSize`, a renderer and decoders
// that only keep sizes, nowhere to save a picture).
struct EngineBackends {
  Renderer* renderer = nullptr;
  AssetSource* assets = nullptr;
  Storage* storage = nullptr;     // the settings
  Storage* keepsakes = nullptr;   // what the player made, kept beside the settings (the album)
  PictureSaver* pictures = nullptr;  // where a picture made for the player goes
  ImageDecoder* images = nullptr;
  FontRasterizer* fonts = nullptr;
  AudioDevice* audio = nullptr;
  HostBridge* host = nullptr;
  Random* random = nullptr;
  View* view = nullptr;
};

struct EngineConfig {
  EngineBackends backends;
  Size windowSize{1280, 720};  // used when backends.view is null
};

class Engine {
 public:
  explicit Engine(const EngineConfig& config);
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& current();
  static Engine* currentOrNull();

  Director& director();
  Scheduler& scheduler();
  ActionManager& actions();
  EventDispatcher& events();
  AssetStore& assets();
  TextureCache& textures();
  SpriteFrameCache& frames();
  KeyValueStore& settings();
  Storage& keepsakes();
  PictureSaver& pictures();
  Audio& audio();
  Host& host();
  Random& random();
  Renderer& renderer();
  ImageDecoder& images();
  FontRasterizer& fonts();
  View& view();

  // Replaces the random source (tests, --seed); the engine does not own it.
  void setRandom(Random* r);

  // ---- the pool of loose nodes (see node.h). Used by Node and the Director.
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

 private:
  size_t liveParticles_ = 0;  // before impl_: the effects it holds count down as they go
  struct Impl;
  std::unique_ptr<Impl> impl_;
  std::unordered_set<Node*> loose_;
  size_t liveNodes_ = 0;
};

}  // namespace cb
