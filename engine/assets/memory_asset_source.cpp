/*
 * Serves assets from a map keyed by name; adding a name again replaces its bytes, and removing an
 * unknown name does nothing.
 */
#include "engine/assets/memory_asset_source.h"

namespace cb {

void MemoryAssetSource::add(const std::string& name, std::vector<unsigned char> bytes) {
  assets_[name] = std::move(bytes);
}

void MemoryAssetSource::add(const std::string& name, const std::string& bytes) {
  assets_[name] = std::vector<unsigned char>(bytes.begin(), bytes.end());
}

void MemoryAssetSource::remove(const std::string& name) {
  assets_.erase(name);
}

bool MemoryAssetSource::contains(const std::string& name) const {
  return assets_.count(name) != 0;
}

AssetSource::Read MemoryAssetSource::read(const std::string& name, std::vector<unsigned char>& out,
                                          std::string& error) {
  ++reads_;
  out.clear();
  auto it = assets_.find(name);
  if (it == assets_.end()) return Read::Missing;
  // Copied, not moved, so the caller may change its bytes and the next read still finds the asset
  // whole.
  out = it->second;
  return Read::Ok;
}

}  // namespace cb
