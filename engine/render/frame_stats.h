#pragma once
// What one frame asks of the GPU, from its draw list: the draw calls it takes (as planned by
// BatchPlan, so the same in every driver), the quads, and how many times over the window is
// filled (overdraw), all of it and the blended part.

#include <cstddef>

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"

namespace cb {

struct FrameStats {
  int drawCalls = 0;
  size_t quads = 0;     // quads (and triangles), window and render targets
  size_t textures = 0;  // distinct textures drawn from (solid colour counts as one)
  double overdraw = 0;  // pixels filled on the window / pixels of the window
  double blended = 0;   // of those, the ones drawn with blending, / pixels of the window
};

FrameStats measureFrame(const DrawList& list, Size viewport);

}  // namespace cb
