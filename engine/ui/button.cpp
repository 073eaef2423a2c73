#include "engine/ui/button.h"

#include "engine/render/draw_list.h"
#include "engine/runtime/engine.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view.h"

namespace cb {

namespace {

constexpr float kPressedZoom = 0.9f;  // picture scale while pressed, when zoom is on

// Reads a sprite's quad (positions and texture coordinates in its own space).
struct SpriteQuad : Sprite {
  static bool get(const Sprite& s, Vertex (&v)[4]) {
    constexpr auto quad = &SpriteQuad::quadInNodeSpace;
    return (s.*quad)(v);
  }
};

// A picture the button holds outside the tree (it is not one of the button's children).
Sprite* makePicture(const std::string& name, Button::TextureResType type) {
  if (name.empty()) return nullptr;
  Sprite* s = type == Button::TextureResType::LOCAL ? Sprite::create(name)
                                                    : Sprite::createWithSpriteFrameName(name);
  if (s) {
    Engine::current().releaseLoose(s);
    s->setAnchorPoint({0.f, 0.f});
  }
  return s;
}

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

Button::~Button() {
  delete normal_;
  delete pressedSprite_;
  delete disabledSprite_;
}

bool Button::init() {
  if (!Node::init()) return false;
  setAnchorPoint({0.5f, 0.5f});
  return true;
}

void Button::loadTextures(const std::string& normal, const std::string& pressed,
                          const std::string& disabled, TextureResType type) {
  delete normal_;
  delete pressedSprite_;
  delete disabledSprite_;
  normalName_ = normal;
  pressedName_ = pressed;
  disabledName_ = disabled;
  type_ = type;
  normal_ = makePicture(normal, type);
  // The same picture for two states is looked up once.
  pressedSprite_ = pressed == normal ? nullptr : makePicture(pressed, type);
  disabledSprite_ = disabled == normal ? nullptr : makePicture(disabled, type);
  updatePicture();
}

void Button::updatePicture() {
  setContentSize(normal_ ? normal_->getContentSize() : Size());
}

void Button::addClickEventListener(std::function<void(Node*)> callback) {
  onClick_ = std::move(callback);
}

void Button::setTouchEnabled(bool enabled) {
  touchEnabled_ = enabled;
  if (!enabled) cancelPress();
}

void Button::setEnabled(bool enabled) {
  enabled_ = enabled;
  if (!enabled) cancelPress();
}

void Button::setSwallowTouches(bool swallow) {
  if (swallow == swallow_) return;
  swallow_ = swallow;
  if (listener_) listen();
}

void Button::cancelPress() {
  touchId_ = -1;
  pressed_ = false;
}

Sprite* Button::shownSprite() const {
  if (!enabled_ && !disabledName_.empty()) return disabledSprite_ ? disabledSprite_ : normal_;
  if (pressed_ && !pressedName_.empty()) return pressedSprite_ ? pressedSprite_ : normal_;
  return normal_;
}

const std::string& Button::shownPicture() const {
  if (!enabled_ && !disabledName_.empty()) return disabledName_;
  if (pressed_ && !pressedName_.empty()) return pressedName_;
  return normalName_;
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

bool Button::hitTest(Vec2 worldPoint) const {
  const Size& s = getContentSize();
  const Vec2 local = convertToNodeSpace(worldPoint);
  if (!Rect(0, 0, s.width, s.height).containsPoint(local)) return false;
  return ScrollView::isTouchVisible(this, worldPoint);
}

bool Button::onTouchBegan(Touch* touch) {
  if (touchId_ >= 0) return false;  // one finger at a time
  if (!canTouch() || !hitTest(touch->getLocation())) return false;
  touchId_ = touch->getId();
  pressed_ = true;
  return true;
}

void Button::onTouchMoved(Touch* touch) {
  if (touch->getId() != touchId_) return;
  // The pressed picture follows the finger on and off the button.
  pressed_ = canTouch() && hitTest(touch->getLocation());
}

void Button::onTouchEnded(Touch* touch, bool cancelled) {
  if (touch->getId() != touchId_) return;
  const bool click = !cancelled && canTouch() && hitTest(touch->getLocation());
  cancelPress();
  if (click && onClick_) {
    // A copy: the callback may replace the listener, or remove the button.
    auto callback = onClick_;
    callback(this);
  }
}

void Button::draw(DrawList& list, const Affine& nodeToWorld) {
  Sprite* pic = shownSprite();
  if (!pic || getOpacity() == 0) return;
  Vertex v[4];
  if (!SpriteQuad::get(*pic, v)) return;
  // Another state's picture of another size sits centred on the normal one.
  const Size& cs = getContentSize();
  const Size& ps = pic->getContentSize();
  Affine local = Affine::translation((cs.width - ps.width) / 2, (cs.height - ps.height) / 2);
  if (zoomOnPress_ && pressed_)
    local = scaleAbout({cs.width / 2, cs.height / 2}, kPressedZoom) * local;
  const Affine m = nodeToWorld * local;
  const Color4B color(getColor(), getOpacity());
  for (Vertex& vx : v) {
    const Vec2 p = m.apply({vx.x, vx.y});
    vx.x = p.x;
    vx.y = p.y;
    vx.color = color;
  }
  const TexturePtr tex = pic->getTexture();
  list.addQuad(tex ? tex->id : 0, pic->getBlendFunc(), v, pic->getPictureName(), this);
}

}  // namespace cb
