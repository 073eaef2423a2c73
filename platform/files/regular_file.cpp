#include "platform/files/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace cb::files {

namespace {

// Only whole megabytes are shortened: 1048576 gives "1 MB", while 1572864 stays "1572864 bytes".
std::string sizeText(unsigned long long bytes) {
  if (bytes >= (1ull << 20) && bytes % (1ull << 20) == 0)
    return std::to_string(bytes >> 20) + " MB";
  return std::to_string(bytes) + " bytes";
}

// The caller gets bytes only with Ok; on every other result `out` is empty. Missing leaves `error`
// as it was.
template <class Byte>
FileRead readInto(const std::string& path, size_t maxBytes, std::vector<Byte>& out,
                  std::string& error) {
  out.clear();
  // Non-blocking, so a FIFO without a writer cannot hold the game at open(); it is refused below.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) return FileRead::Missing;
    if (errno == ENXIO) {  // a socket
      error = "not a regular file (a socket)";
      return FileRead::Failed;
    }
    error = std::strerror(errno);
    return FileRead::Unreadable;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return FileRead::Unreadable;
  }
  if (!S_ISREG(st.st_mode)) {
    error = "not a regular file (" + kindOf(st.st_mode) + ")";
    ::close(fd);
    return FileRead::Failed;
  }
  // A file of exactly maxBytes is still accepted. This check comes before the reserve, so a huge
  // file costs no memory.
  if (st.st_size < 0 || static_cast<unsigned long long>(st.st_size) > maxBytes) {
    error = "too large (" + sizeText(static_cast<unsigned long long>(st.st_size)) + ", at most " +
            sizeText(maxBytes) + ")";
    ::close(fd);
    return FileRead::Failed;
  }
  out.reserve(static_cast<size_t>(st.st_size));
  Byte buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::strerror(errno);
      ::close(fd);
      out.clear();
      return FileRead::Unreadable;
    }
    if (n == 0) break;
    out.insert(out.end(), buf, buf + n);
    // The check follows the insert, so `out` passes the limit by at most one buffer, 65536 bytes,
    // before the file is refused.
    if (out.size() > maxBytes) {  // it grew while being read
      error = "too large (more than " + sizeText(maxBytes) + ")";
      ::close(fd);
      out.clear();
      return FileRead::Failed;
    }
  }
  ::close(fd);
  return FileRead::Ok;
}

bool isNullDevice(const struct stat& st) {
  struct stat null {};
  return S_ISCHR(st.st_mode) && ::stat("/dev/null", &null) == 0 && S_ISCHR(null.st_mode) &&
         st.st_rdev == null.st_rdev;
}

}  // namespace

std::string kindOf(unsigned mode) {
  if (S_ISDIR(mode)) return "a folder";
  if (S_ISFIFO(mode)) return "a FIFO";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
  if (S_ISSOCK(mode)) return "a socket";
  if (S_ISLNK(mode)) return "a symbolic link";
  return "not a file";
}

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::vector<unsigned char>& out,
                         std::string& error) {
  return readInto(path, maxBytes, out, error);
}

FileRead readRegularFile(const std::string& path, size_t maxBytes, std::vector<char>& out,
                         std::string& error) {
  return readInto(path, maxBytes, out, error);
}

int openForWriting(const std::string& path, std::string& error, bool nullDeviceToo) {
  // Not truncated yet: only a regular file is. Non-blocking, so a FIFO without a reader fails
  // at once (ENXIO) instead of waiting for one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY, 0644);
  if (fd < 0) {
    if (errno == ENXIO) {
      error = "not a regular file (a FIFO)";
    } else {
      error = std::strerror(errno);
    }
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    error = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  const bool nullDevice = nullDeviceToo && isNullDevice(st);
  if (!nullDevice && !S_ISREG(st.st_mode)) {
    error = "not a regular file (" + kindOf(st.st_mode) + ")";
    ::close(fd);
    return -1;
  }
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) != 0 ||
      (!nullDevice && ::ftruncate(fd, 0) != 0)) {
    error = std::strerror(errno);
    ::close(fd);
    return -1;
  }
  return fd;
}

bool writeAll(int fd, const char* data, size_t size) {
  while (size > 0) {
    const ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // A write may take only part of the data: if 5 of 8 bytes go out, the next turn offers the
    // remaining 3.
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool writeWholeFile(const std::string& path, const std::vector<unsigned char>& bytes,
                    std::string& error) {
  const int fd = openForWriting(path, error);
  if (fd < 0) return false;
  if (!writeAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size())) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // Some file systems report a failed write only at close, so its result counts too. A failure
  // here or above leaves the file on disk, perhaps incomplete.
  if (::close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

std::string outputFileProblem(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const std::string folder =
      slash == std::string::npos ? std::string(".") : (slash == 0 ? "/" : path.substr(0, slash));
  if (!isDirectory(folder)) return "there is no folder " + folder;
  if (slash != std::string::npos && slash + 1 == path.size())
    return "it names a folder, not a file";
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    if (::access(folder.c_str(), W_OK | X_OK) != 0)
      return "the folder " + folder + " cannot be written (" + std::strerror(errno) + ")";
    return std::string();
  }
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode)) return "not a regular file (" + kindOf(st.st_mode) + ")";
  if (::access(path.c_str(), W_OK) != 0) return std::strerror(errno);
  return std::string();
}

// stat follows symbolic links, so a link to a regular file counts as one.
bool isRegularFile(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool makeFolders(const std::string& dir) {
  if (dir.empty()) return true;
  struct stat st {};
  if (::stat(dir.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
    return false;
  }
  const size_t slash = dir.find_last_of('/');
  if (slash != std::string::npos && slash > 0 && !makeFolders(dir.substr(0, slash))) return false;
  if (::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST) {
    if (::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode)) return true;
    errno = ENOTDIR;
  }
  return false;
}

bool renameWithoutReplacing(const std::string& from, const std::string& to) {
#ifdef RENAME_NOREPLACE
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
#endif
  // A file system without it: look first (a race with another run is harmless here, it only
  // costs a copy).
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace cb::files
