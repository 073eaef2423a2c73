#pragma once
// The content pack as a folder of files (the desktop window and headless runs): an asset is the
// regular file of that name in the folder.

#include <string>

#include "engine/assets/asset_source.h"

namespace cb::files {

class FolderAssetSource : public AssetSource {
 public:
  // No asset of ours comes near this; a larger file is refused rather than read.
  static constexpr size_t kMaxAssetBytes = 64u << 20;

  explicit FolderAssetSource(std::string folder);
  bool contains(const std::string& name) const override;
  Read read(const std::string& name, std::vector<unsigned char>& out, std::string& error) override;
  std::string describe() const override { return folder_; }
  const std::string& folder() const { return folder_; }

 private:
  std::string pathOf(const std::string& name) const;
  std::string folder_;
};

}  // namespace cb::files
