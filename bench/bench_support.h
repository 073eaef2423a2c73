#pragma once
// What the benchmarks share: the figures they hold against their goals (printed as one table at
// the end of the run; a missed goal fails the run), a hidden GL ES 2 window, and the clocks.

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace cb::gles2 {
class Gles2Renderer;
}
namespace cb::sdl {
class SdlView;
}

namespace bench {

// One line of the closing table: what is measured, how, the goal, today's value, and whether the
// goal is met.
struct Figure {
  std::string what;
  std::string how;
  std::string goal;
  std::string today;
  bool met = true;
};
// Adds (or replaces, by `what`) a line of the table.
void recordFigure(const Figure& figure);
// The table in Markdown, and whether every goal is met.
std::string figureTable(bool& allMet);

// "12.3" with `decimals` decimals.
std::string fixed(double value, int decimals = 1);

// The smallest, the middle and the largest of several runs' values: goals are held against the
// median, and the table shows all three so a reader sees how far the runs spread.
struct Spread {
  double min = -1, median = -1, max = -1;
  static Spread of(std::vector<double> values);
  bool empty() const { return median < 0 && min < 0; }
  // "12.3 (11.0 to 14.1)": the median, then the smallest and the largest.
  std::string text(int decimals = 1, const std::string& unit = "") const;
};

// Seconds of CPU this thread used: the engine's and the renderer's own work, without the GL
// driver's worker threads (Mesa's rasterizer) or waiting for them.
double threadCpuSeconds();
double wallSeconds();

// A hidden window with a current GL ES 2 context (offscreen when there is no display) and the
// GL ES 2 renderer; nullptr with `error` when none can be made.
struct GlWindow {
  std::unique_ptr<cb::sdl::SdlView> view;
  std::unique_ptr<cb::gles2::Gles2Renderer> renderer;
  ~GlWindow();
  static std::unique_ptr<GlWindow> open(cb::Size size, std::string& error);
  void finish();  // glFinish
};

// The content pack the build made, the game binary next to it, and the bare SDL2 + GL ES 2
// program (bare_gles2.cpp).
std::string packFolder();
std::string gameBinary();
std::string bareBinary();

}  // namespace bench
