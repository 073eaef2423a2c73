#pragma once
// The trace's lines kept in the page (?trace=1): window.critterBoutique.traceLines() gives them
// back, one JSON object a line, the same lines a desktop run writes to its --trace file.

#include "engine/runtime/trace.h"

namespace cb::web {

class WebTraceSink : public TraceSink {
 public:
  void write(const std::string& line) override;
};

}  // namespace cb::web
