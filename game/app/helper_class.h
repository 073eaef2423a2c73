#pragma once
// Small static helpers of the application core.

#include <string>

class HelperClass {
 public:
  HelperClass() = delete;

  // The stored bool of `key`; false when the key was never written.
  static bool GET_BLN_KEY(std::string key);
};
