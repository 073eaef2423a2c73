#include "platform/files/file_storage.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "platform/files/regular_file.h"

namespace cb::files {

namespace {

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string failure(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
}

// A name no other write (of this run or another) uses at the same moment.
std::string uniqueSuffix() {
  static std::atomic<unsigned> counter{0};
  struct timespec ts {};
  ::clock_gettime(CLOCK_REALTIME, &ts);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%ld-%lx-%u", static_cast<long>(::getpid()),
                static_cast<unsigned long>(ts.tv_nsec ^ (ts.tv_sec << 20)), counter++);
  return buf;
}

bool isSafeFileName(const std::string& name) {
  return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos;
}

}  // namespace

std::string settingsFolder(const std::string& dataDir, const std::string& appName) {
  if (!dataDir.empty()) return dataDir;
  if (appName.empty()) return std::string();
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/" + appName;
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/" + appName;
  return appName;
}

FileStorage::FileStorage(std::string folder, std::string fileName) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
  if (folder_.empty()) folder_.assign(1, '.');
  if (!isSafeFileName(fileName)) fileName = "settings.plist";
  path_ = folder_ + "/" + fileName;
}

std::string FileStorage::tempPrefix() const {
  return baseName(path_) + ".tmp";
}

void FileStorage::removeLeftoverTemps() {
  // Temp files left by writes that were cut short (a kill, a power cut) are never the real
  // state: the rename did not happen, so the settings file still holds the last whole write.
  // Another run on the same folder may be writing its own right now: a temp file is only removed
  // when no writer holds its lock and it is not brand new (a writer locks it just after making
  // it).
  DIR* dir = ::opendir(folder_.c_str());
  if (!dir) return;
  const std::string prefix = tempPrefix();
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string name = entry->d_name;
    if (name.compare(0, prefix.size(), prefix) != 0) continue;
    const std::string path = folder_ + "/" + name;
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) continue;
    struct stat st {};
    if (::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime >= kStaleTempSeconds &&
        ::flock(fd, LOCK_EX | LOCK_NB) == 0) {
      ::unlink(path.c_str());
    }
    ::close(fd);
  }
  ::closedir(dir);
}

Storage::Read FileStorage::read(std::vector<char>& out, std::string& error) {
  removeLeftoverTemps();
  switch (readRegularFile(path_, kMaxBytes, out, error)) {
    case FileRead::Ok:
      return Read::Ok;
    case FileRead::Missing:
      return Read::Absent;
    case FileRead::Failed:
      return Read::Failed;
    case FileRead::Unreadable:
      return Read::Unreadable;
  }
  return Read::Failed;
}

bool FileStorage::write(const std::string& data, std::string& error) {
  // The folder may not be there yet, or may have been removed while the game ran.
  if (!makeFolders(folder_)) {
    error = failure("make the folder");
    return false;
  }
  // A temp file of this write's own beside the settings file: another run on the same folder
  // writes its own, and the last rename wins whole.
  std::string tmp;
  int fd = -1;
  for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
    tmp = folder_ + "/" + tempPrefix() + "-" + uniqueSuffix();
    fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd < 0 && errno != EEXIST) break;
  }
  if (fd < 0) {
    error = failure("make a temporary file in the folder");
    return false;
  }
  // Held until the rename, so no other run takes it for a leftover.
  ::flock(fd, LOCK_EX);
  auto failed = [&](const char* what, int openFd) {
    error = failure(what);
    if (openFd >= 0) ::close(openFd);
    ::unlink(tmp.c_str());
    return false;
  };
  if (!writeAll(fd, data.data(), data.size())) return failed("write", fd);
  if (::fsync(fd) != 0) return failed("fsync", fd);
  if (::rename(tmp.c_str(), path_.c_str()) != 0) return failed("rename", fd);
  ::close(fd);  // synced and in place: nothing left to lose
  // Make the rename itself durable.
  const int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool FileStorage::keepAside(std::string& keptAs, std::string& error) {
  // Never over an earlier one: settings.plist.corrupt, then settings.plist.corrupt-2, ...
  for (int n = 1; n <= kMaxKeptAside; ++n) {
    std::string aside = path_ + ".corrupt";
    if (n > 1) aside.append(1, '-').append(std::to_string(n));
    if (renameWithoutReplacing(path_, aside)) {
      keptAs = baseName(aside);
      return true;
    }
    if (errno != EEXIST && errno != ENOTEMPTY) {
      error = std::strerror(errno);
      return false;
    }
  }
  error = "there are already " + std::to_string(kMaxKeptAside) + " settings files kept aside";
  return false;
}

std::unique_ptr<Storage> makeSettingsStorage(const std::string& dataDir,
                                             const std::string& appName) {
  const std::string folder = settingsFolder(dataDir, appName);
  if (folder.empty()) {
    log("settings: no data folder is named; the settings last for this run only");
    return std::make_unique<MemoryStorage>();
  }
  return std::make_unique<FileStorage>(folder);
}

std::unique_ptr<Storage> makeRecordStorage(const std::string& dataDir, const std::string& appName,
                                           const std::string& fileName, const std::string& what) {
  const std::string folder = settingsFolder(dataDir, appName);
  if (folder.empty()) {
    log("%s: no data folder is named; kept for this run only", what.c_str());
    return std::make_unique<MemoryStorage>(what + " in memory");
  }
  return std::make_unique<FileStorage>(folder, fileName);
}

}  // namespace cb::files
