#pragma once
// The trace's lines into a file on this machine (--trace FILE): a new file, or a regular file
// that is truncated; anything else at the path (a FIFO, a device, a folder) is refused.

#include <cstdio>
#include <memory>
#include <string>

#include "engine/services/trace.h"

namespace cb::files {

class FileTraceSink : public TraceSink {
 public:
  // nullptr with `error` ("cannot write the trace file x: not a regular file (a FIFO)").
  static std::unique_ptr<FileTraceSink> open(const std::string& path, std::string& error);
  ~FileTraceSink() override;
  void write(const std::string& line) override;
  void flush() override;

 private:
  explicit FileTraceSink(FILE* file) : file_(file) {}
  FILE* file_;
};

}  // namespace cb::files
