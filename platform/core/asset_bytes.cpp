#include "platform/core/asset_bytes.h"

#include "engine/assets/asset_source.h"
#include "engine/core/log.h"

namespace cb::core {

bool readAssetBytes(AssetSource& assets, const std::string& name, std::vector<unsigned char>& out) {
  std::string error;
  switch (assets.read(name, out, error)) {
    case AssetSource::Read::Ok:
      if (!out.empty()) return true;
      log("%s: the file is empty", name.c_str());
      return false;
    case AssetSource::Read::Missing:
      log("%s: not in the content pack", name.c_str());
      return false;
    case AssetSource::Read::Failed:
      log("%s: %s", name.c_str(), error.c_str());
      return false;
  }
  return false;
}

}  // namespace cb::core
