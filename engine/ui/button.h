#pragma once
// A push button with normal, pressed and optional disabled pictures, drawn as its own content as
// a sprite draws its frame. A click is a touch that begins and ends inside the button while its
// touch is on. Its opacity hides its own picture only (a transparent button with visible children
// is a tap area). Inside a scroll view, a drag past a small threshold scrolls the view and
// cancels the press: no click.

#include <functional>
#include <string>

#include "engine/assets/texture.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/scene/node.h"
#include "engine/ui/pressable.h"

namespace cb {

class Button : public Node, public Pressable {
 public:
  // Where the picture names are looked up: picture files of the asset root, or sprite frames.
  enum class TextureResType { LOCAL, PLIST };

  // A button without pictures (loadTextures later) or with them.
  static Button* create();
  static Button* create(const std::string& normal, const std::string& pressed = "",
                        const std::string& disabled = "",
                        TextureResType type = TextureResType::LOCAL);
  Button();
  ~Button() override;
  bool init() override;

  void loadTextures(const std::string& normal, const std::string& pressed,
                    const std::string& disabled = "", TextureResType type = TextureResType::LOCAL);
  void addClickEventListener(std::function<void(Node*)> callback);

  // The touch on/off switch.
  void setTouchEnabled(bool enabled);
  bool isTouchEnabled() const { return touchEnabled_; }
  // Disabled shows the disabled picture (when there is one) and takes no touches.
  void setEnabled(bool enabled);
  bool isEnabled() const { return enabled_; }
  bool isHighlighted() const { return pressed_; }
  // Shrinks a little while pressed (off by default).
  void setPressedActionEnabled(bool on) { zoomOnPress_ = on; }

  // The picture names in use, for tests and debugging.
  const std::string& normalPicture() const { return normalName_.str(); }
  const std::string& pressedPicture() const { return pressedName_.str(); }
  const std::string& disabledPicture() const { return disabledName_.str(); }
  // What is shown now: the normal, pressed or disabled picture's name.
  const std::string& shownPicture() const;

  void setOpacity(uint8_t o) override;
  void onEnter() override;
  void onExit() override;
  void draw(DrawList& list, const Affine& nodeToWorld) override;

  // The press of the touch now in progress is cancelled (a scroll view that starts to scroll).
  void cancelPress() override;
  // The finger pressing the button now (it may have slid off the button), or -1.
  int pressingTouchId() const override { return touchId_; }
  // A claimed touch is kept from the listeners below (off by default: the scene still sees it).
  void setSwallowTouches(bool swallow);

 private:
  bool canTouch() const;
  const SpriteFramePtr& shownFrame() const;
  void listen();
  bool onTouchBegan(Touch* touch);
  void onTouchMoved(Touch* touch);
  void onTouchEnded(Touch* touch, bool cancelled);

  const Name& shownLabel() const;
  Name normalName_, pressedName_, disabledName_;
  TextureResType type_ = TextureResType::LOCAL;
  // The pictures (nullptr when missing or not given; a state with the normal picture's name
  // shares its frame).
  SpriteFramePtr normal_, pressedFrame_, disabledFrame_;
  std::function<void(Node*)> onClick_;
  bool touchEnabled_ = true;
  bool enabled_ = true;
  bool pressed_ = false;
  bool zoomOnPress_ = false;
  int touchId_ = -1;
  ListenerId listener_ = 0;
  bool swallow_ = false;
};

}  // namespace cb
