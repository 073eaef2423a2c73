#include "engine/ui/picture_boxes.h"

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/runtime/trace.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"

namespace cb {

namespace {

// The part of `r` inside `clip`, or nullopt when nothing of it is.
std::optional<Rect> clipped(const Rect& r, const Rect& clip) {
  const float x0 = std::max(r.getMinX(), clip.getMinX());
  const float y0 = std::max(r.getMinY(), clip.getMinY());
  const float x1 = std::min(r.getMaxX(), clip.getMaxX());
  const float y1 = std::min(r.getMaxY(), clip.getMaxY());
  if (x1 < x0 || y1 < y0) return std::nullopt;
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

// The box around the vertices that are seen (alpha above 0), or nullopt when none is.
std::optional<Rect> seenBounds(const Vertex* v, uint32_t count) {
  std::optional<Rect> box;
  for (uint32_t i = 0; i < count; ++i) {
    if (v[i].color.a == 0) continue;
    const Rect point(v[i].x, v[i].y, 0, 0);
    box = box ? box->unionWith(point) : point;
  }
  return box;
}

std::string sceneOf(const Node* node) {
  const Scene* scene = node->getScene();
  return scene ? scene->sceneName() : std::string();
}

// The picture a touch target shows, by name.
std::string shownPicture(const Node* node) {
  if (const auto* button = dynamic_cast<const Button*>(node)) return button->shownPicture();
  if (const auto* sprite = dynamic_cast<const Sprite*>(node)) return sprite->getPictureName();
  return std::string();
}

// Adds the touch targets under `node` that the frame did not draw (`drawn`) but a touch can
// reach: visible with every parent, a button with its touch on, the box cut by the scroll views
// they lie in.
void addQuietTargets(const Node* node, const std::optional<Rect>& view, const Rect& windowRect,
                     const std::set<const Node*>& drawn, std::vector<PictureBox>& boxes) {
  if (!node->isVisible()) return;
  const auto* button = dynamic_cast<const Button*>(node);
  const bool switchedOff = button && (!button->isTouchEnabled() || !button->isEnabled());
  if (node->isTouchTarget() && drawn.count(node) == 0 && !switchedOff) {
    const Rect box = node->getWorldBoundingBox();
    const std::optional<Rect> kept = view ? clipped(box, *view) : box;
    if (kept && kept->intersectsRect(windowRect))
      boxes.push_back({sceneOf(node), shownPicture(node), true, *kept, node});
  }
  std::optional<Rect> inner = view;
  if (const auto* scroll = dynamic_cast<const ScrollView*>(node)) {
    const Rect own = scroll->getViewRectInWorld();
    inner = view ? clipped(own, *view) : own;
    if (!inner) return;
  }
  for (const Node* child : node->getChildren())
    addQuietTargets(child, inner, windowRect, drawn, boxes);
}

// Whether `node` is `group` or lies under it.
bool insideOf(const Node* node, const Node* group) {
  for (const Node* n = node; n; n = n->getParent())
    if (n == group) return true;
  return false;
}

}  // namespace

std::vector<PictureBox> pictureBoxes(const DrawList& list, const Node* scene, Size window) {
  const Rect windowRect(0, 0, window.width, window.height);
  // The clips of the views open now; the first lets everything through.
  constexpr float kEverywhere = 1e12f;
  std::vector<Rect> clips{Rect(-kEverywhere, -kEverywhere, 2 * kEverywhere, 2 * kEverywhere)};
  std::vector<bool> stencilPhase;  // per open mask: still writing its stencil
  int targets = 0;                 // open render-target passes

  std::vector<PictureBox> boxes;  // y up until the end
  struct Cover {
    const Node* node;
    size_t drawnAfter;  // the boxes before this one were drawn under it
  };
  std::vector<Cover> covers;
  std::map<std::pair<const Node*, std::string>, size_t> seen;
  const std::vector<Vertex>& vertices = list.vertices();
  for (const DrawCommand& c : list.commands()) {
    switch (c.type) {
      case DrawCmd::PushClip:
        clips.push_back(clipped(c.rect, clips.back()).value_or(Rect(0, 0, -1, -1)));
        continue;
      case DrawCmd::PopClip:
        if (clips.size() > 1) clips.pop_back();
        continue;
      case DrawCmd::BeginMask:
        stencilPhase.push_back(true);
        continue;
      case DrawCmd::ApplyMask:
        if (!stencilPhase.empty()) stencilPhase.back() = false;
        continue;
      case DrawCmd::EndMask:
        if (!stencilPhase.empty()) stencilPhase.pop_back();
        continue;
      case DrawCmd::BeginTarget:
        ++targets;
        continue;
      case DrawCmd::EndTarget:
        targets = std::max(0, targets - 1);
        continue;
      case DrawCmd::ClearTarget:
        continue;
      case DrawCmd::Quads:
      case DrawCmd::Triangles:
        break;
    }
    // Only what reaches the window: not a stamp into a render texture, not a stencil, not the
    // fade (no node), not an unnamed drawing (lines of a draw node).
    if (targets > 0 || !c.node || c.label.empty() || c.count == 0) continue;
    if (std::find(stencilPhase.begin(), stencilPhase.end(), true) != stencilPhase.end()) continue;

    if (c.node->isTouchCover()) covers.push_back({c.node, boxes.size()});
    const bool touch = c.node->isTouchTarget();
    std::optional<Rect> box = touch ? std::optional<Rect>(c.node->getWorldBoundingBox())
                                    : seenBounds(&vertices[c.first], c.count);
    if (!box) continue;
    // Cut by the views it is drawn in (a scroll view), never by the window itself.
    const std::optional<Rect> kept = clipped(*box, clips.back());
    if (!kept || !kept->intersectsRect(windowRect)) continue;

    const auto key = std::make_pair(c.node, c.label.str());
    if (auto it = seen.find(key); it != seen.end()) {
      boxes[it->second].rect = touch ? *kept : boxes[it->second].rect.unionWith(*kept);
      continue;
    }
    seen.emplace(key, boxes.size());
    boxes.push_back({sceneOf(c.node), c.label.str(), touch, *kept, c.node});
  }
  const size_t drawnCount = boxes.size();
  if (scene) {
    std::set<const Node*> drawn;
    for (const PictureBox& b : boxes) drawn.insert(b.node);
    addQuietTargets(scene, std::nullopt, windowRect, drawn, boxes);
  }
  // What a cover lies over takes no touch: the boxes drawn before it, and the quiet targets
  // outside its parent (whose later children are drawn over it).
  for (const Cover& cover : covers) {
    const Rect over = cover.node->getWorldBoundingBox();
    const Node* group = cover.node->getParent();
    for (size_t i = 0; i < boxes.size(); ++i) {
      PictureBox& b = boxes[i];
      if (!b.touch || !b.rect.intersectsRect(over)) continue;
      const bool under = i < drawnCount ? i < cover.drawnAfter : !insideOf(b.node, group);
      if (under) b.touch = false;
    }
  }
  for (PictureBox& b : boxes) b.rect.origin.y = window.height - b.rect.getMaxY();
  return boxes;
}

std::string pictureBoxLine(double t, const PictureBox& box) {
  return format(
      "{\"t\":%.3f,\"scene\":%s,\"frame\":%s,\"touch\":%s,\"x\":%.1f,\"y\":%.1f,"
      "\"w\":%.1f,\"h\":%.1f}\n",
      t, TraceWriter::quote(box.scene).c_str(), TraceWriter::quote(box.frame).c_str(),
      box.touch ? "true" : "false", box.rect.origin.x, box.rect.origin.y, box.rect.size.width,
      box.rect.size.height);
}

}  // namespace cb
