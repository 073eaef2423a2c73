#pragma once
// One Engine owns the Director, the caches and the services. The game's static helpers reach it
// through Engine::current(); a test makes a fresh one per test. Constructing an Engine makes it
// current; destroying it clears current and destroys every node it still holds.

#include <memory>

#include "engine/core/geometry.h"
#include "engine/scene/node_world.h"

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
  Storage* storage = nullptr;        // the settings
  Storage* keepsakes = nullptr;      // what the player made, kept beside the settings (the album)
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

// The nodes' world (node_world.h): the Engine is the one of a run.
class Engine : public NodeWorld {
 public:
  explicit Engine(const EngineConfig& config);
  ~Engine() override;

  static Engine& current();
  static Engine* currentOrNull();

  Director& director();
  Scheduler& scheduler() override;
  ActionManager& actions() override;
  EventDispatcher& events() override;
  AssetStore& assets() override;
  TextureCache& textures() override;
  SpriteFrameCache& frames() override;
  KeyValueStore& settings();
  Storage& keepsakes();
  PictureSaver& pictures();
  Audio& audio();
  Host& host();
  Random& random() override;
  Renderer& renderer() override;
  ImageDecoder& images() override;
  FontRasterizer& fonts() override;
  View& view();

  // The Director's window, scene hook and passes, for the nodes.
  Size windowSize() const override;
  void sceneMade(Scene* scene) override;
  PrePassId addPrePass(std::function<void(DrawList&)> pass) override;
  void removePrePass(PrePassId id) override;

  // Replaces the random source (tests, --seed); the engine does not own it.
  void setRandom(Random* r);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace cb
