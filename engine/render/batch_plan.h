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
// Where that order is the list's own (most frames: nothing moved, nothing trimmed) they are the
// list's vertices themselves; otherwise each is copied once, in batch order.
// The GLES2 renderer draws the plan; the frame statistics count it, in any driver.
//
// What is left out because it changes no pixel: a quad at opacity 0 whose blend adds nothing
// (a transparent holder, a fade at its end), and the clear of the window when the frame starts
// with an opaque picture over all of it. A big picture with fully transparent parts (one the
// renderer gives VisibleTiles for) goes in as the pieces of it that show. A mask's stencil level
// is taken out again over the box of its stencil picture only.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/visible_tiles.h"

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
    Rect box;  // EndMask: around what its stencil picture drew (empty: it drew nothing)
  };

  // `viewport` (the window's size) lets the plan see a picture over the whole window; `tiles`
  // (the renderer drawing the plan) says which pictures have transparent parts to leave out.
  void build(const DrawList& list, Size viewport = Size(), const Renderer* tiles = nullptr);

  const std::vector<Step>& steps() const { return steps_; }
  const std::vector<Batch>& batches() const { return batches_; }
  // Valid while the plan and the list it was built from are unchanged.
  std::span<const Vertex> vertices() const { return out_; }
  // The draw calls the plan takes: one per batch (a batch of more than kMaxQuadsPerDraw quads
  // takes more), and one per mask that ends (its stencil level is taken out again).
  int drawCalls() const { return drawCalls_; }
  // False when the first thing drawn on the window is an opaque picture over all of it.
  bool clearsWindow() const { return clearsWindow_; }
  // True when the window pass uses the stencil (a mask): it must start cleared.
  bool usesWindowStencil() const { return usesWindowStencil_; }

 private:
  struct Unit {
    uint32_t firstVertex;  // in the list
    uint32_t count;
    Rect bounds;
    const VisibleTiles* tiles;  // its picture's, to draw only the pieces that show
  };
  struct Open {
    Batch key;
    Rect bounds;  // around all its units
    std::vector<uint32_t> units;
  };
  void place(const DrawCommand& c, const Unit& unit);
  void closeSegment();
  void layOutVertices(const DrawList& list);
  void noteWindowCover(const DrawCommand& c, const Vertex* q, Size viewport, bool clipped);

  std::vector<Step> steps_;
  std::vector<Batch> batches_;
  std::vector<Vertex> vertices_;  // the copy, where one is needed
  std::vector<Vertex> pieces_;    // one trimmed quad's
  std::span<const Vertex> out_;
  std::vector<Unit> units_;
  std::vector<uint32_t> order_;           // units in drawing order
  std::vector<uint32_t> batchUnitsEnd_;   // per batch: where its units end in order_
  std::vector<Open> open_;  // the batches of the current segment
  size_t openCount_ = 0;    // open_ entries in use (their unit vectors are reused)
  int drawCalls_ = 0;
  bool clearsWindow_ = true;
  bool usesWindowStencil_ = false;
  bool drewOnWindow_ = false;
  struct MaskBox {
    Rect box;
    bool any = false;
  };
  std::vector<MaskBox> maskBoxes_;  // per open mask: around what its stencil picture drew
};

}  // namespace cb
