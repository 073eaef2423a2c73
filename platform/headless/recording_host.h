#pragma once
// A host bridge that only records the methods it is asked to call, in order.

#include <string>
#include <vector>

#include "engine/services/host_bridge.h"

namespace cb::headless {

class RecordingHost : public HostBridge {
 public:
  void callStaticVoid(const std::string& method) override;
  const std::vector<std::string>& calls() const { return calls_; }
  void clear() { calls_.clear(); }

 private:
  std::vector<std::string> calls_;
};

}  // namespace cb::headless
