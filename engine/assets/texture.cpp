#include "engine/assets/texture.h"

namespace cb {

void Texture::uploadNow() {
  waiting_ = false;
  // A cache that is gone leaves the page without pixels: it draws nothing. The source may set
  // the page waiting again (it was only looked at).
  std::shared_ptr<TexturePixelSource> source = pixelSource_.lock();
  pixelSource_.reset();
  if (source) source->upload(*this);
}

int Texture::addRegion(const Rect& pixels) {
  regions_.push_back(Region{pixels, false});
  return static_cast<int>(regions_.size()) - 1;
}

bool Texture::isRegionOpaque(int region) const {
  if (waiting_) return false;
  if (opaque) return true;
  return region >= 0 && static_cast<size_t>(region) < regions_.size() && regions_[region].opaque;
}

bool SpriteFrame::isOpaque() const {
  if (!texture) return false;
  return region >= 0 ? texture->isRegionOpaque(region) : !texture->waiting() && texture->opaque;
}

}  // namespace cb
