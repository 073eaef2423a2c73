#pragma once
// A Renderer that draws nothing and remembers what it was given: the last frame's commands and
// vertices, the size of every texture, and every quad ever drawn into a render target (stamps).

#include <map>
#include <string>
#include <vector>

#include "engine/render/renderer.h"

namespace cb::headless {

// One quad as it was drawn: its bounds in window (or render-target) pixels.
struct RecordedQuad {
  std::string label;
  Rect rect;
  Color4B color;
  TextureId texture = 0;
  const Node* node = nullptr;  // valid while that node lives
  TextureId target = 0;        // the render target it went into; 0 = the window
};

class RecordingRenderer : public Renderer {
 public:
  TextureId createTexture(const Image& image) override;
  TextureId createRenderTarget(int width, int height) override;
  void destroyTexture(TextureId id) override;
  void render(const DrawList& list, Size viewport) override;
  // With blank targets on, a render target reads back as a transparent picture of its size (a
  // test of what is done with the pixels); off (a headless run), it keeps none.
  bool readTargetPixels(TextureId target, Image& out) override;
  void setBlankTargets(bool blank) { blankTargets_ = blank; }

  // The last frame.
  const std::vector<DrawCommand>& lastCommands() const { return commands_; }
  const std::vector<Vertex>& lastVertices() const { return vertices_; }
  Size lastViewport() const { return viewport_; }
  // Every quad (and triangle group, as its bounds) of the last frame, in drawing order.
  std::vector<RecordedQuad> lastQuads() const;
  size_t framesRendered() const { return frames_; }

  // Quads drawn into render targets, over all frames so far, for the targets still alive.
  const std::vector<RecordedQuad>& stamps() const { return stamps_; }
  void clearStamps() { stamps_ = {}; }

  // Textures alive now, with their sizes.
  bool hasTexture(TextureId id) const { return textures_.count(id) > 0; }
  Size textureSize(TextureId id) const;
  bool isRenderTarget(TextureId id) const;
  size_t textureCount() const { return textures_.size(); }
  size_t texturesCreated() const { return nextId_ - 1; }

 private:
  struct TextureInfo {
    int width = 0, height = 0;
    bool target = false;
  };
  static std::vector<RecordedQuad> quadsOf(const std::vector<DrawCommand>& commands,
                                           const std::vector<Vertex>& vertices);

  std::map<TextureId, TextureInfo> textures_;
  bool blankTargets_ = false;
  TextureId nextId_ = 1;
  std::vector<DrawCommand> commands_;
  std::vector<Vertex> vertices_;
  Size viewport_;
  size_t frames_ = 0;
  std::vector<RecordedQuad> stamps_;
};

}  // namespace cb::headless
