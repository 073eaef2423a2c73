#include "platform/web/web_asset_source.h"

#include <emscripten.h>

#include <sstream>

// clang-format off
EM_JS(int, cb_js_part_arrived, (int part), { return Module.cb.partArrived(part) ? 1 : 0; });
// clang-format on

namespace cb::web {

WebAssetSource::WebAssetSource(std::string folder, const std::string& layout)
    : FolderAssetSource(std::move(folder)) {
  std::istringstream lines(layout);
  for (std::string line; std::getline(lines, line);) {
    std::istringstream in(line);
    std::string kind, name;
    int part = 0;
    if (!(in >> kind >> part)) continue;
    std::getline(in >> std::ws, name);  // a name may hold spaces ("hair trimmer.mp3")
    if (kind == "file")
      partOfFile_[name] = part;
    else if (kind == "scene")
      partOfScene_[name] = part;
    else if (kind == "parts")
      parts_ = part;
  }
  arrived_.assign(size_t(parts_), false);
}

bool WebAssetSource::arrived(int part) const {
  if (part < 0 || part >= parts_) return true;
  if (!arrived_[size_t(part)] && cb_js_part_arrived(part)) arrived_[size_t(part)] = true;
  return arrived_[size_t(part)];
}

bool WebAssetSource::pending(const std::string& name) const {
  auto it = partOfFile_.find(name);
  return it != partOfFile_.end() && !arrived(it->second);
}

bool WebAssetSource::readyFor(const std::string& sceneName) const {
  auto it = partOfScene_.find(sceneName);
  const int needs = it == partOfScene_.end() ? parts_ - 1 : it->second;
  for (int p = 0; p <= needs; ++p)
    if (!arrived(p)) return false;
  return true;
}

std::string WebAssetSource::describe() const {
  return "the page's content pack (" + std::to_string(parts_) + " parts)";
}

}  // namespace cb::web
