#include "engine/ui/button.h"

#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/picture.h"

namespace cb {

namespace {

constexpr float kPressedZoom = 0.9f;  // picture scale while pressed, when zoom is on

SpriteFramePtr loadPicture(const std::string& name, Button::TextureResType type) {
  if (name.empty()) return nullptr;
  return type == Button::TextureResType::LOCAL ? pictureFromFile(name) : pictureFromFrame(name);
}

// A point p goes to s * p + centre * (1 - s), which leaves the centre in place. With centre.x 50
// and s 0.9, tx is 5: x = 0 goes to 5, 50 stays and 100 goes to 95.
Affine scaleAbout(Vec2 centre, float s) {
  Affine m;
  m.a = s;
  m.d = s;
  m.tx = centre.x * (1.f - s);
  m.ty = centre.y * (1.f - s);
  return m;
}

}  // namespace

Button* Button::create() {
  return createNode<Button>();
}

Button* Button::create(const std::string& normal, const std::string& pressed,
                       const std::string& disabled, TextureResType type) {
  Button* b = createNode<Button>();
  if (b) b->loadTextures(normal, pressed, disabled, type);
  return b;
}

Button::Button() = default;
Button::~Button() = default;

bool Button::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  setTouchTarget(true);
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
  normalName_ = normal;
  pressedName_ = pressed;
  disabledName_ = disabled;
  type_ = type;
  normal_ = loadPicture(normal, type);
  // The same picture for two states is looked up once.
  pressedFrame_ = pressed == normal ? normal_ : loadPicture(pressed, type);
  disabledFrame_ = disabled == normal ? normal_ : loadPicture(disabled, type);
  // The normal picture alone sets the size, so showing another state's picture does not resize the
  // button.
  setContentSize(normal_ ? normal_->originalSize : Size());
}

void Button::addClickEventListener(std::function<void(Node*)> callback) {
  onClick_ = std::move(callback);
}

void Button::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  // A finger already down is dropped too: its later events no longer match touchId_, so enabling
  // again before it lifts gives no click.
  if (!enabled) cancelPress();
}

void Button::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) cancelPress();
}

void Button::setSwallowTouches(bool swallow) {
  if (swallow == swallow_) return;
  swallow_ = swallow;
  // The flag was copied into the listener when it was added, so a change needs a new listener.
  if (listener_) listen();
}

void Button::cancelPress() {
  touchId_ = -1;
  pressed_ = false;
}

// Chosen by name, not by frame: a picture that was named but not found gives nullptr, and draw
// then shows nothing instead of the normal picture. Disabled wins over pressed. shownLabel must
// keep the same order, as draw pairs the two.
const SpriteFramePtr& Button::shownFrame() const {
  if (!enabled_ && !disabledName_.empty()) return disabledFrame_;
  if (pressed_ && !pressedName_.empty()) return pressedFrame_;
  return normal_;
}

const Name& Button::shownLabel() const {
  if (!enabled_ && !disabledName_.empty()) return disabledName_;
  if (pressed_ && !pressedName_.empty()) return pressedName_;
  return normalName_;
}

const std::string& Button::shownPicture() const {
  return shownLabel().str();
}

void Button::setOpacity(uint8_t o) {
  // The opacity is the button's own: it hides its picture, never its children.
  Node::setOpacity(o);
}

void Button::onEnter() {
  Node::onEnter();
  listen();
}

void Button::onExit() {
  if (listener_) {
    if (Engine* e = Engine::currentOrNull()) e->events().removeListener(listener_);
    listener_ = 0;
  }
  cancelPress();
  Node::onExit();
}

void Button::listen() {
  EventDispatcher& events = Engine::current().events();
  // The callbacks below hold a bare this, and listener_ is the only handle to remove them by, so
  // an older registration must go first.
  if (listener_) events.removeListener(listener_);
  TouchListener l;
  l.swallowTouches = swallow_;
  l.onTouchBegan = [this](Touch* t, Event*) { return onTouchBegan(t); };
  l.onTouchMoved = [this](Touch* t, Event*) { onTouchMoved(t); };
  l.onTouchEnded = [this](Touch* t, Event*) { onTouchEnded(t, false); };
  l.onTouchCancelled = [this](Touch* t, Event*) { onTouchEnded(t, true); };
  listener_ = events.addTouchListener(this, std::move(l));
}

bool Button::canTouch() const {
  return touchEnabled_ && enabled_ && isRunning();
}

bool Button::onTouchBegan(Touch* touch) {
  if (touchId_ >= 0) return false;  // one finger at a time
  if (!canTouch() || !isTouchableAt(touch->getLocation())) return false;
  touchId_ = touch->getId();
  pressed_ = true;
  return true;
}

void Button::onTouchMoved(Touch* touch) {
  if (touch->getId() != touchId_) return;
  // The pressed picture follows the finger on and off the button.
  pressed_ = canTouch() && isTouchableAt(touch->getLocation());
}

void Button::onTouchEnded(Touch* touch, bool cancelled) {
  if (touch->getId() != touchId_) return;
  const bool click = !cancelled && canTouch() && isTouchableAt(touch->getLocation());
  // Comes before the callback, because the button may no longer exist after it.
  cancelPress();
  if (click && onClick_) {
    // A copy: the callback may replace the listener, or remove the button.
    auto callback = onClick_;
    callback(this);
  }
}

void Button::draw(DrawList& list, const Affine& nodeToWorld) {
  const SpriteFramePtr& pic = shownFrame();
  Vertex v[4];
  if (!pic || getOpacity() == 0 || !pictureQuad(*pic, false, false, {getColor(), getOpacity()}, v))
    return;
  // Another state's picture of another size sits centred on the normal one.
  const Size& cs = getContentSize();
  const Size& ps = pic->originalSize;
  // On a 100 x 60 button an 80 x 40 picture shifts by (10, 10); a larger picture gets a negative
  // shift.
  Affine local = Affine::translation((cs.width - ps.width) / 2, (cs.height - ps.height) / 2);
  if (zoomOnPress_ && pressed_)
    local = scaleAbout({cs.width / 2, cs.height / 2}, kPressedZoom) * local;
  drawPictureQuad(list, *pic, v, nodeToWorld * local, BlendFunc::normal(), shownLabel(), this);
}

}  // namespace cb
