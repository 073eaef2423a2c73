#pragma once
// `make soak` sets CB_SOAK=1: the monkey, the customer soak and the damaged packs then play their
// long versions.

#include <cstdlib>
#include <string>

namespace test_support {

inline bool soakMode() {
  const char* v = std::getenv("CB_SOAK");
  return v && *v && std::string(v) != "0";
}

}  // namespace test_support
