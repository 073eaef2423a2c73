#include "platform/headless/recording_renderer.h"

#include <algorithm>

namespace cb::headless {

TextureId RecordingRenderer::createTexture(const Image& image) {
  // Ids count up from 1 without reuse, so 0 stays free to mean the window in RecordedQuad::target.
  TextureId id = nextId_++;
  textures_[id] = {image.width, image.height, false};
  return id;
}

TextureId RecordingRenderer::createRenderTarget(int width, int height) {
  TextureId id = nextId_++;
  textures_[id] = {width, height, true};
  return id;
}

void RecordingRenderer::destroyTexture(TextureId id) {
  auto it = textures_.find(id);
  if (it == textures_.end()) return;
  // A render target's stamps go with it, so a long run's record stays as big as what is alive.
  if (it->second.target)
    std::erase_if(stamps_, [id](const RecordedQuad& q) { return q.target == id; });
  textures_.erase(it);
}

Size RecordingRenderer::textureSize(TextureId id) const {
  auto it = textures_.find(id);
  if (it == textures_.end()) return Size();
  return Size(static_cast<float>(it->second.width), static_cast<float>(it->second.height));
}

bool RecordingRenderer::readTargetPixels(TextureId target, Image& out) {
  auto it = textures_.find(target);
  if (!blankTargets_ || it == textures_.end() || !it->second.target) return false;
  out.width = it->second.width;
  out.height = it->second.height;
  out.pixels.assign(out.expectedBytes(), 0);
  out.premultiplied = true;
  return true;
}

bool RecordingRenderer::isRenderTarget(TextureId id) const {
  auto it = textures_.find(id);
  return it != textures_.end() && it->second.target;
}

std::vector<RecordedQuad> RecordingRenderer::quadsOf(const std::vector<DrawCommand>& commands,
                                                     const std::vector<Vertex>& vertices) {
  std::vector<RecordedQuad> out;
  std::vector<TextureId> targets;  // BeginTarget nesting
  auto bounds = [&](uint32_t first, uint32_t count) {
    return vertexBounds(vertices.data() + first, count);
  };
  for (const DrawCommand& c : commands) {
    switch (c.type) {
      case DrawCmd::BeginTarget:
        targets.push_back(c.target);
        break;
      case DrawCmd::EndTarget:
        // Drawing goes back to the enclosing target, or to the window; an EndTarget with nothing
        // open is ignored.
        if (!targets.empty()) targets.pop_back();
        break;
      case DrawCmd::Quads:
      case DrawCmd::Triangles: {
        if (c.first + c.count > vertices.size() || c.count == 0) break;
        // Quads give one record per four vertices, triangles one record for the whole command.
        // Quads with first 8 and count 12 start at 8, 12 and 16; a remainder of under four
        // vertices is left out.
        const uint32_t group = c.type == DrawCmd::Quads ? 4 : c.count;
        for (uint32_t q = c.first; q + group <= c.first + c.count; q += group) {
          RecordedQuad r;
          r.label = c.label.str();
          r.rect = bounds(q, group);
          // The group's first vertex gives the colour of the whole record.
          r.color = vertices[q].color;
          r.texture = c.texture;
          r.node = c.node;
          r.target = targets.empty() ? 0 : targets.back();
          out.push_back(std::move(r));
        }
        break;
      }
      default:
        break;
    }
  }
  return out;
}

std::vector<RecordedQuad> RecordingRenderer::lastQuads() const {
  return quadsOf(commands_, vertices_);
}

void RecordingRenderer::render(const DrawList& list, Size viewport) {
  commands_ = list.commands();
  vertices_ = list.vertices();
  viewport_ = viewport;
  ++frames_;
  bool anyTarget = std::any_of(commands_.begin(), commands_.end(),
                               [](const DrawCommand& c) { return c.type == DrawCmd::BeginTarget; });
  if (!anyTarget) return;
  for (RecordedQuad& q : quadsOf(commands_, vertices_)) {
    if (q.target != 0) stamps_.push_back(std::move(q));
  }
}

}  // namespace cb::headless
