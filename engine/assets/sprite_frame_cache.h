#pragma once
// Sprite frames from atlas plists (TexturePacker formats 2 and 3: trimmed frames, offsets,
// rotated frames, aliases). Adding an atlas already held reads nothing. Adding one makes all its
// frames known at once (names, sizes, offsets); its page's pixels are decoded when one of its
// frames is first drawn (see TextureCache::addPage).

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/texture.h"

namespace cb {

class AssetStore;
class TextureCache;
class Value;

// One frame of an atlas plist as the file describes it.
struct AtlasFrame {
  std::string name;
  Rect rect;             // in the texture, pixels, top-left origin, unrotated trimmed w,h
  bool rotated = false;  // stored turned 90 degrees clockwise
  Vec2 offset;           // trimmed centre minus untrimmed centre, y up
  Size originalSize;     // untrimmed size
  std::vector<std::string> aliases;
};

struct AtlasData {
  int format = 0;
  std::string textureFile;  // realTextureFileName, else textureFileName ("" when neither)
  Size size;                // metadata size ({0,0} when absent)
  bool premultipliedAlpha = false;
  std::vector<AtlasFrame> frames;
  // One line per frame (or metadata entry) that was skipped, naming the key path and the fault.
  std::vector<std::string> errors;
  // The names of the frames that were skipped.
  std::vector<std::string> badFrames;
};

// Reads the frames and metadata of an atlas plist that is already parsed, without touching the
// disk (formats 0 to 3). Bad frames are skipped with a line in `errors`; it never throws.
AtlasData parseAtlas(const Value& root);
// Reads the numbers of a "{x,y}" / "{{x,y},{w,h}}" text: every [-+]?\d*\.?\d+([eE][-+]?\d+)?
// token in order. True when exactly `count` finite numbers are found.
bool parseAtlasNumbers(const std::string& text, float* out, size_t count);

class SpriteFrameCache {
 public:
  SpriteFrameCache(AssetStore& assets, TextureCache& textures);
  void addSpriteFramesWithFile(const std::string& plistName);
  bool isAtlasLoaded(const std::string& plistName) const;
  // nullptr when no atlas holds the name (not counted here: Sprite counts it).
  SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
  // True for a frame that an atlas lists but that cannot be used (its entry is faulty): already
  // reported with its atlas, so a sprite asking for it does not count it again. (A frame of a
  // missing or broken page, or one lying outside its page, is held all the same, drawn as the
  // placeholder.)
  bool isKnownUnusable(const std::string& frameName) const;
  void addSpriteFrame(SpriteFramePtr frame);
  // How many atlas files were actually read (a second add of the same atlas reads nothing).
  size_t atlasFilesRead() const { return filesRead_; }
  size_t frameCount() const { return frames_.size(); }
  void removeAll();

 private:
  // A page without pixels, sized for the atlas's frames, for frames whose own page cannot be used.
  static TexturePtr standInPage(const AtlasData& data, const std::string& textureName);
  AssetStore& assets_;
  TextureCache& textures_;
  std::map<std::string, SpriteFramePtr> frames_;
  std::set<std::string> loaded_;
  std::set<std::string> unusable_;
  size_t filesRead_ = 0;
};

}  // namespace cb
