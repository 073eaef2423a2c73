// What the end-to-end tests share: a temporary folder, reading a file back, and running the game
// binary with its output caught in that folder.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include "tests/support/temp_folder.h"

namespace e2e {

namespace fs = std::filesystem;

struct TempDir {
  test_support::TempFolder folder{"cb-e2e-"};
  const fs::path& path = folder.path();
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
// What a run cost, as the kernel counted it for the process and the ones it waited for.
struct RunCost {
  double cpuSeconds = 0;  // user and system time
  double peakMb = 0;      // the largest resident set
};

inline int runGame(const std::string& args, const fs::path& dir, int seconds = 0,
                   RunCost* cost = nullptr) {
  const std::string limit = seconds > 0 ? "timeout -k 5 " + std::to_string(seconds) + " " : "";
  std::string cmd = limit + std::string(CB_BINARY_DIR) + "/critter-boutique --assets " + CB_ASSETS +
                    " --data-dir " + (dir / "data").string() + " " + args + " >" +
                    (dir / "out.txt").string() + " 2>" + (dir / "err.txt").string();
  if (!cost) {
    int status = std::system(cmd.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // A child of our own, so that wait4 gives this run's figures alone (the shell's, timeout's and
  // the game's).
  const pid_t pid = fork();
  if (pid < 0) return -1;
  if (pid == 0) {
    execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  struct rusage usage {};
  while (wait4(pid, &status, 0, &usage) < 0) {
    if (errno != EINTR) return -1;
  }
  cost->cpuSeconds = double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) / 1e6 +
                     double(usage.ru_stime.tv_sec) + double(usage.ru_stime.tv_usec) / 1e6;
  cost->peakMb = double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace e2e
