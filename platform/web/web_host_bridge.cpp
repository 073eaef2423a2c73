/*
 * Forwards each host call's method name to the page's JavaScript, with no result coming back.
 */
#include "platform/web/web_host_bridge.h"

#include <emscripten.h>

// clang-format off
EM_JS(void, cb_js_host_call, (const char* method), { Module.cb.hostCall(UTF8ToString(method)); });
// clang-format on

namespace cb::web {

void WebHostBridge::callStaticVoid(const std::string& method) {
  cb_js_host_call(method.c_str());
}

}  // namespace cb::web
