#include "engine/services/key_value_store.h"

#include <fcntl.h>
#include <plist/plist.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/core/value.h"

namespace cb {

namespace {

std::string defaultDir() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  if (xdg && *xdg == '/') return std::string(xdg) + "/critter-boutique";
  const char* home = std::getenv("HOME");
  if (home && *home) return std::string(home) + "/.local/share/critter-boutique";
  return "critter-boutique";
}

// mkdir -p; true when the folder exists afterwards.
bool makeDirs(const std::string& dir) {
  if (dir.empty()) return true;
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) return S_ISDIR(st.st_mode);
  const size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeDirs(dir.substr(0, slash))) return false;
  if (::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST) {
    return ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
  }
  return false;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string baseName(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Reads a whole file; false with errno-based `error` when it cannot.
bool readFile(const std::string& path, std::vector<char>& out, std::string& error) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  out.clear();
  char buf[16384];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      return false;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
    if (out.size() > (16u << 20)) {
      error = "larger than 16 MB";
      ::close(fd);
      return false;
    }
  }
  ::close(fd);
  return true;
}

}  // namespace

KeyValueStore::KeyValueStore(std::string dir, std::string fileName) {
  if (dir.empty()) dir = defaultDir();
  while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
  // The folder is made by the first write, so a run that never sets a key leaves no trace.
  if (!AssetStore::isSafeName(fileName)) fileName = "settings.plist";
  path_ = dir + "/" + fileName;
  load();
}

bool KeyValueStore::getBoolForKey(const std::string& key, bool defaultValue) const {
  auto it = values_.find(key);
  return it == values_.end() ? defaultValue : it->second;
}

void KeyValueStore::setBoolForKey(const std::string& key, bool value) {
  values_[key] = value;
  lastWriteOk_ = save();
}

void KeyValueStore::load() {
  values_.clear();
  // A temp file left by a write that was cut short is never the real state: the rename did not
  // happen, so the settings file still holds the last complete write.
  ::unlink((path_ + ".tmp").c_str());

  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) {
    if (errno == ENOENT) return;  // first launch
  }
  std::vector<char> bytes;
  std::string error;
  Value root;
  bool ok = readFile(path_, bytes, error) &&
            parsePlistBytes(bytes.data(), bytes.size(), baseName(path_), root, error);
  if (ok && root.getType() != Value::Type::Map) {
    ok = false;
    error = std::string("expected a dictionary, found ") + Value::kindName(root.getType());
  }
  if (!ok) {
    const std::string aside = path_ + ".corrupt";
    if (::rename(path_.c_str(), aside.c_str()) == 0) {
      log("%s: unreadable (%s); kept aside as %s, starting with empty settings", path_.c_str(),
          error.c_str(), baseName(aside).c_str());
    } else {
      log("%s: unreadable (%s), and it could not be kept aside (%s); starting with empty "
          "settings",
          path_.c_str(), error.c_str(), std::strerror(errno));
    }
    return;
  }
  for (const auto& [key, v] : root.asValueMap()) {
    switch (v.getType()) {
      case Value::Type::Bool:
      case Value::Type::Int:
        values_[key] = v.asBool();
        break;
      default:
        break;  // not ours: a bool store keeps bools only
    }
  }
}

bool KeyValueStore::save() {
  plist_t dict = plist_new_dict();
  for (const auto& [key, value] : values_)
    plist_dict_set_item(dict, key.c_str(), plist_new_bool(value));
  char* xml = nullptr;
  uint32_t length = 0;
  plist_to_xml(dict, &xml, &length);
  plist_free(dict);
  if (!xml) {
    log("%s: cannot save: the settings could not be written as XML", path_.c_str());
    return false;
  }
  const std::string data(xml, length);
  std::free(xml);

  const std::string dir = folderOf(path_);
  makeDirs(dir);  // the folder may have been removed while the game ran
  const std::string tmp = path_ + ".tmp";
  auto failed = [&](const char* what) {
    const int err = errno;
    log("%s: cannot save (%s: %s); the previous file is kept", path_.c_str(), what,
        std::strerror(err));
    return false;
  };

  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return failed("open");
  if (!writeAll(fd, data.data(), data.size())) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = err;
    return failed("write");
  }
  if (::fsync(fd) != 0) {
    const int err = errno;
    ::close(fd);
    ::unlink(tmp.c_str());
    errno = err;
    return failed("fsync");
  }
  if (::close(fd) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    errno = err;
    return failed("close");
  }
  if (::rename(tmp.c_str(), path_.c_str()) != 0) {
    const int err = errno;
    ::unlink(tmp.c_str());
    errno = err;
    return failed("rename");
  }
  // Make the rename itself durable.
  const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd >= 0) {
    ::fsync(dfd);
    ::close(dfd);
  }
  return true;
}

}  // namespace cb
