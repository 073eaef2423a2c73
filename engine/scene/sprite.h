#pragma once
// A node that shows a picture: a whole picture file or a sprite frame of an atlas. A missing
// picture or frame is counted by the asset store and the sprite draws nothing, with a zero
// content size; the create functions never return nullptr for a missing asset.

#include <string>

#include "engine/assets/texture.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node.h"

namespace cb {

class Sprite : public Node {
 public:
  Sprite();                                            // anchor at the centre
  static Sprite* create();                             // no picture
  static Sprite* create(const std::string& fileName);  // a picture file of the asset root
  static Sprite* createWithSpriteFrameName(const std::string& frameName);
  static Sprite* createWithSpriteFrame(SpriteFramePtr frame);
  static Sprite* createWithTexture(TexturePtr texture);

  // Shows another frame or picture; the content size becomes the new picture's (untrimmed) size.
  void setSpriteFrame(const std::string& frameName);
  void setSpriteFrame(SpriteFramePtr frame);
  void setTexture(const std::string& fileName);
  void setTexture(TexturePtr texture);
  // Shows only `rect` (pixels, top-left origin) of the current texture.
  void setTextureRect(const Rect& rect);

  const SpriteFramePtr& getSpriteFrame() const { return frame_; }
  TexturePtr getTexture() const;
  // The frame or file name shown ("" when none; the name asked for when it is missing).
  const std::string& getPictureName() const { return pictureName_.str(); }
  // The same, as the label the draw list carries.
  const Name& pictureLabel() const { return pictureName_; }

  // Mirrors the picture only, never the children.
  void setFlippedX(bool f) { flippedX_ = f; }
  bool isFlippedX() const { return flippedX_; }
  void setFlippedY(bool f) { flippedY_ = f; }
  bool isFlippedY() const { return flippedY_; }

  void setBlendFunc(BlendFunc b) { blend_ = b; }
  BlendFunc getBlendFunc() const { return blend_; }

  void draw(DrawList& list, const Affine& nodeToWorld) override;

 protected:
  SpriteFramePtr frame_;
  Name pictureName_;
  bool flippedX_ = false;
  bool flippedY_ = false;
  BlendFunc blend_ = BlendFunc::normal();
};

}  // namespace cb
