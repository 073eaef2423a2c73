// The engine against a hand-written renderer of the same moving quads, and against SDL2's own
// renderer drawing them (BM_EngineVsSdlRenderer, below).
//
// 2,000 small sprites of one atlas page turn, pulse and slide back and forth. The engine runs them
// as sprites with actions (frame step: actions, scene visit, draw list, batching, GL calls). The
// baseline is what a careful programmer writes by hand for exactly this picture: an array of
// sprite states advanced each frame, each quad turned, scaled and moved into one vertex array in
// draw order, one upload and one draw call. Both draw the same quads into the same window.
//
// The CPU time of each frame (this thread's, so neither Mesa's rasterizer threads nor the wait
// for them) is measured apart from the GPU wait (glFinish after the frame). The sprites are small
// so the fill is a small part either way.
//
// Goals, both on the same interleaved frames:
// - the engine's whole CPU time per frame at most 2 times the hand-written one's. Both pay the
//   GL driver's share on this thread alike (with Mesa's software GL that includes the vertex
//   work), so this is what a frame costs all in; it moves with the machine's load.
// - the engine's own CPU time (its frame less the renderer's GL work, plus the renderer's batch
//   planning) at most 5 times the hand-written loop's own (its frame less its GL calls). The
//   engine does per sprite what the loop does not (actions, the node tree, the draw list, the
//   batch plan), so 1 is not the goal. It was 9.5 to 10.5 with every action a heap object of its
//   own and double-precision turns; with actions from the arena, short sequences inside
//   themselves, single-precision turns and the list's own vertices it is about 4.5 to 5.8 on a
//   loaded machine.
//
// The frames go in blocks of kPairsPerBlock pairs; each block gives its own ratios, and the
// table shows the blocks' median, smallest and largest (the goals hold on the median), so a
// burst of the machine's load in one block moves one block only.

#include <GLES2/gl2.h>
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/bench_support.h"
#include "engine/action/action.h"
#include "engine/assets/texture_cache.h"
#include "engine/render/batch_plan.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/sdl/sdl_view.h"

namespace {

constexpr int kWidth = 640, kHeight = 360;
constexpr int kSprites = 2000;
constexpr int kAtlas = 256, kCell = 64, kCells = kAtlas / kCell;
constexpr float kScale = 0.25f;
constexpr float kDt = 1.0f / 60.0f;
constexpr double kGoalRatio = 2.0;
constexpr double kGoalOwnRatio = 5.0;
constexpr double kGoalVsSdl = 1.0;
constexpr int kPairsPerBlock = 60;

const char* const kVertex = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform vec4 u_projection;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
  gl_Position = vec4(a_position * u_projection.xy + u_projection.zw, 0.0, 1.0);
  v_texCoord = a_texCoord;
  v_color = vec4(a_color.rgb * a_color.a, a_color.a);
}
)";
const char* const kFragment = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() { gl_FragColor = texture2D(u_texture, v_texCoord) * v_color; }
)";

GLuint compile(GLenum type, const char* src) {
  GLuint s = glCreateShader(type);
  glShaderSource(s, 1, &src, nullptr);
  glCompileShader(s);
  return s;
}

cb::Image atlasImage() {
  cb::Image image;
  image.width = image.height = kAtlas;
  image.pixels.resize(size_t(kAtlas) * kAtlas * 4);
  for (int y = 0; y < kAtlas; ++y) {
    for (int x = 0; x < kAtlas; ++x) {
      const int cx = x % kCell - kCell / 2, cy = y % kCell - kCell / 2;
      const int cell = (y / kCell) * kCells + x / kCell;
      uint8_t* p = &image.pixels[(size_t(y) * kAtlas + size_t(x)) * 4];
      const bool inside = cx * cx + cy * cy < (kCell / 2 - 2) * (kCell / 2 - 2);
      p[0] = uint8_t(cell * 15), p[1] = uint8_t(255 - cell * 12), p[2] = 160;
      p[3] = inside ? 255 : 0;
    }
  }
  return image;
}

// One sprite as both paths know it.
struct SpriteState {
  float x, y;       // where it starts
  float slide;      // pixels it slides right and back, one way per second
  float spin;       // degrees a second, clockwise
  float angle = 0;  // now
  float t = 0;      // seconds since the start
  int cell;
  uint8_t opacity;
};

std::vector<SpriteState> makeStates() {
  cb::SeededRandom random(2024);
  std::vector<SpriteState> states(kSprites);
  for (SpriteState& s : states) {
    s.x = random.zeroToOne() * kWidth;
    s.y = random.zeroToOne() * kHeight;
    s.slide = 10.f + random.zeroToOne() * 40.f;
    s.spin = 30.f + random.zeroToOne() * 90.f;
    s.cell = int(random.next() % (kCells * kCells));
    s.opacity = uint8_t(160 + random.next() % 96);
  }
  return states;
}

// Hands every call on to the GL ES 2 renderer and keeps the CPU time of the last render(): the
// engine's frame less that is its own work before the GL calls.
class TimedRenderer : public cb::Renderer {
 public:
  explicit TimedRenderer(cb::Renderer& inner) : inner_(inner) {}
  cb::TextureId createTexture(const cb::Image& image) override {
    return inner_.createTexture(image);
  }
  cb::TextureId createRenderTarget(int w, int h) override {
    return inner_.createRenderTarget(w, h);
  }
  void destroyTexture(cb::TextureId id) override { inner_.destroyTexture(id); }
  void render(const cb::DrawList& list, cb::Size viewport) override {
    const double c0 = bench::threadCpuSeconds();
    inner_.render(list, viewport);
    lastRenderSeconds = bench::threadCpuSeconds() - c0;
  }
  int lastDrawCalls() const override { return inner_.lastDrawCalls(); }
  double lastRenderSeconds = 0;

 private:
  cb::Renderer& inner_;
};

struct Paths {
  std::unique_ptr<bench::GlWindow> window;
  cb::SeededRandom random{7};
  std::unique_ptr<TimedRenderer> timed;
  std::unique_ptr<cb::Engine> engine;
  cb::TexturePtr atlas;

  // The hand-written path.
  std::vector<SpriteState> states;
  std::vector<cb::Vertex> vertices;
  GLuint program = 0, vbo = 0, ibo = 0, texture = 0;
  GLint projection = -1;

  bool start(std::string& error) {
    window = bench::GlWindow::open(cb::Size(kWidth, kHeight), error);
    if (!window) return false;
    cb::EngineConfig config;
    timed = std::make_unique<TimedRenderer>(*window->renderer);
    config.backends.renderer = timed.get();
    config.backends.view = window->view.get();
    config.backends.random = &random;
    config.windowSize = cb::Size(kWidth, kHeight);
    engine = std::make_unique<cb::Engine>(config);

    const cb::Image image = atlasImage();
    atlas = engine->textures().addImage(image, "bench_atlas.png");
    states = makeStates();
    cb::Scene* scene = cb::Scene::create();
    for (const SpriteState& st : states) {
      auto frame = std::make_shared<cb::SpriteFrame>();
      frame->name = "bench_" + std::to_string(st.cell) + ".png";
      frame->texture = atlas;
      frame->rect =
          cb::Rect(float(st.cell % kCells * kCell), float(st.cell / kCells * kCell), kCell, kCell);
      frame->originalSize = cb::Size(kCell, kCell);
      cb::Sprite* s = cb::Sprite::createWithSpriteFrame(frame);
      s->setPosition(st.x, st.y);
      s->setScale(kScale);
      s->setOpacity(st.opacity);
      scene->addChild(s);
      s->runAction(cb::RepeatForever::create(cb::RotateBy::create(1.0f, st.spin)));
      s->runAction(cb::RepeatForever::create(
          cb::Sequence::create(cb::MoveBy::create(1.0f, cb::Vec2(st.slide, 0)),
                               cb::MoveBy::create(1.0f, cb::Vec2(-st.slide, 0)))));
      s->runAction(cb::RepeatForever::create(cb::Sequence::create(
          cb::ScaleTo::create(0.5f, kScale * 1.5f), cb::ScaleTo::create(0.5f, kScale))));
    }
    engine->director().runWithScene(scene);
    engine->director().stepFrame(kDt, true);

    // The baseline uploads the same page itself.
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    std::vector<uint8_t> premultiplied(image.pixels.begin(), image.pixels.end());
    for (size_t i = 0; i < premultiplied.size(); i += 4)
      for (int k = 0; k < 3; ++k)
        premultiplied[i + k] = uint8_t((premultiplied[i + k] * premultiplied[i + 3] + 127) / 255);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, kAtlas, kAtlas, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 premultiplied.data());
    program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kFragment));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    projection = glGetUniformLocation(program, "u_projection");
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    std::vector<uint16_t> indices;
    for (int q = 0; q < kSprites; ++q) {
      const uint16_t b = uint16_t(q * 4);
      for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(uint16_t(b + k));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);
    vertices.resize(size_t(kSprites) * 4);
    return true;
  }

  void engineFrame() { engine->director().stepFrame(kDt, true); }

  // The CPU time the last handFrame spent in its GL calls (the same calls the engine's renderer
  // makes for this frame: one upload, one draw call).
  double handGlSeconds = 0;

  void handFrame() {
    const float inv = 1.0f / kAtlas;
    cb::Vertex* v = vertices.data();
    for (SpriteState& s : states) {
      s.t += kDt;
      s.angle += s.spin * kDt;
      const float phase = std::fmod(s.t, 2.0f);
      const float x = s.x + s.slide * (phase < 1.0f ? phase : 2.0f - phase);
      // The scale pulse: up by half in 0.5 s, back in 0.5 s.
      const float pulse = std::fmod(s.t, 1.0f) * 2.0f;
      const float scale = kScale * (1.0f + 0.5f * (pulse < 1.0f ? pulse : 2.0f - pulse));
      const float half = kCell * scale * 0.5f;
      const float rad = -s.angle * 3.14159265f / 180.0f;  // clockwise
      const float c = std::cos(rad) * half, sn = std::sin(rad) * half;
      const float u0 = float(s.cell % kCells * kCell) * inv, u1 = u0 + kCell * inv;
      const float v0 = float(s.cell / kCells * kCell) * inv, v1 = v0 + kCell * inv;
      const cb::Color4B color(255, 255, 255, s.opacity);
      // Corners bottom-left, bottom-right, top-left, top-right of (+-half, +-half), turned.
      v[0] = {x - c + sn, s.y - sn - c, u0, v1, color};
      v[1] = {x + c + sn, s.y + sn - c, u1, v1, color};
      v[2] = {x - c - sn, s.y - sn + c, u0, v0, color};
      v[3] = {x + c - sn, s.y + sn + c, u1, v0, color};
      v += 4;
    }
    const double gl0 = bench::threadCpuSeconds();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    glUniform4f(projection, 2.0f / kWidth, 2.0f / kHeight, -1, -1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(cb::Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    for (GLuint a : {0u, 1u, 2u}) glEnableVertexAttribArray(a);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(cb::Vertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(cb::Vertex),
                          reinterpret_cast<const void*>(uintptr_t(8)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(cb::Vertex),
                          reinterpret_cast<const void*>(uintptr_t(16)));
    glDrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_SHORT, nullptr);
    handGlSeconds = bench::threadCpuSeconds() - gl0;
  }
};

// ------------------------------------------------------------------ the anchor: SDL2's renderer
//
// The same 2,000 sprites drawn by SDL2's own renderer (its GL ES 2 driver, in a hidden window of
// its own in this process): SDL_RenderCopyExF per sprite with its turn, pulse, slide and alpha,
// then SDL_RenderPresent. Against it, the engine's whole frame (step, draw list, renderer) and
// its swap, in turns, each side's thread CPU time a frame with the GPU wait apart (glFinish in
// its own context after each). Goal: the engine costs at most what SDL2's renderer does (it has
// been about three quarters of it): an anchor that the engine as a whole stays on the cheap side
// of what a game would get from the platform library.

struct SdlSide {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* texture = nullptr;
  std::vector<SpriteState> states = makeStates();

  bool open(std::string& error) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengles2");
    SDL_SetHint(SDL_HINT_RENDER_BATCHING, "1");
    window = SDL_CreateWindow("sdl-renderer", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                              kWidth, kHeight, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (window) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!renderer) {
      error = SDL_GetError();
      return false;
    }
    SDL_RenderSetVSync(renderer, 0);
    const cb::Image image = atlasImage();
    texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_STATIC,
                                kAtlas, kAtlas);
    if (!texture) {
      error = SDL_GetError();
      return false;
    }
    SDL_UpdateTexture(texture, nullptr, image.pixels.data(), kAtlas * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return true;
  }
  ~SdlSide() {
    if (texture) SDL_DestroyTexture(texture);
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
  }

  void frame() {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    for (SpriteState& s : states) {
      s.t += kDt;
      s.angle += s.spin * kDt;
      const float phase = std::fmod(s.t, 2.0f);
      const float x = s.x + s.slide * (phase < 1.0f ? phase : 2.0f - phase);
      const float pulse = std::fmod(s.t, 1.0f) * 2.0f;
      const float size = kCell * kScale * (1.0f + 0.5f * (pulse < 1.0f ? pulse : 2.0f - pulse));
      const SDL_Rect src{s.cell % kCells * kCell, s.cell / kCells * kCell, kCell, kCell};
      // SDL's y goes down.
      const SDL_FRect dst{x - size / 2, float(kHeight) - s.y - size / 2, size, size};
      SDL_SetTextureAlphaMod(texture, s.opacity);
      SDL_RenderCopyExF(renderer, texture, &src, &dst, s.angle, nullptr, SDL_FLIP_NONE);
    }
    SDL_RenderPresent(renderer);
  }
};

struct Timing {
  double cpu = 0, gpu = 0;
};

template <class Frame>
void timeFrame(Paths& p, Frame&& frame, Timing& into) {
  const double c0 = bench::threadCpuSeconds();
  frame();
  const double c1 = bench::threadCpuSeconds();
  const double w0 = bench::wallSeconds();
  p.window->finish();
  into.gpu += bench::wallSeconds() - w0;
  into.cpu += c1 - c0;
}

void BM_EngineVsHandWritten(benchmark::State& state) {
  static std::unique_ptr<Paths> paths;
  static std::string error;
  if (!paths) {
    paths = std::make_unique<Paths>();
    if (!paths->start(error)) {
      paths.reset();
      state.SkipWithError(("no GL ES 2 context: " + error).c_str());
      return;
    }
  }
  Paths& p = *paths;
  Timing engine, hand;
  double gl = 0, engineRender = 0, enginePlan = 0;
  int frames = 0;
  std::vector<double> ratios, ownRatios;
  Timing blockEngine, blockHand;
  double blockGl = 0, blockRender = 0, blockPlan = 0;
  cb::BatchPlan plan;
  for (auto _ : state) {
    // Interleaved, so both see the same machine.
    timeFrame(
        p, [&] { p.engineFrame(); }, blockEngine);
    blockRender += p.timed->lastRenderSeconds;
    // The renderer's own work before its GL calls: planning the batches of the frame.
    const double c0 = bench::threadCpuSeconds();
    plan.build(p.engine->director().lastDrawList(), cb::Size(kWidth, kHeight),
               p.window->renderer.get());
    blockPlan += bench::threadCpuSeconds() - c0;
    timeFrame(
        p, [&] { p.handFrame(); }, blockHand);
    blockGl += p.handGlSeconds;
    if (++frames % kPairsPerBlock == 0) {
      // What each spends of its own, without the GL driver: the engine's frame less its
      // renderer's GL work, the hand-written frame less its GL calls.
      const double engineOwn = std::max(blockEngine.cpu - blockRender + blockPlan, 1e-9);
      const double handOwn = std::max(blockHand.cpu - blockGl, 1e-9);
      ratios.push_back(blockEngine.cpu / blockHand.cpu);
      ownRatios.push_back(engineOwn / handOwn);
      engine.cpu += blockEngine.cpu, engine.gpu += blockEngine.gpu;
      hand.cpu += blockHand.cpu, hand.gpu += blockHand.gpu;
      gl += blockGl, engineRender += blockRender, enginePlan += blockPlan;
      blockEngine = blockHand = Timing{};
      blockGl = blockRender = blockPlan = 0;
    }
  }
  frames -= frames % kPairsPerBlock;
  if (frames == 0) return;  // Google Benchmark's first short try: the figure comes later
  const bench::Spread ratio = bench::Spread::of(ratios), own = bench::Spread::of(ownRatios);
  const double engineOwn = engine.cpu - engineRender + enginePlan, handOwn = hand.cpu - gl;
  state.counters["engine_cpu_ms"] = engine.cpu / frames * 1e3;
  state.counters["hand_cpu_ms"] = hand.cpu / frames * 1e3;
  state.counters["engine_gpu_wait_ms"] = engine.gpu / frames * 1e3;
  state.counters["hand_gpu_wait_ms"] = hand.gpu / frames * 1e3;
  state.counters["ratio"] = ratio.median;
  state.counters["own_ratio"] = own.median;
  state.counters["gl_cpu_ms"] = gl / frames * 1e3;
  state.counters["draw_calls"] = p.window->renderer->lastDrawCalls();
  bench::recordFigure({"renderer: engine CPU per frame / hand-written CPU per frame",
                       "2,000 moving sprites of one page, 640 x 360, this thread's CPU time, GPU "
                       "wait apart, " +
                           std::to_string(ratios.size()) + " blocks of " +
                           std::to_string(kPairsPerBlock) + " frames each (" +
                           bench::fixed(engine.cpu / frames * 1e3, 2) + " ms against " +
                           bench::fixed(hand.cpu / frames * 1e3, 2) + " ms, of which " +
                           bench::fixed(gl / frames * 1e3, 2) + " ms in the GL driver)",
                       "at most " + bench::fixed(kGoalRatio, 1), ratio.text(2),
                       ratio.median <= kGoalRatio});
  bench::recordFigure({"renderer: engine's own CPU per frame / hand-written's own",
                       "the same blocks without the GL calls, the caches as the GL driver leaves "
                       "them: the engine's step, visit, draw list and batch plan against the "
                       "loop's update and transform (" +
                           bench::fixed(engineOwn / frames * 1e6, 0) + " us against " +
                           bench::fixed(handOwn / frames * 1e6, 0) + " us)",
                       "at most " + bench::fixed(kGoalOwnRatio, 1), own.text(2),
                       own.median <= kGoalOwnRatio});
}
BENCHMARK(BM_EngineVsHandWritten)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_EngineVsSdlRenderer(benchmark::State& state) {
  static std::unique_ptr<Paths> paths;
  static std::unique_ptr<SdlSide> side;
  static SDL_GLContext engineContext = nullptr;
  static std::string error;
  if (!paths) {
    paths = std::make_unique<Paths>();
    if (!paths->start(error)) {
      state.SkipWithError(("no GL ES 2 context: " + error).c_str());
      return;
    }
    engineContext = SDL_GL_GetCurrentContext();
    side = std::make_unique<SdlSide>();
    if (!side->open(error)) {
      state.SkipWithError(("no SDL2 renderer: " + error).c_str());
      return;
    }
  }
  if (!side || !side->renderer) {
    state.SkipWithError(("no SDL2 renderer: " + error).c_str());
    return;
  }
  Paths& p = *paths;
  SdlSide& sdl = *side;
  std::vector<double> ratios;
  double engineCpu = 0, sdlCpu = 0, blockEngine = 0, blockSdl = 0;
  int frames = 0;
  for (auto _ : state) {
    SDL_GL_MakeCurrent(p.window->view->window(), engineContext);
    double c0 = bench::threadCpuSeconds();
    p.engineFrame();
    p.window->view->swap();
    blockEngine += bench::threadCpuSeconds() - c0;
    glFinish();
    c0 = bench::threadCpuSeconds();
    sdl.frame();
    blockSdl += bench::threadCpuSeconds() - c0;
    glFinish();  // SDL's context is current after its present
    if (++frames % kPairsPerBlock == 0) {
      ratios.push_back(blockEngine / std::max(blockSdl, 1e-9));
      engineCpu += blockEngine, sdlCpu += blockSdl;
      blockEngine = blockSdl = 0;
    }
  }
  SDL_GL_MakeCurrent(p.window->view->window(), engineContext);
  frames -= frames % kPairsPerBlock;
  if (frames == 0) return;  // Google Benchmark's first short try: the figure comes later
  const bench::Spread ratio = bench::Spread::of(ratios);
  state.counters["vs_sdl"] = ratio.median;
  bench::recordFigure({"anchor: engine CPU per frame / SDL2's own renderer's",
                       "the same 2,000 sprites through SDL_RenderCopyExF (its GL ES 2 driver, a "
                       "window of its own) against the engine's whole frame and swap, in turns, "
                       "this thread's CPU time, GPU wait apart (" +
                           bench::fixed(engineCpu / frames * 1e3, 2) + " ms against " +
                           bench::fixed(sdlCpu / frames * 1e3, 2) + " ms)",
                       "at most " + bench::fixed(kGoalVsSdl, 1), ratio.text(2),
                       ratio.median <= kGoalVsSdl});
}
BENCHMARK(BM_EngineVsSdlRenderer)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
