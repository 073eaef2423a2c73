#include "platform/files/file_trace_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/regular_file.h"

namespace cb::files {

std::unique_ptr<FileTraceSink> FileTraceSink::open(const std::string& path, std::string& error) {
  std::string why;
  const int fd = openForWriting(path, why, /*nullDeviceToo=*/true);  // /dev/null is the usual sink
  if (fd < 0) {
    error = "cannot write the trace file " + path + ": " + why;
    return nullptr;
  }
  return std::unique_ptr<FileTraceSink>(new FileTraceSink(fd, path));
}

FileTraceSink::~FileTraceSink() {
  if (fd_ >= 0) ::close(fd_);
}

void FileTraceSink::write(const std::string& line) {
  if (fd_ < 0 || !error_.empty()) return;
  if (!writeAll(fd_, line.data(), line.size()))
    error_ = "cannot write the trace file " + path_ + ": " + std::strerror(errno);
}

}  // namespace cb::files
