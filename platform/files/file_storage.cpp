#include "platform/files/file_storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/core/log.h"
#include "platform/files/regular_file.h"

namespace cb::files {

namespace {

// mkdir -p; true when the folder exists afterwards.
bool makeDirs(const std::string& dir) {
  if (dir.empty()) return true;
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeDirs(dir.substr(0, slash))) return false;
  if (::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST) {
    if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
  }
  return false;
}

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string failure(const char* what) {
  return std::string(what) + ": " + std::strerror(errno);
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

Storage::Read FileStorage::read(std::vector<char>& out, std::string& error) {
  // A temp file left by a write that was cut short is never the real state: the rename did not
  // happen, so the settings file still holds the last complete write.
  ::unlink((path_ + ".tmp").c_str());
  switch (readRegularFile(path_, kMaxBytes, out, error)) {
    case FileRead::Ok:
      return Read::Ok;
    case FileRead::Missing:
      return Read::Absent;
    case FileRead::Failed:
      break;
  }
  return Read::Failed;
}

bool FileStorage::write(const std::string& data, std::string& error) {
  // The folder may not be there yet, or may have been removed while the game ran.
  if (!makeDirs(folder_)) {
    error = failure("make the folder");
    return false;
  }
  const std::string tmp = path_ + ".tmp";
  auto failed = [&](const char* what, int fd) {
    error = failure(what);
    if (fd >= 0) ::close(fd);
    ::unlink(tmp.c_str());
    return false;
  };
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NOFOLLOW, 0644);
  if (fd < 0) {
    error = failure("open");
    return false;
  }
  if (!writeAll(fd, data.data(), data.size())) return failed("write", fd);
  if (::fsync(fd) != 0) return failed("fsync", fd);
  if (::close(fd) != 0) return failed("close", -1);
  if (::rename(tmp.c_str(), path_.c_str()) != 0) return failed("rename", -1);
  // Make the rename itself durable.
  const int dfd = ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

bool FileStorage::keepAside(std::string& keptAs, std::string& error) {
  const std::string aside = path_ + ".corrupt";
  if (::rename(path_.c_str(), aside.c_str()) != 0) {
    error = std::strerror(errno);
    return false;
  }
  keptAs = baseName(aside);
  return true;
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

}  // namespace cb::files
