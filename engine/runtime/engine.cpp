#include "engine/runtime/engine.h"

#include <cstdlib>
#include <vector>

#include "engine/scene/action_manager.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/memory_asset_source.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/runtime/null_backends.h"
#include "engine/scene/scheduler.h"
#include "engine/runtime/view.h"
#include "engine/scene/node.h"
#include "engine/services/audio.h"
#include "engine/services/host_bridge.h"
#include "engine/services/key_value_store.h"
#include "engine/services/picture_saver.h"
#include "engine/services/storage.h"

namespace cb {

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

  // In order of dependence: textures refers to assets, frames to both. Destruction runs in
  // reverse.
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
  // Current first (the NodeWorld made itself current): the parts built below, and the nodes they
  // make, reach it.
  impl_ = std::make_unique<Impl>(config);
  impl_->director.setOpenGLView(impl_->view);
}

Engine::~Engine() {
  // Every node goes while the parts they refer to still stand.
  impl_->director.shutdown();
  destroyLooseNodes();
  impl_.reset();
}

Engine& Engine::current() {
  return static_cast<Engine&>(NodeWorld::current());
}

Engine* Engine::currentOrNull() {
  return static_cast<Engine*>(NodeWorld::currentOrNull());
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
  // Null goes back to the system source. A reference obtained earlier from random() still names
  // the old one.
  impl_->random = r ? r : &impl_->systemRandom;
}

Size Engine::windowSize() const {
  return impl_->director.getWinSize();
}

void Engine::sceneMade(Scene* scene) {
  if (impl_->director.onSceneMade) impl_->director.onSceneMade(scene);
}

Engine::PrePassId Engine::addPrePass(std::function<void(DrawList&)> pass) {
  return impl_->director.addPrePass(std::move(pass));
}

void Engine::removePrePass(PrePassId id) {
  impl_->director.removePrePass(id);
}

}  // namespace cb
