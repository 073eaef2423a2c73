#pragma once
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/render/image.h"

namespace cb {

class AssetStore;
class DrawList;
class ImageDecoder;
class Renderer;

// Pictures by file name, each read, decoded and uploaded once. A picture that declares more than
// kMaxPictureSide pixels on a side is refused before its pixels are decoded.
//
// Atlas pages (addPage) are checked and sized when they are added but decoded and uploaded when
// one of their frames is first drawn, so adding every atlas of the game costs reading their
// files, not decoding them, and a page no scene draws is never decoded.
class TextureCache {
 public:
  TextureCache(AssetStore& assets, ImageDecoder& decoder, Renderer& renderer);
  ~TextureCache();
  // nullptr when missing or unusable (counted, or reported as broken, once).
  TexturePtr addImage(const std::string& fileName);
  // An atlas page: its size (from the header) and a check of the whole file now, its pixels at
  // its first draw (a decoder without pixels makes it at once). nullptr when missing or broken
  // (counted, or reported, once); a page whose pixels turn out not to decode at the first draw
  // is reported then and draws nothing.
  TexturePtr addPage(const std::string& fileName);
  // From the bytes of a picture file held elsewhere (a particle file's embedded picture), cached
  // under `key`. nullptr with `error` when they do not decode.
  TexturePtr addEncodedImage(const unsigned char* data, size_t size, const std::string& key,
                             std::string& error);
  // From decoded pixels (labels, embedded particle pictures); key "" = not cached.
  TexturePtr addImage(const Image& image, const std::string& key);
  TexturePtr getTexture(const std::string& fileName) const;
  // What stands in for a picture that is missing or broken: a plain pink box with a darker
  // border, drawn stretched over the picture's own box so that it is seen, and its box kept,
  // where the picture should be. Made once.
  TexturePtr placeholder();
  // Its texture id once made (0 before).
  TextureId placeholderId() const { return placeholder_ ? placeholder_->id : 0; }
  // The size a picture file that did not decode declares in its header ({0, 0} when even that
  // cannot be read, or it was never tried).
  Size declaredSize(const std::string& fileName) const;
  // Bytes of texture memory held (width * height * 4 per texture): every texture this cache made
  // that is still alive, cached or not (a label's texture counts while the label holds it).
  size_t memoryBytes() const;
  // The same, for the cached pictures only.
  size_t cachedBytes() const;
  // Cached pictures.
  size_t count() const { return textures_.size(); }
  // Textures this cache made that are still alive, cached or not (with memoryBytes, what the
  // soak watches for textures that pile up).
  size_t liveCount() const { return *liveCount_; }
  // Atlas pages added, and how many of them have been decoded and uploaded so far.
  size_t pagesAdded() const;
  size_t pagesUploaded() const;
  void removeAll();

  // Picture files (addImage by name) are checked and sized at once but decoded at their first
  // draw, as atlas pages are (the window's drivers; elsewhere they are decoded when added).
  void setDecodeFilesAtFirstDraw(bool later) { filesAtFirstDraw_ = later; }
  // A scene's first frame: `draw` draws it into a list that is thrown away, and every picture it
  // shows that still waits for its pixels is decoded now, side by side on several threads where
  // the decoder allows it, and uploaded in the order the frame asks for them. Nothing happens
  // while no picture waits.
  void decodeWaiting(const std::function<void(DrawList&)>& draw);

  // Keep a copy of the pixels of every picture made from pixels rather than from a file (labels,
  // particle files' embedded pictures; small), so that they can be made again after the renderer
  // lost its pictures. Pictures from the pack keep no copy: they are decoded from it again.
  void setKeepPixelsWithoutFile(bool keep) { keepPixelsWithoutFile_ = keep; }
  // The renderer lost the pixels of every texture (a lost GL context, now back): each picture
  // of the pack is decoded again at its next draw, every other is made again from its kept
  // pixels (one without them stays as the renderer left it). Says in one line how many of each.
  void pixelsLost();

 private:
  class Pages;
  // Reads a picture's bytes, or reports why not; false for a missing or known-broken picture.
  bool readPicture(const std::string& fileName, std::vector<unsigned char>& bytes);
  void noteDeclaredSize(const std::string& fileName, const std::vector<unsigned char>& bytes);
  TexturePtr makeTexture(int width, int height, const std::string& key);
  // A picture checked and sized now, its pixels decoded at its first draw.
  TexturePtr addWaiting(const std::string& fileName, bool page);
  // Uploads decoded pixels (cached under a non-empty key), keeping a copy when asked.
  TexturePtr uploadPixels(const Image& image, const std::string& key, bool keep);
  AssetStore& assets_;
  ImageDecoder& decoder_;
  Renderer& renderer_;
  std::map<std::string, TexturePtr> textures_;
  std::set<std::string> failed_;          // pictures that did not decode: not tried again
  std::map<std::string, Size> declared_;  // ... and the sizes their headers declare
  TexturePtr placeholder_;
  // Shared with each texture's deleter, so a texture that outlives the cache stays accounted.
  std::shared_ptr<size_t> liveBytes_ = std::make_shared<size_t>(0);
  std::shared_ptr<size_t> liveCount_ = std::make_shared<size_t>(0);
  // Every texture this cache made that is still alive (its deleter takes it out).
  std::shared_ptr<std::set<Texture*>> live_ = std::make_shared<std::set<Texture*>>();
  std::shared_ptr<Pages> pages_;
  bool keepPixelsWithoutFile_ = false;
  bool filesAtFirstDraw_ = false;
  // A scene's pictures are decoded side by side on at most this many threads.
  static constexpr size_t kMaxDecodeThreads = 8;
};

}  // namespace cb
