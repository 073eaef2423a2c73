#include "engine/assets/texture_cache.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <memory>
#include <set>
#include <system_error>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/image_decoder.h"
#include "engine/core/log.h"
#include "engine/render/renderer.h"

#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
#include <thread>
#endif

namespace cb {

namespace {

size_t bytesOf(int width, int height) {
  // Widened before multiplying: 30000 by 30000 by 4 is 3.6 billion, which would overflow an int.
  return static_cast<size_t>(width) * static_cast<size_t>(height) * 4u;
}

// No pixel of `r` (texture pixels, top-left origin) below full alpha.
bool regionOpaque(const Image& image, const Rect& r) {
  // Without a full set of pixels the opacity is unknown, and unknown counts as not opaque.
  if (image.pixels.size() != image.expectedBytes() || image.expectedBytes() == 0) return false;
  // Rounded outwards so that partly covered pixels are tested too: a span from 1.5 to 3.2 tests
  // columns 1 to 3. The clamp keeps the scan inside the picture.
  const int x0 = std::clamp(static_cast<int>(std::floor(r.getMinX())), 0, image.width);
  const int y0 = std::clamp(static_cast<int>(std::floor(r.getMinY())), 0, image.height);
  const int x1 = std::clamp(static_cast<int>(std::ceil(r.getMaxX())), 0, image.width);
  const int y1 = std::clamp(static_cast<int>(std::ceil(r.getMaxY())), 0, image.height);
  if (x1 <= x0 || y1 <= y0) return false;
  const uint8_t* px = image.pixels.data();
  for (int y = y0; y < y1; ++y) {
    // Four bytes a pixel with alpha last, hence the 3.
    const uint8_t* a = px + (static_cast<size_t>(y) * image.width + x0) * 4 + 3;
    for (int x = x0; x < x1; ++x, a += 4) {
      if (*a != 255) return false;
    }
  }
  return true;
}

// What the decoded pixels say about the texture's and its regions' opacity.
void noteOpacity(Texture& t, const Image& image) {
  // A fully opaque picture settles its regions without scanning them.
  t.opaque = image.opaque;
  for (Texture::Region& region : t.regions())
    region.opaque = image.opaque || regionOpaque(image, region.rect);
}

}  // namespace

// Decodes and uploads an atlas page (or a picture file that waits for its first draw) when it is
// first drawn. While a scene's pictures are being gathered (decodeWaiting) a page asked for is
// only noted and keeps waiting; one decoded ahead is taken from what was decoded.
class TextureCache::Pages : public TexturePixelSource {
 public:
  Pages(TextureCache& cache) : cache_(cache) {}
  void upload(Texture& t) override {
    if (gathering) {
      gathered.push_back(&t);
      t.waitFor(cache_.pages_);
      return;
    }
    auto ahead = decodedAhead.find(&t);
    if (ahead != decodedAhead.end()) {
      Decoded d = std::move(ahead->second);
      decodedAhead.erase(ahead);
      finish(t, d);
      return;
    }
    Decoded d;
    if (!cache_.readPicture(t.name, d.bytes)) return;
    decode(cache_.decoder_, d);
    finish(t, d);
  }

  // A picture's bytes and what became of them.
  struct Decoded {
    std::vector<unsigned char> bytes;
    Image image;
    std::string error;
    bool ok = false;
  };
  // Any thread, where the decoder allows it: touches nothing but `d`.
  static void decode(ImageDecoder& decoder, Decoded& d) {
    d.ok = decodeWithinLimit(decoder, d.bytes.data(), d.bytes.size(), kMaxPictureSide, d.image,
                             d.error);
    d.bytes = {};  // the file's bytes go before the upload
  }

  size_t added = 0;
  size_t uploaded = 0;
  bool gathering = false;
  std::vector<Texture*> gathered;
  std::map<const Texture*, Decoded> decodedAhead;

 private:
  void finish(Texture& t, Decoded& d) {
    if (!d.ok || d.image.width != t.width || d.image.height != t.height) {
      if (d.error.empty()) d.error = "the picture changed its size since it was loaded";
      cache_.failed_.insert(t.name);
      cache_.assets_.reportBroken(t.name, d.error + "; its frames show a placeholder");
      return;
    }
    noteOpacity(t, d.image);
    t.id = cache_.renderer_.createTexture(d.image);
    t.heldBytes = bytesOf(t.width, t.height);
    *cache_.liveBytes_ += t.heldBytes;
    if (t.page) ++uploaded;
  }
  TextureCache& cache_;
};

TextureCache::TextureCache(AssetStore& assets, ImageDecoder& decoder, Renderer& renderer)
    : assets_(assets),
      decoder_(decoder),
      renderer_(renderer),
      pages_(std::make_shared<Pages>(*this)) {}

TextureCache::~TextureCache() {
  // Textures held elsewhere survive this. Their deleters still use the renderer, which must
  // therefore outlive them.
  removeAll();
  pages_.reset();  // pages still held elsewhere stop waiting for pixels
}

bool TextureCache::readPicture(const std::string& fileName, std::vector<unsigned char>& bytes) {
  if (failed_.count(fileName)) return false;
  return assets_.readBytes(fileName, bytes);
}

TexturePtr TextureCache::addImage(const std::string& fileName) {
  auto it = textures_.find(fileName);
  if (it != textures_.end()) return it->second;
  if (filesAtFirstDraw_ && decoder_.givesPixels()) return addWaiting(fileName, false);
  std::vector<unsigned char> bytes;
  if (!readPicture(fileName, bytes)) return nullptr;
  Image image;
  std::string error;
  if (!decodeWithinLimit(decoder_, bytes.data(), bytes.size(), kMaxPictureSide, image, error)) {
    failed_.insert(fileName);
    noteDeclaredSize(fileName, bytes);
    assets_.reportBroken(fileName, error);
    return nullptr;
  }
  bytes = {};  // the file's bytes go before the upload
  TexturePtr t = uploadPixels(image, std::string(), false);
  if (!t) return nullptr;
  t->name = fileName;
  t->fromFile = true;
  textures_[fileName] = t;
  return t;
}

TexturePtr TextureCache::addPage(const std::string& fileName) {
  auto it = textures_.find(fileName);
  if (it != textures_.end()) return it->second;
  // Nothing to decode later: sizes and checks now, as for any picture.
  if (!decoder_.givesPixels()) {
    TexturePtr t = addImage(fileName);
    if (t) ++pages_->added, ++pages_->uploaded;
    return t;
  }
  return addWaiting(fileName, true);
}

TexturePtr TextureCache::addWaiting(const std::string& fileName, bool page) {
  std::vector<unsigned char> bytes;
  if (!readPicture(fileName, bytes)) return nullptr;
  ImageInfo info;
  std::string error;
  if (!checkWithinLimit(decoder_, bytes.data(), bytes.size(), kMaxPictureSide, info, error)) {
    failed_.insert(fileName);
    noteDeclaredSize(fileName, bytes);
    assets_.reportBroken(fileName, error);
    return nullptr;
  }
  TexturePtr t = makeTexture(info.width, info.height, fileName);
  t->fromFile = true;
  t->page = page;
  t->waitFor(pages_);
  textures_[fileName] = t;
  if (page) ++pages_->added;
  return t;
}

void TextureCache::decodeWaiting(const std::function<void(DrawList&)>& draw) {
  if (std::none_of(live_->begin(), live_->end(), [](const Texture* t) { return t->waiting(); }))
    return;
  pages_->gathering = true;
  DrawList looked;
  draw(looked);
  pages_->gathering = false;
  // Each once, in the order the frame first asks for them.
  std::vector<Texture*> found;
  std::set<const Texture*> seen;
  for (Texture* t : pages_->gathered) {
    if (seen.insert(t).second) found.push_back(t);
  }
  pages_->gathered.clear();

  // The bytes are read here, in order; the largest pictures are decoded first.
  std::vector<std::pair<Texture*, Pages::Decoded>> jobs;
  for (Texture* t : found) {
    Pages::Decoded d;
    if (readPicture(t->name, d.bytes)) jobs.emplace_back(t, std::move(d));
  }
  std::sort(jobs.begin(), jobs.end(), [](const auto& a, const auto& b) {
    return int64_t(a.first->width) * a.first->height > int64_t(b.first->width) * b.first->height;
  });
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i = next++; i < jobs.size(); i = next++) Pages::decode(decoder_, jobs[i].second);
  };
#if !defined(__EMSCRIPTEN__) || defined(__EMSCRIPTEN_PTHREADS__)
  std::vector<std::thread> helpers;
  if (decoder_.decodesInParallel() && jobs.size() > 1) {
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min({jobs.size(), cores, kMaxDecodeThreads}) - 1;
    try {
      for (size_t i = 0; i < count; ++i) helpers.emplace_back(work);
    } catch (const std::system_error&) {
      // No more threads to be had: this one decodes the rest.
    }
  }
  work();
  for (std::thread& h : helpers) h.join();
#else
  work();
#endif
  // Uploaded in the order they were found, as their first draw would have.
  for (auto& [t, d] : jobs) pages_->decodedAhead.emplace(t, std::move(d));
  for (Texture* t : found) {
    if (pages_->decodedAhead.count(t)) t->drawId();
  }
  pages_->decodedAhead.clear();
}

TexturePtr TextureCache::addEncodedImage(const unsigned char* data, size_t size,
                                         const std::string& key, std::string& error) {
  if (!key.empty()) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
  }
  Image image;
  // A failure goes back to the caller in `error`; it is neither reported nor remembered, so the
  // same key can be tried again.
  if (!decodeWithinLimit(decoder_, data, size, kMaxPictureSide, image, error)) return nullptr;
  return addImage(image, key);
}

TexturePtr TextureCache::makeTexture(int width, int height, const std::string& key) {
  Renderer* renderer = &renderer_;
  std::shared_ptr<size_t> live = liveBytes_;
  std::shared_ptr<size_t> count = liveCount_;
  std::shared_ptr<std::set<Texture*>> all = live_;
  auto* raw = new Texture;
  raw->width = width;
  raw->height = height;
  raw->name = key;
  raw->premultiplied = true;
  ++*count;
  all->insert(raw);
  return TexturePtr(raw, [renderer, live, count, all](Texture* tex) {
    *live -= tex->heldBytes;
    --*count;
    all->erase(tex);
    if (tex->id != 0) renderer->destroyTexture(tex->id);
    delete tex;
  });
}

TexturePtr TextureCache::addImage(const Image& image, const std::string& key) {
  if (!key.empty()) {
    auto it = textures_.find(key);
    if (it != textures_.end()) return it->second;
  }
  return uploadPixels(image, key, keepPixelsWithoutFile_);
}

TexturePtr TextureCache::uploadPixels(const Image& image, const std::string& key, bool keep) {
  if (image.width <= 0 || image.height <= 0) return nullptr;
  if (!image.pixels.empty() && image.pixels.size() != image.expectedBytes()) return nullptr;
  TexturePtr t = makeTexture(image.width, image.height, key);
  t->id = renderer_.createTexture(image);
  t->opaque = image.opaque;
  if (keep && !image.pixels.empty()) t->keptPixels = image;
  t->heldBytes = bytesOf(image.width, image.height);
  *liveBytes_ += t->heldBytes;
  if (!key.empty()) textures_[key] = t;
  return t;
}

void TextureCache::noteDeclaredSize(const std::string& fileName,
                                    const std::vector<unsigned char>& bytes) {
  ImageInfo info;
  std::string error;
  if (decoder_.probe(bytes.data(), bytes.size(), info, error) && info.width > 0 &&
      info.height > 0 && info.width <= kMaxPictureSide && info.height <= kMaxPictureSide)
    declared_[fileName] = Size(static_cast<float>(info.width), static_cast<float>(info.height));
}

Size TextureCache::declaredSize(const std::string& fileName) const {
  auto it = declared_.find(fileName);
  return it == declared_.end() ? Size() : it->second;
}

TexturePtr TextureCache::placeholder() {
  if (placeholder_) return placeholder_;
  constexpr int kSide = 64, kBorder = 3;
  Image image;
  image.width = image.height = kSide;
  image.pixels.assign(image.expectedBytes(), 255);
  image.opaque = true;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const bool edge = x < kBorder || y < kBorder || x >= kSide - kBorder || y >= kSide - kBorder;
      uint8_t* px = &image.pixels[(static_cast<size_t>(y) * kSide + x) * 4];
      px[0] = edge ? 200 : 250;
      px[1] = edge ? 60 : 212;
      px[2] = edge ? 130 : 228;
    }
  }
  placeholder_ = addImage(image, std::string());
  return placeholder_;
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
  // A page still waiting for its first draw adds 0.
  for (const auto& [name, t] : textures_) total += t->heldBytes;
  return total;
}

size_t TextureCache::pagesAdded() const {
  return pages_->added;
}

size_t TextureCache::pagesUploaded() const {
  return pages_->uploaded;
}

void TextureCache::pixelsLost() {
  size_t again = 0, fromCopy = 0, left = 0;
  for (Texture* t : *live_) {
    if (t->fromFile) {
      if (t->waiting()) continue;  // never drawn yet: decoded at its first draw anyway
      if (t->id != 0) renderer_.destroyTexture(t->id);
      t->id = 0;
      *liveBytes_ -= t->heldBytes;
      t->heldBytes = 0;
      if (t->page && pages_->uploaded > 0) --pages_->uploaded;
      t->waitFor(pages_);
      ++again;
    } else if (!t->keptPixels.pixels.empty()) {
      if (t->id != 0) renderer_.destroyTexture(t->id);
      t->id = renderer_.createTexture(t->keptPixels);
      ++fromCopy;
    } else if (t->id != 0) {
      ++left;
    }
  }
  log("textures: %zu pictures of the pack are decoded again at their next draw, %zu made again "
      "from their kept pixels, %zu left as the renderer made them again",
      again, fromCopy, left);
}

void TextureCache::removeAll() {
  textures_.clear();
  failed_.clear();
  declared_.clear();
  placeholder_.reset();
}

}  // namespace cb
