#include "platform/files/picture_folder.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/core/png_writer.h"
#include "platform/files/file_storage.h"
#include "platform/files/regular_file.h"

namespace cb::files {

namespace {

// Letters, digits, '-', '_' and '.', not starting with a '.', ending in ".png".
bool isPlainPictureName(const std::string& name) {
  constexpr size_t kMaxLength = 120;
  if (name.size() <= 4 || name.size() > kMaxLength || name.front() == '.') return false;
  if (name.compare(name.size() - 4, 4, ".png") != 0) return false;
  for (char c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                       c == '-' || c == '_' || c == '.';
    if (!plain) return false;
  }
  return true;
}

// "card.png", "card-2.png", "card-3.png", ...
std::string numbered(const std::string& name, int n) {
  if (n == 1) return name;
  return name.substr(0, name.size() - 4) + "-" + std::to_string(n) + ".png";
}

}  // namespace

PictureFolder::PictureFolder(std::string folder) : folder_(std::move(folder)) {
  while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

bool PictureFolder::savePicture(const std::string& name, const Image& picture,
                                std::string& savedAs, std::string& error) {
  if (folder_.empty()) {
    error = "no folder is named for pictures (no data folder, no --album-export)";
    return false;
  }
  if (!isPlainPictureName(name)) {
    error = "\"" + name + "\" is not a plain picture file name";
    return false;
  }
  std::vector<unsigned char> png;
  if (!core::encodePng(picture, png, error)) return false;
  if (!makeFolders(folder_)) {
    error = "cannot make the folder " + folder_ + ": " + std::strerror(errno);
    return false;
  }
  const std::string temp =
      folder_ + "/." + name + ".part-" + std::to_string(static_cast<long>(::getpid()));
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write in " + folder_ + ": " + std::strerror(errno);
    return false;
  }
  const bool written = writeAll(fd, reinterpret_cast<const char*>(png.data()), png.size()) &&
                       ::fsync(fd) == 0;
  const int writeErrno = errno;
  ::close(fd);
  if (!written) {
    ::unlink(temp.c_str());
    error = std::string("cannot write the picture: ") + std::strerror(writeErrno);
    return false;
  }
  for (int n = 1; n <= kMaxSameName; ++n) {
    const std::string path = folder_ + "/" + numbered(name, n);
    if (renameWithoutReplacing(temp, path)) {
      savedAs = path;
      return true;
    }
    if (errno != EEXIST && errno != ENOTEMPTY) {
      error = std::string("cannot put the picture in place: ") + std::strerror(errno);
      ::unlink(temp.c_str());
      return false;
    }
  }
  ::unlink(temp.c_str());
  error = "there are already " + std::to_string(kMaxSameName) + " pictures named like " + name;
  return false;
}

std::string pictureFolder(const std::string& exportDir, const std::string& dataDir,
                          const std::string& appName) {
  if (!exportDir.empty()) return exportDir;
  const std::string data = settingsFolder(dataDir, appName);
  return data.empty() ? std::string() : data + "/album";
}

}  // namespace cb::files
