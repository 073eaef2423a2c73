#pragma once
// A content pack in a fresh temporary folder for a test: every file of a real pack is linked in
// except the ones the test writes itself. The folder goes with the object.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <system_error>
#include "tests/support/temp_folder.h"

namespace pack_test {

class LinkedPack {
 public:
  // `own`: the file names left out of the links, for the test to write; `prefix` names the
  // temporary folder.
  LinkedPack(const std::filesystem::path& pack, const std::set<std::string>& own,
             const std::string& prefix)
      : folder_(prefix), dir_(folder_.path()) {
    namespace fs = std::filesystem;
    for (const auto& entry : fs::directory_iterator(pack)) {
      if (own.count(entry.path().filename().string()) == 0) {
        fs::create_symlink(entry.path(), dir_ / entry.path().filename());
      }
    }
  }
  LinkedPack(const LinkedPack&) = delete;
  LinkedPack& operator=(const LinkedPack&) = delete;

  // The test's own file `name`, written afresh.
  void write(const std::string& name, const std::string& text) {
    forget(name);
    std::ofstream(dir_ / name) << text;
  }
  // No file `name` in the pack.
  void forget(const std::string& name) {
    std::error_code ec;
    std::filesystem::remove(dir_ / name, ec);
  }
  std::string path() const { return dir_.string(); }

 private:
  test_support::TempFolder folder_;
  std::filesystem::path dir_;
};

}  // namespace pack_test
