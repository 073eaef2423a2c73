#include "platform/web/web_trace_sink.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, cb_js_trace_line, (const char* line), { Module.cb.traceLine(UTF8ToString(line)); });
// clang-format on

namespace cb::web {

void WebTraceSink::write(const std::string& line) {
  cb_js_trace_line(line.c_str());
}

}  // namespace cb::web
