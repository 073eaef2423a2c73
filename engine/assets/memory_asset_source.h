#pragma once
// A content pack held in memory: assets added by name (tests, and the default of an Engine made
// without a pack, which then holds nothing).

#include <map>
#include <string>
#include <vector>

#include "engine/assets/asset_source.h"

namespace cb {

class MemoryAssetSource : public AssetSource {
 public:
  void add(const std::string& name, std::vector<unsigned char> bytes);
  void add(const std::string& name, const std::string& bytes);
  void remove(const std::string& name);

  bool contains(const std::string& name) const override;
  Read read(const std::string& name, std::vector<unsigned char>& out, std::string& error) override;
  std::string describe() const override { return "the assets in memory"; }
  // How many reads were asked of this source (a read of a missing name counts too).
  size_t readCount() const { return reads_; }

 private:
  std::map<std::string, std::vector<unsigned char>> assets_;
  size_t reads_ = 0;
};

}  // namespace cb
