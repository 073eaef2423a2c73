#include "platform/files/file_trace_sink.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/files/regular_file.h"

namespace cb::files {

std::unique_ptr<FileTraceSink> FileTraceSink::open(const std::string& path, std::string& error) {
  std::string why;
  const int fd = openForWriting(path, why);
  FILE* file = fd >= 0 ? ::fdopen(fd, "w") : nullptr;
  if (!file) {
    if (fd >= 0) {
      why = std::strerror(errno);
      ::close(fd);
    }
    error = "cannot write the trace file " + path + ": " + why;
    return nullptr;
  }
  return std::unique_ptr<FileTraceSink>(new FileTraceSink(file));
}

FileTraceSink::~FileTraceSink() {
  std::fclose(file_);
}

void FileTraceSink::write(const std::string& line) {
  std::fwrite(line.data(), 1, line.size(), file_);
}

void FileTraceSink::flush() {
  std::fflush(file_);
}

}  // namespace cb::files
