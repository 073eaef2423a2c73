// A busy frame: 300 sprites from one atlas page at 1920 x 1080, drawn through the engine (scene
// visit -> draw list -> GL ES 2 renderer) against the same quads written straight into one
// vertex buffer and drawn with one call. glFinish ends every timed frame, so the GPU's (here
// Mesa's) work is in the figures. Runs offscreen when there is no display.
//
// BM_EngineVsOneDrawCall reports, from one run with both paths interleaved:
//   engine_ms   a frame through the engine (step + draw list + renderer)
//   renderer_ms the same draw list through the renderer only
//   raw_ms      the quads in one buffer, one draw call
//   ratio       engine_ms / raw_ms (goal: under 1.2)
//   draw_calls  draw calls of the engine's frame (goal: 1 per atlas page and blend mode)

#include <benchmark/benchmark.h>

#include <GLES2/gl2.h>
#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/sdl/sdl_view.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kSprites = 300;
constexpr int kAtlas = 1024, kCell = 128;

const char* const kRawVertex = R"(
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
const char* const kRawFragment = R"(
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

// One atlas page of 8 x 8 cells, each a coloured disc on transparency.
cb::Image atlasImage() {
  cb::Image image;
  image.width = image.height = kAtlas;
  image.pixels.resize(size_t(kAtlas) * kAtlas * 4);
  for (int y = 0; y < kAtlas; ++y) {
    for (int x = 0; x < kAtlas; ++x) {
      int cx = x % kCell - kCell / 2, cy = y % kCell - kCell / 2;
      int cell = (y / kCell) * 8 + x / kCell;
      uint8_t* p = &image.pixels[(size_t(y) * kAtlas + size_t(x)) * 4];
      bool inside = cx * cx + cy * cy < (kCell / 2 - 2) * (kCell / 2 - 2);
      p[0] = uint8_t(cell * 4), p[1] = uint8_t(255 - cell * 3), p[2] = uint8_t(128 + cell);
      p[3] = inside ? 255 : 0;
    }
  }
  return image;
}

struct World {
  std::unique_ptr<cb::sdl::SdlView> view;
  std::unique_ptr<cb::gles2::Gles2Renderer> renderer;
  cb::SeededRandom random{2024};
  std::unique_ptr<cb::Engine> engine;
  cb::TexturePtr atlas;
  // The raw path.
  GLuint program = 0, vbo = 0, ibo = 0, atlasGl = 0;
  std::vector<cb::Vertex> vertices;
  std::string error;

  bool start() {
    if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
        !std::getenv("WAYLAND_DISPLAY")) {
      SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    }
    cb::sdl::WindowOptions options;
    options.size = cb::Size(kWidth, kHeight);
    options.hidden = true;
    view = cb::sdl::SdlView::create(options, cb::GLContextAttrs{}, error);
    if (!view) return false;
    SDL_GL_SetSwapInterval(0);
    renderer = std::make_unique<cb::gles2::Gles2Renderer>();
    if (!renderer->isReady()) {
      error = renderer->error();
      return false;
    }
    cb::EngineConfig config;
    config.backends.renderer = renderer.get();
    config.backends.view = view.get();
    config.backends.random = &random;
    config.windowSize = cb::Size(kWidth, kHeight);
    engine = std::make_unique<cb::Engine>(config);

    atlas = engine->textures().addImage(atlasImage(), "bench_atlas.png");
    cb::Scene* scene = cb::Scene::create();
    for (int i = 0; i < kSprites; ++i) {
      auto frame = std::make_shared<cb::SpriteFrame>();
      int cell = i % 64;
      frame->name = "bench_" + std::to_string(cell) + ".png";
      frame->texture = atlas;
      frame->rect = cb::Rect(float(cell % 8 * kCell), float(cell / 8 * kCell), kCell, kCell);
      frame->originalSize = cb::Size(kCell, kCell);
      cb::Sprite* s = cb::Sprite::createWithSpriteFrame(frame);
      s->setPosition(random.zeroToOne() * kWidth, random.zeroToOne() * kHeight);
      s->setRotation(random.zeroToOne() * 360);
      s->setScale(0.5f + random.zeroToOne());
      s->setOpacity(uint8_t(128 + random.next() % 128));
      scene->addChild(s, int(random.next() % 5));
    }
    engine->director().runWithScene(scene);
    engine->director().stepFrame(1.0f / 60.0f, true);
    vertices = engine->director().lastDrawList().vertices();
    // The renderer's upload of the atlas is what it bound last: the raw path samples it too.
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    atlasGl = GLuint(bound);

    program = glCreateProgram();
    glAttachShader(program, compile(GL_VERTEX_SHADER, kRawVertex));
    glAttachShader(program, compile(GL_FRAGMENT_SHADER, kRawFragment));
    glBindAttribLocation(program, 0, "a_position");
    glBindAttribLocation(program, 1, "a_texCoord");
    glBindAttribLocation(program, 2, "a_color");
    glLinkProgram(program);
    glGenBuffers(1, &vbo);
    glGenBuffers(1, &ibo);
    std::vector<uint16_t> indices;
    for (int q = 0; q < kSprites; ++q) {
      uint16_t b = uint16_t(q * 4);
      for (int k : {0, 1, 2, 2, 1, 3}) indices.push_back(uint16_t(b + k));
    }
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(indices.size() * 2), indices.data(),
                 GL_STATIC_DRAW);
    return true;
  }

  double engineFrame() {
    auto t0 = std::chrono::steady_clock::now();
    engine->director().stepFrame(1.0f / 60.0f, true);
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

  double rendererFrame() {
    auto t0 = std::chrono::steady_clock::now();
    renderer->render(engine->director().lastDrawList(), cb::Size(kWidth, kHeight));
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }

  // The same quads, already in one array: one upload, one draw call.
  double rawFrame() {
    auto t0 = std::chrono::steady_clock::now();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_STENCIL_TEST);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program);
    glUniform4f(glGetUniformLocation(program, "u_projection"), 2.0f / kWidth, 2.0f / kHeight, -1,
                -1);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, atlasGl);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vertices.size() * sizeof(cb::Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(cb::Vertex), nullptr);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(cb::Vertex),
                          reinterpret_cast<const void*>(uintptr_t(8)));
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(cb::Vertex),
                          reinterpret_cast<const void*>(uintptr_t(16)));
    glDrawElements(GL_TRIANGLES, kSprites * 6, GL_UNSIGNED_SHORT, nullptr);
    glFinish();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
  }
};

World* world() {
  static std::unique_ptr<World> w;
  static bool tried = false;
  if (!tried) {
    tried = true;
    w = std::make_unique<World>();
    if (!w->start()) {
      std::fprintf(stderr, "render_bench: no GL ES 2 context: %s\n", w->error.c_str());
      w.reset();
    }
  }
  return w.get();
}

void BM_EngineVsOneDrawCall(benchmark::State& state) {
  World* w = world();
  if (!w) {
    state.SkipWithError("no GL ES 2 context");
    return;
  }
  double engine = 0, rendererOnly = 0, raw = 0;
  int frames = 0;
  for (auto _ : state) {
    engine += w->engineFrame();
    rendererOnly += w->rendererFrame();
    raw += w->rawFrame();
    ++frames;
  }
  w->engineFrame();
  state.counters["engine_ms"] = engine / frames;
  state.counters["renderer_ms"] = rendererOnly / frames;
  state.counters["raw_ms"] = raw / frames;
  state.counters["ratio"] = engine / raw;
  state.counters["renderer_ratio"] = rendererOnly / raw;
  state.counters["draw_calls"] = w->renderer->lastDrawCalls();
}
BENCHMARK(BM_EngineVsOneDrawCall)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
