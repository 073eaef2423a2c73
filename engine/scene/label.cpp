#include "engine/scene/label.h"

#include "engine/assets/asset_store.h"
#include "engine/assets/texture_cache.h"
#include "engine/render/draw_list.h"
#include "engine/scene/node_world.h"

namespace cb {

Label* Label::createWithTTF(const std::string& text, const std::string& fontFile, float size) {
  Label* label = createNode<Label>();
  if (!label) return nullptr;
  label->text_ = text;
  label->fontFile_ = fontFile;
  label->fontSize_ = size;
  label->rebuild();
  return label;
}

Label::Label() {
  setAnchorPoint(Vec2(0.5f, 0.5f));
}

Label::~Label() = default;

void Label::setString(const std::string& text) {
  if (text == text_ && !dirty_) return;
  text_ = text;
  rebuild();
}

void Label::setTextColor(const Color4B& c) {
  textColor_ = c;
}

void Label::setAlignment(TextAlign a) {
  if (a == align_ && !dirty_) return;
  align_ = a;
  rebuild();
}

void Label::rebuild() {
  dirty_ = false;
  textLabel_ = Name(text_);
  texture_.reset();
  NodeWorld& engine = NodeWorld::current();
  if (!openFontOnce(engine.assets(), engine.fonts(), fontFile_) || fontSize_ <= 0) {
    setContentSize(Size());
    return;
  }
  if (text_.empty()) {
    setContentSize(Size());
    return;
  }
  FontRasterizer& fonts = engine.fonts();
  Size size;
  std::string error;
  if (!fonts.measure(fontFile_, fontSize_, text_, size, error)) {
    engine.assets().reportBroken(fontFile_, error.empty() ? "the font cannot be opened" : error);
    setContentSize(Size());
    return;
  }
  setContentSize(size);
  Image image;
  if (!fonts.rasterize(fontFile_, fontSize_, text_, align_, image, error)) {
    engine.assets().reportBroken(fontFile_, error.empty() ? "the font cannot be opened" : error);
    return;
  }
  if (image.width <= 0 || image.height <= 0) return;
  texture_ = engine.textures().addImage(image, std::string());
}

void Label::draw(DrawList& list, const Affine& nodeToWorld) {
  if (!texture_) return;
  const Size& s = getContentSize();
  if (s.width <= 0 || s.height <= 0) return;
  const Color3B& tint = getColor();
  // Integer products divided by 255 round down: 200 tinted by 128 gives 25600 / 255 = 100. A
  // factor of 255 leaves the channel unchanged.
  Color4B c(static_cast<uint8_t>(textColor_.r * tint.r / 255),
            static_cast<uint8_t>(textColor_.g * tint.g / 255),
            static_cast<uint8_t>(textColor_.b * tint.b / 255),
            static_cast<uint8_t>(textColor_.a * getOpacity() / 255));
  const Vec2 bl = nodeToWorld.apply(Vec2(0, 0));
  const Vec2 br = nodeToWorld.apply(Vec2(s.width, 0));
  const Vec2 tl = nodeToWorld.apply(Vec2(0, s.height));
  const Vec2 tr = nodeToWorld.apply(Vec2(s.width, s.height));
  // The second texture coordinate runs against y: the bottom corners take 1 and the top ones 0.
  const Vertex v[4] = {
      {bl.x, bl.y, 0.f, 1.f, c},
      {br.x, br.y, 1.f, 1.f, c},
      {tl.x, tl.y, 0.f, 0.f, c},
      {tr.x, tr.y, 1.f, 0.f, c},
  };
  list.addQuad(texture_->id, BlendFunc::normal(), v, textLabel_, this);
}

}  // namespace cb
