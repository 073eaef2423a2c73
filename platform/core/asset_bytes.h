#pragma once
// A driver's own read of an asset (a sound device's): the bytes by pack name through the asset
// source the engine reads from, with one line naming the asset when it cannot be had.

#include <functional>
#include <string>
#include <vector>

namespace cb {
class AssetSource;
}

namespace cb::core {

// Told about an asset that is there but cannot be used (unreadable, empty): the sound devices
// report it as broken, so it is counted.
using BrokenAsset = std::function<void(const std::string& name, const std::string& what)>;

// False when the asset is missing ("<name>: not in the content pack"), unreadable or empty (told
// to `broken`, or logged as "<name>: <why>" without one).
bool readAssetBytes(AssetSource& assets, const std::string& name, std::vector<unsigned char>& out,
                    const BrokenAsset& broken = {});

}  // namespace cb::core
