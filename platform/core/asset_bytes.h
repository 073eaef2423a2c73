#pragma once
// A driver's own read of an asset (a sound device's): the bytes by pack name through the asset
// source the engine reads from, with one log line naming the asset when it cannot be had.

#include <string>
#include <vector>

namespace cb {
class AssetSource;
}

namespace cb::core {

// False, after one line "<name>: <why>", when the asset is missing, unreadable or empty.
bool readAssetBytes(AssetSource& assets, const std::string& name, std::vector<unsigned char>& out);

}  // namespace cb::core
