#include "platform/core/finger_ids.h"

#include <set>

namespace cb::core {

int FingerIds::begin(int64_t touch) {
  auto it = ids_.find(touch);
  if (it != ids_.end()) return it->second;
  std::set<int> used;
  if (mouseDown_) used.insert(0);
  for (const auto& [t, id] : ids_) used.insert(id);
  // With ids 0, 1 and 3 in use, the search stops at 2.
  int id = 0;
  while (used.count(id)) ++id;
  ids_[touch] = id;
  return id;
}

int FingerIds::find(int64_t touch) const {
  auto it = ids_.find(touch);
  return it == ids_.end() ? -1 : it->second;
}

int FingerIds::end(int64_t touch) {
  auto it = ids_.find(touch);
  if (it == ids_.end()) return -1;
  const int id = it->second;
  ids_.erase(it);
  return id;
}

std::vector<int> FingerIds::releaseAll() {
  std::set<int> down;
  if (mouseDown_) down.insert(0);
  for (const auto& [t, id] : ids_) down.insert(id);
  ids_.clear();
  mouseDown_ = false;
  return {down.begin(), down.end()};
}

}  // namespace cb::core
