#include "engine/assets/texture_cache.h"

#include <memory>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/image_decoder.h"
#include "engine/render/renderer.h"

namespace cb {

namespace {

size_t bytesOf(const Texture& t) {
  return static_cast<size_t>(t.width) * static_cast<size_t>(t.height) * 4u;
}

}  // namespace

TextureCache::TextureCache(AssetStore& assets, ImageDecoder& decoder, Renderer& renderer)
    : assets_(assets), decoder_(decoder), renderer_(renderer) {}

TextureCache::~TextureCache() {
  removeAll();
}

TexturePtr TextureCache::addImage(const std::string& fileName) {
  auto it = textures_.find(fileName);
  if (it != textures_.end()) return it->second;
  if (failed_.count(fileName)) return nullptr;
  std::vector<unsigned char> bytes;
  if (!assets_.readBytes(fileName, bytes)) return nullptr;
  Image image;
  std::string error;
  if (!decodeWithinLimit(decoder_, bytes.data(), bytes.size(), kMaxPictureSide, image, error)) {
    failed_.insert(fileName);
    assets_.reportBroken(fileName, error);
    return nullptr;
  }
  bytes = {};  // the file's bytes go before the upload
  TexturePtr t = addImage(image, std::string());
  if (!t) return nullptr;
  t->name = fileName;
  textures_[fileName] = t;
  return t;
}

TexturePtr TextureCache::addEncodedImage(const unsigned char* data, size_t size,
                                         const std::string& key, std::string& error) {
  if (!key.empty()) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
  }
  Image image;
  if (!decodeWithinLimit(decoder_, data, size, kMaxPictureSide, image, error)) return nullptr;
  return addImage(image, key);
}

TexturePtr TextureCache::addImage(const Image& image, const std::string& key) {
  if (!key.empty()) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
  }
  if (image.width <= 0 || image.height <= 0) return nullptr;
  if (!image.pixels.empty() && image.pixels.size() != image.expectedBytes()) return nullptr;
  const TextureId id = renderer_.createTexture(image);
  Renderer* renderer = &renderer_;
  std::shared_ptr<Live> live = live_;
  auto* raw = new Texture;
  raw->id = id;
  raw->width = image.width;
  raw->height = image.height;
  raw->name = key;
  raw->premultiplied = true;
  live->bytes += bytesOf(*raw);
  ++live->count;
  TexturePtr t(raw, [renderer, live](Texture* tex) {
    live->bytes -= bytesOf(*tex);
    --live->count;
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
  return live_->bytes;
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
