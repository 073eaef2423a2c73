/*
 * Reads one asset by pack name and turns the read's outcome into true or false, with each failure
 * told either to the log or to the caller's own report.
 */
#include "platform/core/asset_bytes.h"

#include "engine/assets/asset_source.h"
#include "engine/core/log.h"

namespace cb::core {

bool readAssetBytes(AssetSource& assets, const std::string& name, std::vector<unsigned char>& out,
                    const BrokenAsset& broken) {
  auto fail = [&](const std::string& what) {
    if (broken)
      broken(name, what);
    else
      log("%s: %s", name.c_str(), what.c_str());
    return false;
  };
  std::string error;
  switch (assets.read(name, out, error)) {
    case AssetSource::Read::Ok:
      // A read can succeed with no bytes, so true means at least one.
      if (!out.empty()) return true;
      return fail("the file is empty");
    case AssetSource::Read::Missing:
      log("%s: not in the content pack", name.c_str());
      return false;
    case AssetSource::Read::Failed:
      return fail(error);
  }
  return false;
}

}  // namespace cb::core
