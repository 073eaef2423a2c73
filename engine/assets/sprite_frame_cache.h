#pragma once
// Sprite frames from atlas plists (TexturePacker formats 2 and 3: trimmed frames, offsets,
// rotated frames, aliases). Adding an atlas already held reads nothing.

#include <map>
#include <set>
#include <string>

#include "engine/assets/texture.h"

namespace cb {

class AssetStore;
class TextureCache;

class SpriteFrameCache {
 public:
  SpriteFrameCache(AssetStore& assets, TextureCache& textures);
  void addSpriteFramesWithFile(const std::string& plistName);
  bool isAtlasLoaded(const std::string& plistName) const;
  // nullptr when no atlas holds the name (not counted here: Sprite counts it).
  SpriteFramePtr getSpriteFrameByName(const std::string& name) const;
  void addSpriteFrame(SpriteFramePtr frame);
  // How many atlas files were actually read (a second add of the same atlas reads nothing).
  size_t atlasFilesRead() const { return filesRead_; }
  size_t frameCount() const { return frames_.size(); }

 private:
  AssetStore& assets_;
  TextureCache& textures_;
  std::map<std::string, SpriteFramePtr> frames_;
  std::set<std::string> loaded_;
  size_t filesRead_ = 0;
};

}  // namespace cb
