#pragma once
// The browser's content pack: the files of the pack's parts (pack.json, made by content/web_pack)
// as the page has written them into its file system at /assets. The first part is there before
// the game starts; the others arrive behind it, in order, while the title and the shop play. A
// file of a part still on its way is pending, not missing, and a scene is ready once every part
// up to the first that names it has arrived (a scene no part names needs them all).

#include <map>
#include <string>
#include <vector>

#include "platform/files/folder_asset_source.h"

namespace cb::web {

class WebAssetSource : public files::FolderAssetSource {
 public:
  // The layout as the page read it from pack.json: lines "file PART NAME", "scene PART NAME" and
  // "parts COUNT". Without a layout (a page that preloads the whole pack) nothing is pending.
  WebAssetSource(std::string folder, const std::string& layout);
  bool pending(const std::string& name) const override;
  bool readyFor(const std::string& sceneName) const override;
  std::string describe() const override;

  // True once the page has written the part's files (asked of the page each time: the parts
  // arrive between frames).
  bool arrived(int part) const;
  int parts() const { return parts_; }

 private:
  std::map<std::string, int> partOfFile_;
  std::map<std::string, int> partOfScene_;
  int parts_ = 0;
  mutable std::vector<bool> arrived_;  // once there, a part stays
};

}  // namespace cb::web
