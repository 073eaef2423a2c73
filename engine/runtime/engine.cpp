#include "engine/runtime/engine.h"

#include <cstdlib>
#include <vector>

#include "engine/action/action.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/memory_asset_source.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/event_dispatcher.h"
#include "engine/runtime/null_backends.h"
#include "engine/runtime/scheduler.h"
#include "engine/runtime/view.h"
#include "engine/scene/node.h"
#include "engine/services/audio.h"
#include "engine/services/host_bridge.h"
#include "engine/services/key_value_store.h"
#include "engine/services/picture_saver.h"
#include "engine/services/storage.h"

namespace cb {

namespace {
Engine* g_current = nullptr;
}

struct Engine::Impl {
  // Defaults for the backends the platform did not give (declared first: they go last).
  NullRenderer nullRenderer;
  MemoryAssetSource emptyPack;
  MemoryStorage memoryStorage;
  MemoryStorage memoryKeepsakes;
  NoPictureSaver noPictures;
  PngHeaderImageDecoder headerDecoder;
  EstimatingFontRasterizer estimatingFonts;
  SilentAudioDevice silentAudio;
  NullHostBridge nullHost;
  SystemRandom systemRandom;
  FixedView fixedView;

  Renderer* renderer;
  AssetSource* source;
  Storage* storage;
  Storage* keepsakes;
  PictureSaver* pictures;
  ImageDecoder* images;
  FontRasterizer* fonts;
  AudioDevice* audioDevice;
  HostBridge* hostBridge;
  Random* random;
  View* view;

  AssetStore assets;
  TextureCache textures;
  SpriteFrameCache frames;
  KeyValueStore settings;
  Audio audio;
  Host host;
  Scheduler scheduler;
  ActionManager actions;
  EventDispatcher events;
  Director director;

  explicit Impl(const EngineConfig& c)
      : fixedView(c.windowSize),
        renderer(c.backends.renderer ? c.backends.renderer : &nullRenderer),
        source(c.backends.assets ? c.backends.assets : &emptyPack),
        storage(c.backends.storage ? c.backends.storage : &memoryStorage),
        keepsakes(c.backends.keepsakes ? c.backends.keepsakes : &memoryKeepsakes),
        pictures(c.backends.pictures ? c.backends.pictures : &noPictures),
        images(c.backends.images ? c.backends.images : &headerDecoder),
        fonts(c.backends.fonts ? c.backends.fonts : &estimatingFonts),
        audioDevice(c.backends.audio ? c.backends.audio : &silentAudio),
        hostBridge(c.backends.host ? c.backends.host : &nullHost),
        random(c.backends.random ? c.backends.random : &systemRandom),
        view(c.backends.view ? c.backends.view : &fixedView),
        assets(*source),
        textures(assets, *images, *renderer),
        frames(assets, textures),
        settings(*storage),
        audio(assets, *audioDevice),
        host(*hostBridge) {}
};

Engine::Engine(const EngineConfig& config) {
  if (g_current)
    log("Engine: a second engine was made while another one exists; it is current now");
  // Current first: the parts built below (and the nodes they make) reach it.
  g_current = this;
  impl_ = std::make_unique<Impl>(config);
  impl_->director.setOpenGLView(impl_->view);
}

Engine::~Engine() {
  // Every node goes while the parts they refer to still stand.
  impl_->director.shutdown();
  destroyLooseNodes();
  impl_.reset();
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
  if (!g_current) {
    log("Engine::current: no engine exists");
    std::abort();
  }
  return *g_current;
}

Engine* Engine::currentOrNull() {
  return g_current;
}

Director& Engine::director() {
  return impl_->director;
}
Scheduler& Engine::scheduler() {
  return impl_->scheduler;
}
ActionManager& Engine::actions() {
  return impl_->actions;
}
EventDispatcher& Engine::events() {
  return impl_->events;
}
AssetStore& Engine::assets() {
  return impl_->assets;
}
TextureCache& Engine::textures() {
  return impl_->textures;
}
SpriteFrameCache& Engine::frames() {
  return impl_->frames;
}
KeyValueStore& Engine::settings() {
  return impl_->settings;
}
Storage& Engine::keepsakes() {
  return *impl_->keepsakes;
}
PictureSaver& Engine::pictures() {
  return *impl_->pictures;
}
Audio& Engine::audio() {
  return impl_->audio;
}
Host& Engine::host() {
  return impl_->host;
}
Random& Engine::random() {
  return *impl_->random;
}
Renderer& Engine::renderer() {
  return *impl_->renderer;
}
ImageDecoder& Engine::images() {
  return *impl_->images;
}
FontRasterizer& Engine::fonts() {
  return *impl_->fonts;
}
View& Engine::view() {
  return *impl_->view;
}

void Engine::setRandom(Random* r) {
  impl_->random = r ? r : &impl_->systemRandom;
}

void Engine::adoptLoose(Node* n) {
  if (n) loose_.insert(n);
}

bool Engine::releaseLoose(Node* n) {
  return loose_.erase(n) > 0;
}

void Engine::destroyLooseNodes() {
  // A destructor may let go of more nodes; go on until the pool stays empty.
  while (!loose_.empty()) {
    std::vector<Node*> doomed(loose_.begin(), loose_.end());
    loose_.clear();
    for (Node* n : doomed) delete n;
  }
}

}  // namespace cb
