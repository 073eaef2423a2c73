#pragma once
// What one frame draws: a flat list of commands that a Renderer turns into pixels. The headless
// backend records it so a test can see what was drawn where.
//
// Coordinates are window pixels, y up, origin bottom left. Vertex colours are straight alpha; the
// renderer premultiplies (textures are premultiplied when uploaded).

#include <cstdint>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/geometry.h"
#include "engine/core/name.h"

namespace cb {

class Node;

using TextureId = uint32_t;  // 0 = no texture (solid colour)

// GL blend factors by their numeric values, as particle files name them.
struct BlendFunc {
  uint32_t src = 1;                                           // GL_ONE
  uint32_t dst = 771;                                         // GL_ONE_MINUS_SRC_ALPHA
  static constexpr BlendFunc normal() { return {1, 771}; }    // premultiplied "over"
  static constexpr BlendFunc additive() { return {770, 1}; }  // SRC_ALPHA, ONE
  constexpr bool operator==(const BlendFunc&) const = default;
};

struct Vertex {
  float x = 0, y = 0;  // window pixels
  float u = 0, v = 0;  // texture coordinates, (0,0) = top left of the texture
  Color4B color;
};

enum class DrawCmd : uint8_t {
  Quads,      // vertices[first .. first+count): groups of 4 (bottom-left, bottom-right,
              //   top-left, top-right), one textured quad each
  Triangles,  // vertices[first .. first+count): groups of 3, solid or textured
  PushClip,   // scissor: intersect the current clip with `rect` (window pixels)
  PopClip,
  BeginMask,    // clipping node: following commands up to ApplyMask write the stencil where
                //   the texture's alpha is above `alphaThreshold`
  ApplyMask,    // following commands draw only where the mask was written
  EndMask,      // drop the innermost mask
  BeginTarget,  // draw into render target `target` (keeping its content) until EndTarget
  EndTarget,
  ClearTarget,  // clear render target `target` to `clearColor`
};

struct DrawCommand {
  DrawCmd type = DrawCmd::Quads;
  TextureId texture = 0;
  BlendFunc blend;
  uint32_t first = 0;
  uint32_t count = 0;
  Rect rect;                 // PushClip
  float alphaThreshold = 0;  // BeginMask
  TextureId target = 0;      // BeginTarget / EndTarget / ClearTarget
  Color4B clearColor{0, 0, 0, 0};
  // Quads whose every pixel comes out fully opaque (an opaque picture, full opacity, the normal
  // blend): the renderer draws them without blending.
  bool opaque = false;
  // For the recording backend and debugging: what made this command. `label` is the picture's
  // name (sprite frame or file name, label text), shared with what drew it (no copy of its
  // text); `node` the node that drew it (valid only while the frame is being built).
  Name label;
  const Node* node = nullptr;
};

// The axis-aligned box around `count` vertices (count > 0).
Rect vertexBounds(const Vertex* v, uint32_t count);

class DrawList {
 public:
  void clear();
  // Appends one textured quad; merges into the previous Quads command when texture, blend and
  // label grouping allow (the renderer batches by texture and blend anyway). `opaquePicture`:
  // the picture the quad shows has no pixel below full alpha; the quad is opaque when it is
  // also drawn at full opacity with the normal blend.
  void addQuad(TextureId texture, BlendFunc blend, const Vertex (&v)[4], const Name& label,
               const Node* node, bool opaquePicture = false);
  void addTriangles(TextureId texture, BlendFunc blend, const Vertex* v, uint32_t count,
                    const Name& label, const Node* node);
  void pushClip(const Rect& rect);
  void popClip();
  void beginMask(float alphaThreshold);
  void applyMask();
  void endMask();
  void beginTarget(TextureId target);
  void endTarget(TextureId target);
  void clearTarget(TextureId target, Color4B color);

  const std::vector<DrawCommand>& commands() const { return commands_; }
  const std::vector<Vertex>& vertices() const { return vertices_; }

 private:
  void append(DrawCmd type, TextureId texture, BlendFunc blend, const Vertex* v, uint32_t count,
              const Name& label, const Node* node, bool opaque);
  // Appends a command that carries no vertices (clips, masks, targets).
  DrawCommand& addMarker(DrawCmd type);
  std::vector<DrawCommand> commands_;
  std::vector<Vertex> vertices_;
};

}  // namespace cb
