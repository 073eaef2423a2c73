#pragma once
// The trace's lines into a file on this machine (--trace FILE): a new file, or a regular file
// that is truncated; anything else at the path (a FIFO, a device, a folder) is refused. Each line
// goes to the file as it comes, in one write: a run stopped by a signal (SIGTERM, SIGINT, a kill)
// leaves every line written before it. The first write that fails (a full disk, a file size
// limit) is kept as the sink's error and nothing more is written.

#include <memory>
#include <string>

#include "engine/runtime/trace.h"

namespace cb::files {

class FileTraceSink : public TraceSink {
 public:
  // nullptr with `error` ("cannot write the trace file x: not a regular file (a FIFO)").
  static std::unique_ptr<FileTraceSink> open(const std::string& path, std::string& error);
  ~FileTraceSink() override;
  void write(const std::string& line) override;
  std::string error() const override { return error_; }

 private:
  FileTraceSink(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
  int fd_;
  std::string path_;
  std::string error_;
};

}  // namespace cb::files
