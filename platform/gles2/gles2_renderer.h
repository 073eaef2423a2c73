#pragma once
// The engine's draw list turned into pixels with OpenGL ES 2.0 calls only (so the same code runs
// on phones and, through emscripten, on WebGL). A current GL ES 2 context must exist while the
// renderer is made, used and destroyed.
//
// - One sprite batcher: the frame's BatchPlan (engine/render/batch_plan.h) puts the quads of one
//   texture, blend and opacity into one batch wherever the draw order allows (no overlapping quad
//   in between), and every batch goes out in ONE draw call from one vertex buffer (a shared index
//   buffer of quads). Batches break on a texture, blend or opacity change that the order forces,
//   and on a clip, mask or target change.
// - Opaque quads (an opaque picture at full opacity with the normal blend) are drawn with
//   blending off. The depth buffer is never used (it is cleared only beside the stencil).
// - Premultiplied alpha throughout: textures are premultiplied when uploaded, the straight-alpha
//   vertex colour is premultiplied in the shader, and the normal blend is ONE /
//   ONE_MINUS_SRC_ALPHA. Blend functions written for straight alpha (particle files) get their
//   SRC_ALPHA source factor mapped to ONE, which gives the same picture with premultiplied colours.
// - Texture 0 draws solid colour (a 1x1 white texture): the black fade of transitions, draw-node
//   segments.
// - PushClip/PopClip: scissor rectangles; nested clips intersect.
// - BeginMask/ApplyMask/EndMask: the stencil buffer. The mask pass writes the stencil where the
//   stencil picture's texture alpha is above the threshold (a discard in the mask shader; a
//   threshold of 1 or more writes the whole picture). Nested masks use increasing stencil values;
//   EndMask takes its level out again over the stencil picture's box only.
// - Fill: the window is not cleared when an opaque picture covers it first, and its stencil only
//   in frames with a mask; a big picture with fully transparent parts is drawn as the pieces that
//   show (VisibleTiles, worked out when it is uploaded); invisible quads are left out.
// - Render targets are framebuffer objects (with their own stencil) that keep their content
//   between frames. Inside BeginTarget/EndTarget, coordinates are the target's pixels, y up,
//   origin bottom left; the target's rows are stored top row first like every uploaded picture,
//   so a sprite shows a render texture upright with the usual texture coordinates.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/batch_plan.h"
#include "engine/render/renderer.h"
#include "engine/render/visible_tiles.h"

namespace cb::gles2 {

class Gles2Renderer : public Renderer {
 public:
  Gles2Renderer();
  ~Gles2Renderer() override;
  Gles2Renderer(const Gles2Renderer&) = delete;
  Gles2Renderer& operator=(const Gles2Renderer&) = delete;

  // False when the shaders could not be built (then render() draws nothing); `error` says why.
  bool isReady() const { return ready_; }
  const std::string& error() const { return error_; }

  TextureId createTexture(const Image& image) override;
  TextureId createRenderTarget(int width, int height) override;
  void destroyTexture(TextureId id) override;
  void render(const DrawList& list, Size viewport) override;
  bool readPixels(Image& out) override;
  void finishFrame() override;
  int lastDrawCalls() const override { return drawCalls_; }
  const VisibleTiles* visibleTiles(TextureId id) const override;

  // Big pictures with fully transparent parts are drawn as the pieces that show (on by default;
  // off, every picture is one quad: to compare, pixel for pixel). Counts for pictures made from
  // now on.
  void setTrimPictures(bool trim) { trimPictures_ = trim; }

  // A browser (or a phone) can lose the GL context: the tab went to the background, the GPU was
  // reset. With keepPictures on, every uploaded picture keeps a copy of its pixels, so that
  // restoreContext() can upload it again (it costs the pictures' size once more in memory).
  void setKeepPictures(bool keep) { keepPictures_ = keep; }
  // The context and every GL object in it are gone: nothing is drawn until restoreContext().
  // Textures may still be made and destroyed meanwhile (they are uploaded on the restore).
  void loseContext();
  // A new context is current: the shaders, buffers and every texture are made again (pictures
  // from their copies, render targets empty, pictures without a copy transparent). False when
  // the shaders cannot be built.
  bool restoreContext();
  bool contextLost() const { return lost_; }

  bool readTargetPixels(TextureId target, Image& out) override;
  size_t textureCount() const { return textures_.size(); }

  // The GL blend factors used for a draw-list blend function (premultiplied mapping).
  static BlendFunc mapBlend(BlendFunc b);

 private:
  struct TextureInfo {
    uint32_t glTexture = 0;
    uint32_t framebuffer = 0;  // render targets only
    uint32_t stencilBuffer = 0;
    int width = 0;
    int height = 0;
    bool target = false;
    std::vector<uint8_t> copy;  // the uploaded pixels, with keepPictures on
    VisibleTiles tiles;         // where a big picture is fully transparent
  };
  // Where drawing goes now: the window or a render target, with its clip and mask state.
  struct Pass {
    const TextureInfo* target = nullptr;  // nullptr = the window
    int width = 0;
    int height = 0;
    std::vector<Rect> clips;  // intersected, in pass pixels (y up)
    int maskDepth = 0;
    bool maskWriting = false;
    float maskThreshold = 1.0f;
  };

  bool makeSharedObjects();
  bool buildPrograms();
  void uploadPicture(TextureInfo& info, const uint8_t* pixels);
  void makeTargetObjects(TextureInfo& info);
  uint32_t glTextureFor(TextureId id) const;
  void beginPass(const Pass& pass);
  void applyClip();
  void applyMaskState();
  void setBlend(BlendFunc b);
  void setBlending(bool on);
  void setProgram(uint32_t program);
  void bindTexture(uint32_t glTexture);
  void bindVertexAttributes(uint32_t firstVertex);
  void drawBatch(const Batch& batch);
  void drawQuads(uint32_t firstVertex, uint32_t quadCount);
  void clearMaskLevel(const Rect& box);
  void ensureIndexCapacity(uint32_t quads);

  bool ready_ = false;
  bool lost_ = false;
  bool keepPictures_ = false;
  bool trimPictures_ = true;
  std::string error_;
  uint32_t spriteProgram_ = 0;
  uint32_t maskProgram_ = 0;
  int spriteProjection_ = -1;
  int maskProjection_ = -1;
  int maskThreshold_ = -1;
  uint32_t vertexBuffer_ = 0;
  uint32_t indexBuffer_ = 0;
  uint32_t indexQuads_ = 0;
  uint32_t quadBuffer_ = 0;  // one full-pass quad for clearing a mask level
  uint32_t whiteTexture_ = 0;

  std::unordered_map<TextureId, TextureInfo> textures_;
  TextureId nextId_ = 1;

  std::vector<Pass> passes_;  // back = the current one
  BatchPlan plan_;
  // GL state as last set, to skip repeated calls.
  uint32_t boundProgram_ = 0;
  uint32_t boundTexture_ = 0;
  BlendFunc boundBlend_{0, 0};
  bool blending_ = true;
  int attribBase_ = -1;

  int drawCalls_ = 0;
  Size lastViewport_;
};

}  // namespace cb::gles2
