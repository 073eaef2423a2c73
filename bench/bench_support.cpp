#include "bench/bench_support.h"

#include <GLES2/gl2.h>
#include <SDL.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "engine/runtime/view.h"
#include "platform/gles2/gles2_renderer.h"
#include "platform/sdl/sdl_view.h"

namespace bench {

namespace {

std::vector<Figure>& figures() {
  static std::vector<Figure> all;
  return all;
}

}  // namespace

void recordFigure(const Figure& figure) {
  for (Figure& f : figures()) {
    // Google Benchmark can call a function several times while settling the iteration count, so a
    // later figure overwrites its row.
    if (f.what == figure.what) {
      f = figure;
      return;
    }
  }
  figures().push_back(figure);
}

std::string figureTable(bool& allMet) {
  allMet = true;
  std::string out = "| what | how measured | goal | today | met |\n|---|---|---|---|---|\n";
  for (const Figure& f : figures()) {
    out += "| " + f.what + " | " + f.how + " | " + f.goal + " | " + f.today + " | " +
           (f.met ? "yes" : "**NO**") + " |\n";
    // One missed goal keeps this false; an empty table counts as met.
    allMet = allMet && f.met;
  }
  return out;
}

std::string fixed(double value, int decimals) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
  return buf;
}

Spread Spread::of(std::vector<double> values) {
  Spread s;
  if (values.empty()) return s;
  std::sort(values.begin(), values.end());
  s.min = values.front();
  s.max = values.back();
  const size_t n = values.size();
  s.median = n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  return s;
}

std::string Spread::text(int decimals, const std::string& unit) const {
  return fixed(median, decimals) + unit + " (" + fixed(min, decimals) + " to " +
         fixed(max, decimals) + ")";
}

double threadCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

double wallSeconds() {
  // The clock's epoch is arbitrary, so only differences between two readings mean anything.
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

GlWindow::~GlWindow() {
  renderer.reset();
  view.reset();
}

std::unique_ptr<GlWindow> GlWindow::open(cb::Size size, std::string& error) {
  if (!std::getenv("SDL_VIDEODRIVER") && !std::getenv("DISPLAY") &&
      !std::getenv("WAYLAND_DISPLAY")) {
    // Set before the view is created, as SDL reads the hint when video starts.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  }
  auto w = std::make_unique<GlWindow>();
  cb::sdl::WindowOptions options;
  options.size = size;
  options.hidden = true;
  w->view = cb::sdl::SdlView::create(options, cb::GLContextAttrs{}, error);
  if (!w->view) return nullptr;
  // Without this, waiting for vsync could leak into the timings.
  SDL_GL_SetSwapInterval(0);
  w->renderer = std::make_unique<cb::gles2::Gles2Renderer>();
  if (!w->renderer->isReady()) {
    error = w->renderer->error();
    return nullptr;
  }
  return w;
}

void GlWindow::finish() {
  glFinish();
}

std::string packFolder() {
  // A variable set to nothing counts as unset.
  if (const char* env = std::getenv("CB_ASSETS"); env && *env) return env;
  return CB_ASSETS;
}

std::string gameBinary() {
  return CB_GAME_BINARY;
}

std::string bareBinary() {
  return CB_BARE_BINARY;
}

}  // namespace bench
