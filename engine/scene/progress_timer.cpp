#include "engine/scene/progress_timer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/scene/node_world.h"
#include "engine/scene/picture.h"
#include "engine/scene/sprite.h"

namespace cb {

namespace {

// The point (s, t) of the quad, 0..1 across and up, with its texture coordinates.
Vertex lerpQuad(const Vertex (&q)[4], float s, float t, Color4B color) {
  const float w0 = (1 - s) * (1 - t), w1 = s * (1 - t), w2 = (1 - s) * t, w3 = s * t;
  Vertex v;
  v.x = w0 * q[0].x + w1 * q[1].x + w2 * q[2].x + w3 * q[3].x;
  v.y = w0 * q[0].y + w1 * q[1].y + w2 * q[2].y + w3 * q[3].y;
  v.u = w0 * q[0].u + w1 * q[1].u + w2 * q[2].u + w3 * q[3].u;
  v.v = w0 * q[0].v + w1 * q[1].v + w2 * q[2].v + w3 * q[3].v;
  v.color = color;
  return v;
}

Vec2 clamp01(Vec2 p) {
  return {std::clamp(p.x, 0.f, 1.f), std::clamp(p.y, 0.f, 1.f)};
}

// The bar's shown range [lo, hi] on one axis.
void barRange(float mid, float rate, float alpha, float& lo, float& hi) {
  const float half = ((1.f - rate) + rate * alpha) * 0.5f;
  lo = mid - half;
  hi = mid + half;
  if (lo < 0.f) {
    hi -= lo;
    lo = 0.f;
  }
  if (hi > 1.f) {
    lo -= hi - 1.f;
    hi = 1.f;
  }
  lo = std::max(lo, 0.f);
}

// The outline of the radial sector (clockwise from twelve o'clock over `alpha` of a turn) in
// 0..1 coordinates, as a fan around `c`: c, then the boundary points in order.
std::vector<Vec2> radialFan(Vec2 c, float alpha) {
  constexpr float twoPi = 2.f * std::numbers::pi_v<float>;
  const float sweep = alpha * twoPi;
  auto angleOf = [&](Vec2 p) {
    float a = std::atan2(p.x - c.x, p.y - c.y);  // clockwise from straight up
    if (a < 0.f) a += twoPi;
    return a;
  };
  std::vector<Vec2> fan{c, {c.x, 1.f}};
  // The corners in clockwise order from the top.
  for (Vec2 corner : {Vec2(1, 1), Vec2(1, 0), Vec2(0, 0), Vec2(0, 1)}) {
    if (corner == c) continue;
    if (angleOf(corner) < sweep) fan.push_back(corner);
  }
  // Where the sweep's edge meets the picture's border.
  const Vec2 dir(std::sin(sweep), std::cos(sweep));
  float t = 1e9f;
  if (dir.x > 1e-6f) t = std::min(t, (1.f - c.x) / dir.x);
  if (dir.x < -1e-6f) t = std::min(t, -c.x / dir.x);
  if (dir.y > 1e-6f) t = std::min(t, (1.f - c.y) / dir.y);
  if (dir.y < -1e-6f) t = std::min(t, -c.y / dir.y);
  fan.push_back(clamp01(c + dir * t));
  return fan;
}

}  // namespace

ProgressTimer* ProgressTimer::create(Sprite* sprite) {
  ProgressTimer* p = createNode<ProgressTimer>();
  if (p) p->setSprite(sprite);
  return p;
}

ProgressTimer::ProgressTimer() {
  setAnchorPoint({0.5f, 0.5f});
}

ProgressTimer::~ProgressTimer() {
  delete sprite_;
}

void ProgressTimer::setSprite(Sprite* sprite) {
  if (sprite == sprite_) return;
  delete sprite_;
  sprite_ = nullptr;
  if (!sprite) {
    setContentSize({});
    return;
  }
  if (sprite->getParent()) sprite->removeFromParentAndCleanup(false);
  NodeWorld::current().releaseLoose(sprite);
  sprite_ = sprite;
  setContentSize(sprite->getContentSize());
}

void ProgressTimer::setPercentage(float percent) {
  percentage_ = std::isnan(percent) ? 0.f : std::clamp(percent, 0.f, 100.f);
}

void ProgressTimer::setMidpoint(const Vec2& m) {
  midpoint_ = clamp01(m);
}

void ProgressTimer::setBarChangeRate(const Vec2& rate) {
  barChangeRate_ = clamp01(rate);
}

void ProgressTimer::draw(DrawList& list, const Affine& nodeToWorld) {
  if (!sprite_ || percentage_ <= 0.f || getOpacity() == 0) return;
  Vertex q[4];
  const SpriteFramePtr& frame = sprite_->getSpriteFrame();
  if (!frame || !pictureQuad(*frame, sprite_->isFlippedX(), sprite_->isFlippedY(), Color4B(), q))
    return;
  const TexturePtr tex = sprite_->getTexture();
  const TextureId texId = tex ? tex->drawId() : 0;
  if (tex && texId == 0) return;  // its pixels could not be had
  // Node space: the sprite's picture sits in the timer's box as it sits in its own.
  for (Vertex& v : q) {
    const Vec2 p = nodeToWorld.apply({v.x, v.y});
    v.x = p.x;
    v.y = p.y;
  }
  const Color3B sc = sprite_->getColor(), tc = getColor();
  const Color4B color(static_cast<uint8_t>(sc.r * tc.r / 255),
                      static_cast<uint8_t>(sc.g * tc.g / 255),
                      static_cast<uint8_t>(sc.b * tc.b / 255),
                      static_cast<uint8_t>(sprite_->getOpacity() * getOpacity() / 255));
  const float alpha = percentage_ / 100.f;
  const Name& label = sprite_->pictureLabel();

  if (type_ == Type::BAR) {
    // Reversed, the bar grows from the other side of the picture.
    const Vec2 mid = reverse_ ? Vec2(1.f - midpoint_.x, 1.f - midpoint_.y) : midpoint_;
    float x0, x1, y0, y1;
    barRange(mid.x, barChangeRate_.x, alpha, x0, x1);
    barRange(mid.y, barChangeRate_.y, alpha, y0, y1);
    if (x1 <= x0 || y1 <= y0) return;
    const Vertex v[4] = {lerpQuad(q, x0, y0, color), lerpQuad(q, x1, y0, color),
                         lerpQuad(q, x0, y1, color), lerpQuad(q, x1, y1, color)};
    list.addQuad(texId, sprite_->getBlendFunc(), v, label, this);
    return;
  }

  // RADIAL: anticlockwise is the clockwise sweep of the mirrored picture.
  const Vec2 c = reverse_ ? Vec2(1.f - midpoint_.x, midpoint_.y) : midpoint_;
  std::vector<Vec2> fan =
      alpha >= 1.f ? std::vector<Vec2>{c, {c.x, 1}, {1, 1}, {1, 0}, {0, 0}, {0, 1}, {c.x, 1}}
                   : radialFan(c, alpha);
  if (reverse_)
    for (Vec2& p : fan) p.x = 1.f - p.x;
  std::vector<Vertex> tris;
  tris.reserve((fan.size() - 2) * 3);
  for (size_t i = 1; i + 1 < fan.size(); ++i)
    for (Vec2 p : {fan[0], fan[i], fan[i + 1]}) tris.push_back(lerpQuad(q, p.x, p.y, color));
  if (!tris.empty())
    list.addTriangles(texId, sprite_->getBlendFunc(), tris.data(),
                      static_cast<uint32_t>(tris.size()), label, this);
}

}  // namespace cb
