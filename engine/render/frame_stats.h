#pragma once
// What one frame asks of the GPU, from its draw list: the draw calls it takes (as planned by
// BatchPlan, so the same in every driver), the quads, and how many times over the window is
// filled (overdraw), all of it and the blended part. Overdraw counts what the GPU fills: the
// window's clear (when it is not left out), each quad within its clip, and the box over which
// a mask's stencil level is taken out again; a picture's transparent parts that the renderer
// leaves out (`tiles`) are not counted.

#include <cstddef>

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"

namespace cb {

struct FrameStats {
  int drawCalls = 0;
  size_t quads = 0;     // quads (and triangles), window and render targets
  size_t textures = 0;  // distinct textures drawn from (solid colour counts as one)
  double overdraw = 0;  // pixels filled on the window (clears too) / pixels of the window
  double blended = 0;   // of those, the ones drawn with blending, / pixels of the window
  // Clips, masks and render-target passes: each breaks the batches around it and a mask draws
  // its stencil picture and takes its level out again.
  size_t walls = 0;
  // The goal for drawCalls: one per texture, two for each wall, and three where the draw order
  // makes a texture come back over another.
  int drawCallGoal() const { return static_cast<int>(textures + 2 * walls) + 3; }
};

FrameStats measureFrame(const DrawList& list, Size viewport, const Renderer* tiles = nullptr);

}  // namespace cb
