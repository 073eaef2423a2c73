#include "engine/assets/texture_cache.h"

#include <memory>

#include "engine/assets/asset_store.h"
#include "engine/assets/image_loader.h"
#include "engine/render/renderer.h"

namespace cb {

namespace {

// Pictures beyond this side are refused rather than uploaded (no GPU of ours takes them).
constexpr int kMaxSide = 16384;

size_t bytesOf(const Texture& t) {
  return static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4u;
}

}  // namespace

TextureCache::TextureCache(AssetStore& assets, ImageLoader& loader, Renderer& renderer)
    : assets_(assets), loader_(loader), renderer_(renderer) {}

TextureCache::~TextureCache() {
  removeAll();
}

TexturePtr TextureCache::addImage(const std::string& fileName) {
  auto it = textures_.find(fileName);
  if (it != textures_.end()) return it->second;
  if (failed_.count(fileName)) return nullptr;
  auto path = assets_.resolve(fileName);
  if (!path) return nullptr;
  Image image;
  std::string error;
  if (!loader_.load(*path, image, error)) {
    failed_.insert(fileName);
    assets_.reportBroken(fileName, error.empty() ? "the picture cannot be decoded" : error);
    return nullptr;
  }
  if (image.width <= 0 || image.height <= 0 || image.width > kMaxSide || image.height > kMaxSide) {
    failed_.insert(fileName);
    assets_.reportBroken(fileName, "the picture has an unusable size " +
                                       std::to_string(image.width) + "x" +
                                       std::to_string(image.height));
    return nullptr;
  }
  TexturePtr t = addImage(image, std::string());
  if (!t) return nullptr;
  t->name = fileName;
  textures_[fileName] = t;
  return t;
}

TexturePtr TextureCache::addImage(const Image& image, const std::string& key) {
  if (!key.empty()) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
  }
  if (image.width <= 0 || image.height <= 0) return nullptr;
  if (!image.pixels.empty() &&
      image.pixels.size() != static_cast<size_t>(image.width) * image.height * 4u)
    return nullptr;
  const TextureId id = renderer_.createTexture(image);
  Renderer* renderer = &renderer_;
  std::shared_ptr<size_t> live = liveBytes_;
  auto* raw = new Texture;
  raw->id = id;
  raw->width = image.width;
  raw->height = image.height;
  raw->name = key;
  raw->premultiplied = true;
  *live += bytesOf(*raw);
  TexturePtr t(raw, [renderer, live](Texture* tex) {
    *live -= bytesOf(*tex);
    if (tex->id != 0) renderer->destroyTexture(tex->id);
    delete tex;
  });
  if (!key.empty()) textures_[key] = t;
  return t;
}

TexturePtr TextureCache::getTexture(const std::string& fileName) const {
  auto it = textures_.find(fileName);
  return it == textures_.end() ? nullptr : it->second;
}

size_t TextureCache::memoryBytes() const {
  return *liveBytes_;
}

size_t TextureCache::cachedBytes() const {
  size_t total = 0;
  for (const auto& [name, t] : textures_) total += bytesOf(*t);
  return total;
}

void TextureCache::removeAll() {
  textures_.clear();
  failed_.clear();
}

}  // namespace cb
