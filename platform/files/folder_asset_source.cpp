/*
 * Serves assets by joining the name to the folder and leaving the file checks to regular_file;
 * nothing is cached, so each call looks at the disk afresh.
 */
#include "platform/files/folder_asset_source.h"

#include "platform/files/regular_file.h"

namespace cb::files {

FolderAssetSource::FolderAssetSource(std::string folder) : folder_(std::move(folder)) {}

// "pack" and "pack/" both turn a.png into pack/a.png; an empty folder leaves the name as it is.
std::string FolderAssetSource::pathOf(const std::string& name) const {
  if (folder_.empty()) return name;
  return folder_.back() == '/' ? folder_ + name : folder_ + "/" + name;
}

bool FolderAssetSource::contains(const std::string& name) const {
  return isRegularFile(pathOf(name));
}

AssetSource::Read FolderAssetSource::read(const std::string& name, std::vector<unsigned char>& out,
                                          std::string& error) {
  switch (readRegularFile(pathOf(name), kMaxAssetBytes, out, error)) {
    case FileRead::Ok:
      return Read::Ok;
    case FileRead::Missing:
      return Read::Missing;
    case FileRead::Failed:
    case FileRead::Unreadable:
      break;
  }
  return Read::Failed;
}

}  // namespace cb::files
