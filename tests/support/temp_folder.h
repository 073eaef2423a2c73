#pragma once
// A folder of the test's own under the system's temporary folder, removed with everything in it
// when the helper goes. Every test that needs a scratch folder makes it here. A test that cannot
// have one fails at once: it never works in a folder it shares with others (and never removes
// what is in one).

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace test_support {

class TempFolder {
 public:
  explicit TempFolder(const std::string& prefix = "cb-test-") {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string templ =
        ((ec ? std::filesystem::path("/tmp") : base) / (prefix + "XXXXXX")).string();
    if (!mkdtemp(templ.data())) {
      const std::string why =
          "cannot make a temporary folder " + templ + ": " + std::strerror(errno);
      ADD_FAILURE() << why;
      throw std::runtime_error(why);
    }
    path_ = templ;
  }
  ~TempFolder() {
    std::error_code ec;
    // A test may have made parts read-only; give them back before removing.
    std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // The folder as text, and a file in it.
  std::string text() const { return path_.string(); }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace test_support
