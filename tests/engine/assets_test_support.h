#pragma once
// Small helpers shared by the asset, atlas, particle, label, settings and audio tests: a temporary
// folder, file writing, the fixture folder, an asset store over a folder and a capture of the
// engine's log lines.

#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

#include "tests/support/temp_folder.h"
#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "platform/files/folder_asset_source.h"

namespace assets_test {

namespace fs = std::filesystem;

// tests/fixtures/assets
inline std::string fixtures() {
  if (const char* env = std::getenv("CB_TEST_FIXTURES"); env && *env)
    return std::string(env) + "/fixtures/assets";
  return std::string(CB_TEST_FIXTURES) + "/fixtures/assets";
}

class TempDir {
 public:
  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return folder_.file(name); }

 private:
  test_support::TempFolder folder_{"cb-assets-test-"};
  std::string path_ = folder_.text();
};

inline void writeFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

inline std::string readFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void copyFixture(const std::string& name, const TempDir& to,
                        const std::string& as = std::string()) {
  std::error_code ec;
  fs::copy_file(fixtures() + "/" + name, to.file(as.empty() ? name : as),
                fs::copy_options::overwrite_existing, ec);
}

// An asset store over a folder, as the desktop and headless drivers read the content pack.
struct FolderPack {
  explicit FolderPack(const std::string& folder) : source(folder), store(source) {}
  cb::files::FolderAssetSource source;
  cb::AssetStore store;
};

// Runs `fn` in a child process that is killed after `seconds`: true when it returned true in
// time. For code that must not block (a FIFO where a file should be): without the fault mended the
// test fails in seconds instead of hanging the suite.
inline bool finishesWithin(unsigned seconds, const std::function<bool()>& fn) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    alarm(seconds);
    _exit(fn() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// Collects the engine's log lines while it lives (and keeps them off stderr).
class LogCapture {
 public:
  LogCapture() {
    previous_ = cb::setLogSink([this](const std::string& line) { lines_.push_back(line); }, false);
  }
  ~LogCapture() { cb::setLogSink(previous_, true); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;
  const std::vector<std::string>& lines() const { return lines_; }
  size_t countContaining(const std::string& part) const {
    size_t n = 0;
    for (const auto& l : lines_)
      if (l.find(part) != std::string::npos) ++n;
    return n;
  }
  void clear() { lines_.clear(); }

 private:
  cb::LogSink previous_;
  std::vector<std::string> lines_;
};

}  // namespace assets_test
