#pragma once
// How a frame's draw list goes to the GPU in as few draw calls as its order allows.
//
// Between two state changes of the list (clip, mask, render target) every quad is placed in a
// batch of its texture, blend and opacity: the latest such batch, when no quad drawn between
// that batch and this quad overlaps it, else a new batch at the end. So a batch breaks only where
// the picture would change otherwise: where a quad of another texture (or blend, or opacity) lies
// over it. What overlaps is drawn in exactly the order it was listed. Quads are compared by their
// axis-aligned bounds (a turned quad by the box around it).
//
// The plan also gives the vertices in batch order, so each batch is one run of the vertex buffer.
// The GLES2 renderer draws the plan; the frame statistics count it, in any driver.

#include <cstdint>
#include <vector>

#include "engine/render/draw_list.h"

namespace cb {

struct Batch {
  bool triangles = false;  // groups of 3 vertices, else quads of 4
  TextureId texture = 0;
  BlendFunc blend;
  bool opaque = false;  // drawn without blending
  uint32_t first = 0;   // in BatchPlan::vertices()
  uint32_t count = 0;   // vertices
};

class BatchPlan {
 public:
  // The most quads one draw call takes (16-bit indices).
  static constexpr uint32_t kMaxQuadsPerDraw = 65536 / 4;
  // How many batches back a quad may move (keeps the planning linear on any frame).
  static constexpr size_t kLookBack = 32;

  // One step of the frame: a batch to draw, or a command of the list that is not drawing
  // (PushClip, BeginMask, BeginTarget, ...), in order.
  struct Step {
    bool batch = false;
    uint32_t index = 0;  // into batches(), or into the list's commands()
  };

  void build(const DrawList& list);

  const std::vector<Step>& steps() const { return steps_; }
  const std::vector<Batch>& batches() const { return batches_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }
  // The draw calls the plan takes: one per batch (a batch of more than kMaxQuadsPerDraw quads
  // takes more), and one per mask that ends (its stencil level is taken out again).
  int drawCalls() const { return drawCalls_; }

 private:
  struct Unit {
    uint32_t firstVertex;  // in the list
    uint32_t count;
    Rect bounds;
  };
  struct Open {
    Batch key;
    Rect bounds;  // around all its units
    std::vector<uint32_t> units;
  };
  void place(const DrawCommand& c, const Unit& unit);
  void closeSegment(const DrawList& list);

  std::vector<Step> steps_;
  std::vector<Batch> batches_;
  std::vector<Vertex> vertices_;
  std::vector<Unit> units_;
  std::vector<Open> open_;  // the batches of the current segment
  size_t openCount_ = 0;    // open_ entries in use (their unit vectors are reused)
  int drawCalls_ = 0;
};

}  // namespace cb
