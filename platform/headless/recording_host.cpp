/*
 * Appends each method name, repeats included, and calls nothing.
 */
#include "platform/headless/recording_host.h"

namespace cb::headless {

void RecordingHost::callStaticVoid(const std::string& method) {
  calls_.push_back(method);
}

}  // namespace cb::headless
