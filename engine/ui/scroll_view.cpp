/*
 * Moves an inner container behind a clipped view rectangle, by drag, by fling or by a timed scroll
 * to one end. The touch handlers turn a finger into a drag once it passes the threshold, record
 * position samples and, on lifting, derive a fling speed from them; update then advances the fling
 * and the timed scroll frame by frame. These moves go through setInnerContainerPosition, whose
 * clampInner stops them at the ends. Gesture and scroll state sits in Impl, while inner_ is made
 * by init, which must have succeeded before children are added.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <cmath>
#include <deque>

#include "engine/core/time_reached.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/ui/pressable.h"

namespace cb {

namespace {

constexpr float kDragThreshold = 10.f;   // pixels along the scroll axis before a drag starts
constexpr double kVelocityWindow = 0.1;  // seconds of finger movement that set the fling speed
constexpr float kInertiaTimeConstant = 0.35f;  // seconds for the fling speed to drop to 1/e
constexpr float kMinInertiaSpeed = 20.f;       // pixels per second below which a fling stops
// A fling at this cap covers less than 6000 * 0.35 = 2100 pixels in all.
constexpr float kMaxInertiaSpeed = 6000.f;

enum class End { None, Bottom, Top, Left, Right };

double now() {
  return Engine::current().director().getTotalTime();
}

// Cancels the presses of every pressable node under `n` pressed by finger `id`.
void cancelPresses(Node* n, int id) {
  // Reached as a plain Node, a nested scroll view lists its inner container, so the buttons inside
  // it are found too. An idle button reports -1 and does not match a real finger's id.
  for (Node* child : n->getChildren()) {
    if (auto* p = dynamic_cast<Pressable*>(child); p && p->pressingTouchId() == id)
      p->cancelPress();
    cancelPresses(child, id);
  }
}

}  // namespace

struct ScrollView::Impl {
  Size innerAsked;  // the inner size asked for (the view may raise it)
  bool touchEnabled = true;
  ListenerId listener = 0;

  // The finger on the view.
  int touchId = -1;
  Vec2 touchStart;
  bool dragging = false;
  std::deque<std::pair<double, float>> samples;  // (time, inner position on the axis)

  // A fling after the finger left.
  bool flinging = false;
  // Signed, in pixels per second along the scroll axis; a positive speed raises the inner
  // position.
  float velocity = 0.f;

  // A timed scroll to an end.
  End autoEnd = End::None;
  Vec2 autoFrom;
  double autoDuration = 0.0;
  double autoElapsed = 0.0;
  bool autoAttenuated = false;
};

ScrollView* ScrollView::create() {
  return createNode<ScrollView>();
}

ScrollView::ScrollView() : impl_(std::make_unique<Impl>()) {}

ScrollView::~ScrollView() = default;

bool ScrollView::init() {
  if (!Node::init()) return false;
  inner_ = Node::create();
  inner_->setAnchorPoint({0.f, 0.f});
  // Named as Node's own: the addChild of this class would put the container into itself.
  Node::addChild(inner_);
  clampInner();
  return true;
}

// Goes back to the starting end even when the direction stays the same, so the scroll position is
// lost.
void ScrollView::setDirection(Direction d) {
  direction_ = d;
  stopAutoScroll();
  // A vertical view shows the top of its inner area, a horizontal one its left end.
  if (inner_)
    setInnerContainerPosition(
        d == Direction::VERTICAL
            ? Vec2(0.f, getContentSize().height - getInnerContainerSize().height)
            : Vec2(0.f, 0.f));
}

void ScrollView::setContentSize(const Size& s) {
  // Keeps the top of the inner area where it is in the view.
  const float topGap =
      inner_ ? getContentSize().height - (inner_->getPositionY() + inner_->getContentSize().height)
             : 0.f;
  // topGap had to be read from the old size first. With a view of 400, an inner height of 1000 and
  // y = -500, it is 400 - 500 = -100; a view of 500 then gives y = 500 - 1000 + 100 = -400, and
  // the same 100 stays hidden above.
  Node::setContentSize(s);
  if (!inner_) return;
  const Size& asked = impl_->innerAsked;
  // Worked out from the size asked for, not the present one, so the inner area can shrink again:
  // asked 300 high, it is 400 in a view of 400 and 300 in a view of 200.
  inner_->setContentSize({std::max(asked.width, s.width), std::max(asked.height, s.height)});
  inner_->setPositionY(s.height - inner_->getContentSize().height - topGap);
  clampInner();
}

void ScrollView::setInnerContainerSize(const Size& s) {
  impl_->innerAsked = s;
  if (!inner_) return;
  const Size& view = getContentSize();
  const float topGap = view.height - (inner_->getPositionY() + inner_->getContentSize().height);
  inner_->setContentSize({std::max(s.width, view.width), std::max(s.height, view.height)});
  // The area grows or shrinks at its bottom: in a view of 400 showing the top, going from 1000 to
  // 1200 moves y from -600 to -800.
  inner_->setPositionY(view.height - inner_->getContentSize().height - topGap);
  clampInner();
}

Size ScrollView::getInnerContainerSize() const {
  return inner_ ? inner_->getContentSize() : getContentSize();
}

Vec2 ScrollView::getInnerContainerPosition() const {
  return inner_ ? inner_->getPosition() : Vec2();
}

void ScrollView::setInnerContainerPosition(const Vec2& p) {
  if (!inner_) return;
  inner_->setPosition(p);
  clampInner();
}

// Keeps the inner area covering the view: positions from (view - inner) up to 0 on each axis.
void ScrollView::clampInner() {
  if (!inner_) return;
  const Size& view = getContentSize();
  const Size& in = inner_->getContentSize();
  const Vec2 p = inner_->getPosition();
  // std::clamp needs a low bound no higher than the high one. A view of 400 over 1000 allows -600
  // to 0; an inner area smaller than the view would give a positive low bound, so min makes it 0
  // and pins the position there.
  const Vec2 c(std::clamp(p.x, std::min(0.f, view.width - in.width), 0.f),
               std::clamp(p.y, std::min(0.f, view.height - in.height), 0.f));
  if (!(c == p)) inner_->setPosition(c);
}

namespace {

// The coordinate off the chosen axis is taken from current, so going to the top or bottom leaves x
// alone.
Vec2 endPosition(End e, Size view, Size inner, Vec2 current) {
  switch (e) {
    case End::Bottom:
      return {current.x, 0.f};
    case End::Top:
      return {current.x, view.height - inner.height};
    case End::Left:
      return {0.f, current.y};
    case End::Right:
      return {view.width - inner.width, current.y};
    case End::None:
      break;
  }
  return current;
}

}  // namespace

void ScrollView::startAutoScroll(int end, float seconds, bool attenuated) {
  stopAutoScroll();
  // Written this way round so that NaN jumps at once, like zero and negative times; update can
  // then divide by autoDuration.
  if (!(seconds > 0.f)) {
    jumpTo(end);
    return;
  }
  impl_->autoEnd = static_cast<End>(end);
  impl_->autoFrom = getInnerContainerPosition();
  impl_->autoDuration = seconds;
  impl_->autoElapsed = 0.0;
  impl_->autoAttenuated = attenuated;
}

void ScrollView::jumpTo(int end) {
  stopAutoScroll();
  setInnerContainerPosition(endPosition(static_cast<End>(end), getContentSize(),
                                        getInnerContainerSize(), getInnerContainerPosition()));
}

void ScrollView::scrollToBottom(float s, bool a) {
  startAutoScroll(int(End::Bottom), s, a);
}
void ScrollView::scrollToTop(float s, bool a) {
  startAutoScroll(int(End::Top), s, a);
}
void ScrollView::scrollToLeft(float s, bool a) {
  startAutoScroll(int(End::Left), s, a);
}
void ScrollView::scrollToRight(float s, bool a) {
  startAutoScroll(int(End::Right), s, a);
}
void ScrollView::jumpToBottom() {
  jumpTo(int(End::Bottom));
}
void ScrollView::jumpToTop() {
  jumpTo(int(End::Top));
}
void ScrollView::jumpToLeft() {
  jumpTo(int(End::Left));
}
void ScrollView::jumpToRight() {
  jumpTo(int(End::Right));
}

void ScrollView::stopAutoScroll() {
  impl_->autoEnd = End::None;
  impl_->flinging = false;
  impl_->velocity = 0.f;
}

bool ScrollView::isAutoScrolling() const {
  return impl_->autoEnd != End::None || impl_->flinging;
}

bool ScrollView::isScrolling() const {
  return impl_->dragging || isAutoScrolling();
}

void ScrollView::setTouchEnabled(bool enabled) {
  impl_->touchEnabled = enabled;
  if (!enabled && impl_->touchId >= 0) {
    // The finger's later events no longer match, so it moves nothing more and starts no fling.
    impl_->touchId = -1;
    impl_->dragging = false;
  }
}

bool ScrollView::isTouchEnabled() const {
  return impl_->touchEnabled;
}

Rect ScrollView::getViewRectInWorld() const {
  return getWorldBoundingBox();
}

bool ScrollView::showsChildrenAt(const Vec2& worldPoint) const {
  return getViewRectInWorld().containsPoint(worldPoint);
}

void ScrollView::addChild(Node* child) {
  inner_->addChild(child);
}
void ScrollView::addChild(Node* child, int z) {
  inner_->addChild(child, z);
}
void ScrollView::addChild(Node* child, int z, int tag) {
  inner_->addChild(child, z, tag);
}
void ScrollView::addChild(Node* child, int z, const std::string& name) {
  inner_->addChild(child, z, name);
}
const std::vector<Node*>& ScrollView::getChildren() const {
  return inner_->getChildren();
}
size_t ScrollView::getChildrenCount() const {
  return inner_->getChildrenCount();
}
Node* ScrollView::getChildByTag(int tag) const {
  return inner_->getChildByTag(tag);
}
Node* ScrollView::getChildByName(const std::string& name) const {
  return inner_->getChildByName(name);
}
void ScrollView::removeChild(Node* child, bool cleanup) {
  inner_->removeChild(child, cleanup);
}
void ScrollView::removeChildByTag(int tag, bool cleanup) {
  inner_->removeChildByTag(tag, cleanup);
}
void ScrollView::removeChildByName(const std::string& name, bool cleanup) {
  inner_->removeChildByName(name, cleanup);
}
void ScrollView::removeAllChildren() {
  inner_->removeAllChildren();
}

void ScrollView::onEnter() {
  Node::onEnter();
  listen();
  scheduleUpdate();
}

void ScrollView::onExit() {
  if (impl_->listener) {
    if (Engine* e = Engine::currentOrNull()) e->events().removeListener(impl_->listener);
    impl_->listener = 0;
  }
  impl_->touchId = -1;
  impl_->dragging = false;
  Node::onExit();
}

void ScrollView::listen() {
  EventDispatcher& events = Engine::current().events();
  if (impl_->listener) events.removeListener(impl_->listener);
  TouchListener l;
  l.onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
  l.onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
  l.onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t, false); };
  l.onTouchCancelled = [this](Touch* t, Event*) { onTouchEnded(t, true); };
  impl_->listener = events.addTouchListener(this, std::move(l));
}

bool ScrollView::onTouchBegan(Touch* touch) {
  Impl& m = *impl_;
  if (m.touchId >= 0 || !m.touchEnabled || !isRunning()) return false;
  const Vec2 p = touch->getLocation();
  if (!isTouchableAt(p)) return false;
  m.touchId = touch->getId();
  m.touchStart = p;
  m.dragging = false;
  m.samples.clear();
  // A finger on the view catches a fling; a timed scroll goes on until the finger drags.
  m.flinging = false;
  m.velocity = 0.f;
  return true;
}

void ScrollView::onTouchMoved(Touch* touch) {
  Impl& m = *impl_;
  if (touch->getId() != m.touchId) return;
  const bool vertical = direction_ == Direction::VERTICAL;
  auto axis = [vertical](Vec2 v) { return vertical ? v.y : v.x; };
  const Size view = getContentSize(), in = getInnerContainerSize();
  const bool scrollable = vertical ? in.height > view.height : in.width > view.width;
  if (!m.dragging) {
    // Content that fits never starts a drag, so its buttons keep their presses. Only distance
    // along the scroll axis counts, and exactly 10 pixels is not yet a drag.
    if (!scrollable || std::fabs(axis(touch->getLocation() - m.touchStart)) <= kDragThreshold)
      return;
    // A drag: it scrolls the view and no button under the finger is clicked by it.
    m.dragging = true;
    m.autoEnd = End::None;
    cancelPresses(inner_, m.touchId);
  }
  // The inner area follows the finger, in the view's own space, and stops at the ends.
  const Vec2 a = convertToNodeSpace(touch->getPreviousLocation());
  const Vec2 b = convertToNodeSpace(touch->getLocation());
  const float d = axis(b - a);
  Vec2 p = getInnerContainerPosition();
  if (vertical)
    p.y += d;
  else
    p.x += d;
  setInnerContainerPosition(p);
  const double t = now();
  // The clamped position is stored, not the finger's, so pushing against an end adds no travel and
  // no fling speed.
  m.samples.emplace_back(t, axis(getInnerContainerPosition()));
  // Two samples are kept however old they are, since a speed needs two points.
  while (m.samples.size() > 2 && m.samples.front().first < t - kVelocityWindow)
    m.samples.pop_front();
}

void ScrollView::onTouchEnded(Touch* touch, bool cancelled) {
  Impl& m = *impl_;
  if (touch->getId() != m.touchId) return;
  // Must run while touchId still matches. It also adds a sample at the time of lifting, so a
  // finger that rested first shows little recent travel.
  if (m.dragging && !cancelled) onTouchMoved(touch);  // the last stretch of the finger
  const bool wasDragging = m.dragging;
  m.touchId = -1;
  m.dragging = false;
  if (!wasDragging || cancelled || !inertia_ || m.samples.size() < 2) return;
  const double t = now();
  // The fling speed: the inner area's travel over the finger's last moments.
  while (m.samples.size() > 2 && m.samples.front().first < t - kVelocityWindow)
    m.samples.pop_front();
  const auto& first = m.samples.front();
  const auto& last = m.samples.back();
  if (last.first < t - kVelocityWindow) return;  // the finger rested before it left
  // Samples from one frame can share a time, so the span is at least 1/60 s: 30 pixels then count
  // as 1800 per second, while 60 pixels over 0.1 s give 600.
  const double span = std::max(last.first - first.first, 1.0 / 60.0);
  const float v = static_cast<float>((last.second - first.second) / span);
  if (std::fabs(v) < kMinInertiaSpeed) return;
  m.flinging = true;
  m.velocity = std::clamp(v, -kMaxInertiaSpeed, kMaxInertiaSpeed);
  m.samples.clear();
}

void ScrollView::update(float dt) {
  Impl& m = *impl_;
  if (m.autoEnd != End::None) {
    m.autoElapsed += dt;
    // The frame that reaches the end (within rounding of the summed steps) lands on it.
    const float t = timeReached(m.autoElapsed, m.autoDuration)
                        ? 1.f
                        : static_cast<float>(m.autoElapsed / m.autoDuration);
    // Attenuated is a cubic ease-out: half the time covers 1 - 0.5 * 0.5 * 0.5 = 0.875 of the way.
    const float e = m.autoAttenuated ? 1.f - (1.f - t) * (1.f - t) * (1.f - t) : t;
    // Found anew each frame, so a size changed during the scroll still leads to the right end.
    const Vec2 to = endPosition(m.autoEnd, getContentSize(), getInnerContainerSize(), m.autoFrom);
    setInnerContainerPosition(m.autoFrom + (to - m.autoFrom) * e);
    if (t >= 1.f) m.autoEnd = End::None;
  }
  if (m.flinging) {
    const bool vertical = direction_ == Direction::VERTICAL;
    const Vec2 before = getInnerContainerPosition();
    Vec2 p = before;
    // The distance an exponentially slowing fling covers in dt.
    const float decay = std::exp(-dt / kInertiaTimeConstant);
    // The integral of a speed that decays exponentially, so the travel does not depend on the
    // frame rate. At 1000 pixels per second and dt 0.1, decay is about 0.751: the step is about 87
    // pixels and the speed drops to about 751.
    const float d = m.velocity * kInertiaTimeConstant * (1.f - decay);
    if (vertical)
      p.y += d;
    else
      p.x += d;
    setInnerContainerPosition(p);
    m.velocity *= decay;
    const Vec2 after = getInnerContainerPosition();
    // The clamp undid the whole step, as happens at an end. The frame that first reaches the end
    // still moves, so this shows on the next one.
    const bool stuck = vertical ? after.y == before.y : after.x == before.x;
    if (std::fabs(m.velocity) < kMinInertiaSpeed || stuck) {
      m.flinging = false;
      m.velocity = 0.f;
    }
  }
}

void ScrollView::visit(DrawList& list, const Affine& parentToWorld) {
  if (!isVisible()) return;
  const Size& s = getContentSize();
  const Affine toWorld = parentToWorld * getNodeToParentTransform();
  // toWorld serves the clip alone; Node::visit is given parentToWorld. The early return above
  // comes before the push, which keeps pushes and pops in pairs.
  list.pushClip(toWorld.applyRect(Rect(0, 0, s.width, s.height)));
  Node::visit(list, parentToWorld);
  list.popClip();
}

}  // namespace cb
