/*
 * Writes each requested method name to the log, running nothing.
 */
#include "platform/sdl/desktop_host.h"

#include "engine/core/log.h"

namespace cb::sdl {

void DesktopHostBridge::callStaticVoid(const std::string& method) {
  cb::log("host: %s", method.c_str());
}

}  // namespace cb::sdl
