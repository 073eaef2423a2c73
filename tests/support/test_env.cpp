// Linked into every test binary: the suite runs on a machine without a display or a sound card,
// under the sanitizers, whoever starts it (ctest, a preset, or the binary by hand).

#include <cstdlib>

extern "C" {
// Leaks inside the system's GL driver, EGL and font libraries, not ours.
const char* __lsan_default_suppressions() {
  return "leak:libGLX_mesa\n"
         "leak:libEGL_mesa\n"
         "leak:libgallium\n"
         "leak:_dri.so\n"
         "leak:swrast\n"
         "leak:libLLVM\n"
         "leak:libdbus\n"
         "leak:libfontconfig\n"
         "leak:SDL_VideoInit\n"
         "leak:SDL_InitSubSystem\n"
         // The JVM that the JNI host test starts lives until the process ends.
         "leak:libjvm\n"
         "leak:libjava\n";
}
const char* __asan_default_options() {
  return "detect_leaks=1";
}
const char* __ubsan_default_options() {
  return "print_stacktrace=1:halt_on_error=1";
}
}

namespace {
struct TestEnvironment {
  TestEnvironment() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
#ifdef CB_ASSETS
    setenv("CB_ASSETS", CB_ASSETS, 0);
#endif
#ifdef CB_TEST_FIXTURES
    setenv("CB_TEST_FIXTURES", CB_TEST_FIXTURES, 0);
#endif
  }
} g_testEnvironment;
}  // namespace
