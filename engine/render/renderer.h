#pragma once
// The engine's only way to the GPU. platform/gles2 implements it for real; platform/headless
// records what it is given.

#include <cstdint>
#include <vector>

#include "engine/core/geometry.h"
#include "engine/render/draw_list.h"
#include "engine/render/image.h"

namespace cb {

class VisibleTiles;

class Renderer {
 public:
  virtual ~Renderer() = default;

  // Uploads a picture; pixels may be empty (size only) on a recording backend.
  virtual TextureId createTexture(const Image& image) = 0;
  // A texture that can be drawn into (render texture); starts fully transparent.
  virtual TextureId createRenderTarget(int width, int height) = 0;
  virtual void destroyTexture(TextureId id) = 0;

  // Draws one frame into the window (viewport = window size in pixels), after clearing it to
  // black. Commands are in order; BeginTarget/EndTarget passes come first in a frame.
  virtual void render(const DrawList& list, Size viewport) = 0;

  // Waits until the last frame is finished. A driver whose window never shows its frames (a
  // hidden offscreen one, taking screenshots) calls it after each, so frames cannot queue up in
  // the GPU driver without bound.
  virtual void finishFrame() {}

  // Reads back the last rendered frame, RGBA8 rows from the top; false when the backend cannot.
  virtual bool readPixels(Image& out) { return false; }
  // Reads back what was drawn into a render target so far (premultiplied RGBA8, rows from the
  // top); false when the backend keeps no pixels or there is no such target.
  virtual bool readTargetPixels(TextureId target, Image& out) { return false; }
  // Where a picture it holds is fully transparent, when it knows (a big picture with empty
  // parts); nullptr when every part of it may show or it does not know.
  virtual const VisibleTiles* visibleTiles(TextureId id) const { return nullptr; }
  // Draw calls issued for the last frame (0 on recording backends).
  virtual int lastDrawCalls() const { return 0; }
};

}  // namespace cb
