#pragma once
// A text label in a TrueType font. Its content size is the rendered text's size; its colour tints
// the white text; opacity is its own.

#include <string>

#include "engine/assets/font_rasterizer.h"
#include "engine/assets/texture.h"
#include "engine/scene/node.h"

namespace cb {

class Label : public Node {
 public:
  // fontFile is a plain file name in the content pack ("ARLRDBD.ttf"); a missing font is counted
  // and the label draws nothing (its size is then 0).
  static Label* createWithTTF(const std::string& text, const std::string& fontFile, float size);
  Label();
  ~Label() override;

  void setString(const std::string& text);
  const std::string& getString() const { return text_; }
  void setTextColor(const Color4B& c);
  const Color4B& getTextColor() const { return textColor_; }
  // The picture of the text (nullptr for an empty text or a missing font).
  const TexturePtr& getTexture() const { return texture_; }
  void setAlignment(TextAlign a);
  TextAlign getAlignment() const { return align_; }
  float getFontSize() const { return fontSize_; }
  const std::string& getFontFile() const { return fontFile_; }

  void draw(DrawList& list, const Affine& nodeToWorld) override;

 private:
  void rebuild();
  std::string text_, fontFile_;
  Name textLabel_;  // the text, as the draw list labels the quad
  float fontSize_ = 12;
  TextAlign align_ = TextAlign::Center;
  TexturePtr texture_;
  Color4B textColor_{255, 255, 255, 255};
  bool dirty_ = true;
};

}  // namespace cb
