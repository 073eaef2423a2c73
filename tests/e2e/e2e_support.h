// What the end-to-end tests share: a temporary folder, reading a file back, and running the game
// binary with its output caught in that folder.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace e2e {

namespace fs = std::filesystem;

struct TempDir {
  fs::path path;
  TempDir() {
    std::string tmpl = (fs::temp_directory_path() / "cb-e2e-XXXXXX").string();
    path = mkdtemp(tmpl.data());
  }
  ~TempDir() { fs::remove_all(path); }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
};

inline std::string readFile(const fs::path& p) {
  std::ifstream f(p);
  std::stringstream ss;
  ss << f.rdbuf();
  return ss.str();
}

// Runs critter-boutique with the build's content pack and a fresh settings folder in `dir`;
// stdout goes to dir/out.txt and stderr to dir/err.txt. Returns the exit code (-1 if it died).
// With `seconds` the run is killed after that long and the code is 124 (timeout(1)'s).
inline int runGame(const std::string& args, const fs::path& dir, int seconds = 0) {
  const std::string limit = seconds > 0 ? "timeout -k 5 " + std::to_string(seconds) + " " : "";
  std::string cmd = limit + std::string(CB_BINARY_DIR) + "/critter-boutique --assets " + CB_ASSETS +
                    " --data-dir " + (dir / "data").string() + " " + args + " >" +
                    (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
  int status = std::system(cmd.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace e2e
