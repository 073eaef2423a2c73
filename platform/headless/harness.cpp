#include "platform/headless/harness.h"

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/assets/texture_cache.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/runtime/view.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/audio.h"
#include "platform/core/host_core.h"
#include "platform/files/file_storage.h"
#include "platform/files/picture_folder.h"
#include "platform/files/folder_asset_source.h"
#include "platform/headless/recording_audio.h"
#include "platform/headless/recording_host.h"
#include "platform/headless/recording_renderer.h"

namespace cb::headless {

namespace fs = std::filesystem;

namespace {

std::string defaultAssets() {
  // A variable that is set but empty counts as not set.
  if (const char* env = std::getenv("CB_ASSETS"); env && *env) return env;
#ifdef CB_ASSETS
  return CB_ASSETS;
#else
  return std::string();
#endif
}

// A fresh folder of our own under the system's temporary folder.
std::string makeTempDir() {
  std::error_code ec;
  fs::path base = fs::temp_directory_path(ec);
  if (ec) base = "/tmp";
  std::string templ = (base / "critter-harness-XXXXXX").string();
  // mkdtemp writes the chosen name over the XXXXXX in place, so it needs the string's own writable
  // buffer. On failure the empty result leaves dataDir empty and gives the destructor nothing to
  // remove.
  if (!mkdtemp(templ.data())) {
    log("Harness: cannot make a temporary settings folder under %s", base.c_str());
    return std::string();
  }
  return templ;
}

// soundsPlayed() and playCount() compare against "effect", so that word has to change in all three
// places together.
const char* audioWhat(AudioEvent::Kind k) {
  switch (k) {
    case AudioEvent::Kind::Effect:
      return "effect";
    case AudioEvent::Kind::StopEffect:
      return "stop";
    case AudioEvent::Kind::StopAll:
      return "stopAll";
    case AudioEvent::Kind::MusicPlay:
      return "music";
    case AudioEvent::Kind::MusicPause:
      return "pause";
    case AudioEvent::Kind::MusicResume:
      return "resume";
    case AudioEvent::Kind::MusicStop:
      return "musicStop";
  }
  return "?";
}

// `placeholder`: the texture cache's stand-in for missing pictures (0 while there is none).
DrawnQuad toDrawn(const RecordedQuad& q, TextureId placeholder) {
  DrawnQuad d;
  d.label = q.label;
  d.rect = q.rect;
  d.color = q.color;
  d.node = q.node;
  d.inRenderTarget = q.target != 0;
  d.placeholder = placeholder != 0 && q.texture == placeholder;
  return d;
}

}  // namespace

struct Harness::Impl {
  HarnessOptions options;
  RecordingRenderer renderer;
  RecordingAudio audio;
  RecordingHost host;
  std::unique_ptr<ScriptedRandom> scripted;
  std::unique_ptr<SeededRandom> seeded;
  std::unique_ptr<FixedView> view;
  std::unique_ptr<files::FolderAssetSource> assets;
  std::unique_ptr<files::FileStorage> storage;
  std::unique_ptr<files::FileStorage> album;
  std::unique_ptr<files::PictureFolder> pictures;
  std::string tempDir;  // removed with the harness
  // The same set-up as every driver's, with the decoders the window uses.
  std::unique_ptr<core::HostCore> core;
  // Points into core, so it is valid just as long as core is.
  Engine* engine = nullptr;

  std::vector<AudioRecord> audioLog;
  std::string music;
  std::vector<std::string> scenes;
};

Harness::Harness(HarnessOptions options) : impl_(std::make_unique<Impl>()) {
  Impl& m = *impl_;
  m.options = std::move(options);
  if (!(m.options.frameStep > 0.f)) m.options.frameStep = 1.0f / 60.0f;
  if (m.options.assets.empty()) m.options.assets = defaultAssets();
  if (m.options.dataDir.empty()) {
    m.tempDir = makeTempDir();
    m.options.dataDir = m.tempDir;
  }
  Random* random;
  if (!m.options.random.empty()) {
    m.scripted = std::make_unique<ScriptedRandom>(m.options.random);
    random = m.scripted.get();
  } else {
    m.seeded = std::make_unique<SeededRandom>(1);
    random = m.seeded.get();
  }
  m.view = std::make_unique<FixedView>(m.options.window);
  m.assets = std::make_unique<files::FolderAssetSource>(m.options.assets);
  m.audio.setSource(m.assets.get());
  m.storage = std::make_unique<files::FileStorage>(m.options.dataDir);
  m.album = std::make_unique<files::FileStorage>(m.options.dataDir, "album.plist");
  // A picture drawn into a render target reads back blank, so a test sees it made and saved.
  m.renderer.setBlankTargets(true);
  m.pictures = std::make_unique<files::PictureFolder>(m.options.dataDir + "/album");

  core::RunOptions run;
  run.window = m.options.window;
  run.random = random;
  run.report = false;
  run.drawEvery = m.options.drawEvery;
  core::HostBackends backends;
  backends.renderer = m.options.renderer ? m.options.renderer : &m.renderer;
  backends.audio = &m.audio;
  backends.host = &m.host;
  backends.view = m.view.get();
  backends.assets = m.assets.get();
  backends.storage = m.storage.get();
  backends.keepsakes = m.album.get();
  backends.pictures = m.pictures.get();
  backends.showsPixels = m.options.decodePixels || m.options.renderer;
  m.core = std::make_unique<core::HostCore>(run, backends);
  m.engine = &m.core->engine();

  Engine* engine = m.engine;
  m.audio.setClock([engine] { return engine->director().getTotalTime(); });

  Impl* impl = impl_.get();
  auto previousAudio = engine->audio().onEvent;
  engine->audio().onEvent = [impl, engine, previousAudio](const AudioEvent& e) {
    if (previousAudio) previousAudio(e);
    AudioRecord r;
    r.time = engine->director().getTotalTime();
    r.what = audioWhat(e.kind);
    r.name = e.name;
    r.loop = e.loop;
    r.id = e.id;
    impl->audioLog.push_back(r);
    if (e.kind == AudioEvent::Kind::MusicPlay) impl->music = e.name;
    if (e.kind == AudioEvent::Kind::MusicStop) impl->music.clear();
  };
  auto previousShown = engine->director().onSceneShown;
  engine->director().onSceneShown = [impl, previousShown](Scene* s, const std::string& name) {
    if (previousShown) previousShown(s, name);
    impl->scenes.push_back(name);
  };
}

Harness::~Harness() {
  // The core goes first, while the backends it points to and the logs its hooks write to still
  // exist. Left to member order, the logs would be destroyed before it, as they are declared after
  // it.
  impl_->core.reset();
  if (!impl_->tempDir.empty()) {
    std::error_code ec;
    // The error_code form reports failure without throwing, which matters inside a destructor.
    fs::remove_all(impl_->tempDir, ec);
  }
}

Engine& Harness::engine() {
  return *impl_->engine;
}

ScriptedRandom* Harness::scriptedRandom() {
  return impl_->scripted.get();
}

RecordingRenderer& Harness::renderer() {
  return impl_->renderer;
}

RecordingAudio& Harness::audioDevice() {
  return impl_->audio;
}

RecordingHost& Harness::hostBridge() {
  return impl_->host;
}

const HarnessOptions& Harness::options() const {
  return impl_->options;
}

void Harness::setWindowSize(Size size) {
  impl_->options.window = size;
  impl_->view->setFrameSize(size);
}

void Harness::runScene(Scene* scene) {
  impl_->engine->director().runWithScene(scene);
}

void Harness::advance(float seconds) {
  // Whole frames: as many as it takes for `seconds` to pass (a rounding error does not add one).
  if (!(seconds > 0.f)) return;
  // Part frames round up: 0.02 s at 1/60 s is 1.2 frames, so two steps. The 1e-3 absorbs float
  // noise: 0.3f / 0.1f comes to about 3.00000007, which would otherwise give four steps instead of
  // three.
  double frames = std::ceil(static_cast<double>(seconds) / impl_->options.frameStep - 1e-3);
  for (long i = 0; i < static_cast<long>(frames); ++i) step();
}

void Harness::step() {
  // The result of tick() is ignored, so advance() runs its full count of steps.
  impl_->core->tick(impl_->options.frameStep);
}

double Harness::time() const {
  return impl_->engine->director().getTotalTime();
}

void Harness::touchDown(Vec2 p, int finger) {
  impl_->engine->events().queueTouch(TouchPhase::Began, finger, p);
}

void Harness::touchMove(Vec2 p, int finger) {
  impl_->engine->events().queueTouch(TouchPhase::Moved, finger, p);
}

void Harness::touchUp(Vec2 p, int finger) {
  impl_->engine->events().queueTouch(TouchPhase::Ended, finger, p);
}

void Harness::tap(Vec2 p, int finger) {
  touchDown(p, finger);
  // The step between the two events delivers them in separate frames, so a tap costs two frames of
  // game time.
  step();
  touchUp(p, finger);
  step();
}

void Harness::tap(const Node* node, int finger) {
  if (!node) {
    log("Harness::tap: no node given");
    return;
  }
  // The centre is taken once, before the press; if the node moves during the first frame, the
  // release still lands at the old point.
  tap(worldBox(node).center(), finger);
}

void Harness::backKey() {
  impl_->engine->events().queueKeyRelease(KeyCode::Back);
  step();
}

void Harness::mouseDown(Vec2 p) {
  impl_->engine->events().queueTouch(TouchPhase::Began, 0, p, Pointer::Mouse);
}

void Harness::mouseMove(Vec2 p) {
  impl_->engine->events().queueTouch(TouchPhase::Moved, 0, p, Pointer::Mouse);
}

void Harness::mouseUp(Vec2 p) {
  impl_->engine->events().queueTouch(TouchPhase::Ended, 0, p, Pointer::Mouse);
}

void Harness::keyDown(KeyCode key) {
  impl_->engine->events().queueKeyPress(key);
}

void Harness::keyUp(KeyCode key) {
  impl_->engine->events().queueKeyRelease(key);
}

std::vector<DrawnQuad> Harness::drawn() const {
  std::vector<DrawnQuad> out;
  for (const RecordedQuad& q : impl_->renderer.lastQuads())
    out.push_back(toDrawn(q, impl_->engine->textures().placeholderId()));
  return out;
}

std::vector<DrawnQuad> Harness::drawnNamed(const std::string& label) const {
  std::vector<DrawnQuad> out;
  for (const RecordedQuad& q : impl_->renderer.lastQuads()) {
    if (q.label == label) out.push_back(toDrawn(q, impl_->engine->textures().placeholderId()));
  }
  return out;
}

// Being covered by another quad is not checked; a matching window quad with some alpha is enough.
bool Harness::isDrawn(const std::string& label) const {
  for (const RecordedQuad& q : impl_->renderer.lastQuads()) {
    if (q.label == label && q.target == 0 && q.color.a > 0) return true;
  }
  return false;
}

std::vector<DrawnQuad> Harness::stamps() const {
  std::vector<DrawnQuad> out;
  for (const RecordedQuad& q : impl_->renderer.stamps())
    out.push_back(toDrawn(q, impl_->engine->textures().placeholderId()));
  return out;
}

Rect Harness::worldBox(const Node* node) {
  return node ? node->getWorldBoundingBox() : Rect();
}

std::vector<PlayedSound> Harness::soundsPlayed() const {
  std::vector<PlayedSound> out;
  // These are the engine's own audio events; the calls that reached the device are recorded
  // separately by RecordingAudio.
  for (const AudioRecord& r : impl_->audioLog) {
    if (r.what == "effect") out.push_back({r.time, r.name, r.loop, r.id});
  }
  return out;
}

bool Harness::played(const std::string& name) const {
  return playCount(name) > 0;
}

size_t Harness::playCount(const std::string& name) const {
  size_t n = 0;
  for (const AudioRecord& r : impl_->audioLog) {
    if (r.what == "effect" && r.name == name) ++n;
  }
  return n;
}

const std::vector<AudioRecord>& Harness::audioLog() const {
  return impl_->audioLog;
}

bool Harness::musicPlaying() const {
  // Asks the engine directly, so clearing the logs does not change the answer.
  return impl_->engine->audio().isBackgroundMusicPlaying();
}

std::string Harness::currentMusic() const {
  return impl_->music;
}

void Harness::clearAudioLog() {
  impl_->audioLog.clear();
}

// The name in music stays, because it is current state and not a record: currentMusic() must still
// answer for a tune that began before the clearing.
void Harness::clearRecords() {
  impl_->audioLog = {};
  impl_->scenes = {};
  impl_->audio.clear();
  impl_->host.clear();
  impl_->renderer.clearStamps();
}

const std::vector<std::string>& Harness::hostCalls() const {
  return impl_->host.calls();
}

Scene* Harness::runningScene() const {
  return impl_->engine->director().getRunningScene();
}

std::string Harness::runningSceneName() const {
  const Scene* scene = runningScene();
  return scene ? scene->sceneName() : std::string();
}

std::vector<std::string> Harness::scenesShown() const {
  return impl_->scenes;
}

}  // namespace cb::headless
