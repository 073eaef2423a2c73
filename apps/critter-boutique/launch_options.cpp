#include "apps/critter-boutique/launch_options.h"

#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>

#include "engine/core/log.h"
#include "engine/core/time_reached.h"

namespace {

// Accepts text only when the whole of it is a number within min..max: "12x" is refused because
// parsing stops at the x. A minus sign passes when min allows it. `out` is left alone on failure.
bool parseInt(const std::string& text, long long min, long long max, long long& out) {
  if (text.empty()) return false;
  char* end = nullptr;
  // strtoll sets errno on overflow but does not clear it on success, so an older error would make
  // a good number look bad.
  errno = 0;
  long long v = std::strtoll(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0' || v < min || v > max) return false;
  // strtoll skips leading blanks; a number here is digits only.
  if (text[0] == ' ' || text[0] == '\t' || text[0] == '+') return false;
  out = v;
  return true;
}

bool parseUnsigned64(const std::string& text, uint64_t& out) {
  // The first character must be a digit because strtoull accepts a minus sign and wraps the
  // result: "-1" would become the largest 64-bit value.
  if (text.empty() || text[0] < '0' || text[0] > '9') return false;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno != 0 || *end != '\0') return false;
  out = v;
  return true;
}

bool parseSeconds(const std::string& text, double& out) {
  if (text.empty() || text[0] == ' ' || text[0] == '\t') return false;
  char* end = nullptr;
  errno = 0;
  double v = std::strtod(text.c_str(), &end);
  if (errno != 0 || *end != '\0' || !std::isfinite(v) || v < 0 || v > cb::kLongestWaitSeconds)
    return false;
  out = v;
  return true;
}

// Splits at the first x, so "1280x720" gives 1280 and 720, while "1280x" and "1x2x3" fail on their
// second half. Both halves are parsed before either is stored, so a bad text changes neither w nor
// h.
bool parseWindow(const std::string& text, int& w, int& h) {
  size_t x = text.find('x');
  if (x == std::string::npos) return false;
  long long a = 0, b = 0;
  if (!parseInt(text.substr(0, x), 1, 16384, a) || !parseInt(text.substr(x + 1), 1, 16384, b)) {
    return false;
  }
  w = int(a);
  h = int(b);
  return true;
}

}  // namespace

std::string usageLine() {
  return "usage: critter-boutique [--assets DIR] [--data-dir DIR] [--album-export DIR] [--seed N] "
         "[--headless] "
         "[--run-for SECONDS] [--window WxH] [--fullscreen] [--start SCENE [--line N] [--item K] "
         "[--mode BEGIN|WIN|FAIL] [--animal NAME]] [--screenshot FILE] [--boxes FILE] [--at "
         "SECONDS...] "
         "[--autoplay N] [--trace FILE] [--script FILE] [--contact-sheet FILE] "
         "[--workshop-sheet FILE [--line N]] [--album-sheet FILE] [--stats]";
}

ParseResult parseLaunchOptions(const std::vector<std::string>& args) {
  ParseResult result;
  LaunchOptions& o = result.options;
  auto fail = [&](const std::string& message) {
    result.ok = false;
    result.error = message;
    return result;
  };

  // Options with a value: what to do with the text; false = a bad value (`expect` says why).
  struct ValueOption {
    const char* expect;
    std::function<bool(const std::string&)> set;
  };
  auto path = [](std::string& field) {
    return [&field](const std::string& v) {
      if (v.empty()) return false;
      field = v;
      return true;
    };
  };
  std::map<std::string, ValueOption> withValue = {
      {"--assets", {"a folder", path(o.assets)}},
      {"--data-dir", {"a folder", path(o.dataDir)}},
      {"--album-export", {"a folder", path(o.albumExport)}},
      {"--seed",
       {"a whole number of 0 or more",
        [&](const std::string& v) {
          uint64_t s = 0;
          if (!parseUnsigned64(v, s)) return false;
          o.seed = s;
          return true;
        }}},
      {"--run-for",
       {"seconds (0 to 86400, a day)",
        [&](const std::string& v) { return parseSeconds(v, o.runFor); }}},
      {"--window",
       {"WIDTHxHEIGHT such as 1280x720",
        [&](const std::string& v) { return parseWindow(v, o.windowWidth, o.windowHeight); }}},
      {"--start",
       {"a scene class name",
        [&](const std::string& v) {
          if (v.empty()) return false;
          o.startScene = v;
          return true;
        }}},
      {"--line",
       {"a whole number",
        [&](const std::string& v) {
          long long n = 0;
          if (!parseInt(v, INT_MIN, INT_MAX, n)) return false;
          o.line = int(n);
          return true;
        }}},
      {"--item",
       {"a whole number",
        [&](const std::string& v) {
          long long n = 0;
          if (!parseInt(v, INT_MIN, INT_MAX, n)) return false;
          o.item = int(n);
          return true;
        }}},
      {"--mode",
       {"BEGIN, WIN or FAIL",
        [&](const std::string& v) {
          if (v != "BEGIN" && v != "WIN" && v != "FAIL") return false;
          o.mode = v;
          return true;
        }}},
      {"--animal",
       {"an animal name such as RABBIT",
        [&](const std::string& v) {
          if (v.empty()) return false;
          o.animal = v;
          return true;
        }}},
      {"--screenshot", {"a file name", path(o.screenshot)}},
      {"--boxes", {"a file name", path(o.boxes)}},
      {"--at",
       {"seconds (0 to 86400, a day)",
        [&](const std::string& v) {
          double t = 0;
          if (!parseSeconds(v, t)) return false;
          o.screenshotAt.push_back(t);
          return true;
        }}},
      {"--autoplay",
       {"a number of customers, 1 or more",
        [&](const std::string& v) {
          long long n = 0;
          if (!parseInt(v, 1, INT_MAX, n)) return false;
          o.autoplay = int(n);
          return true;
        }}},
      {"--trace", {"a file name", path(o.trace)}},
      {"--script", {"a file name", path(o.script)}},
      {"--contact-sheet", {"a file name", path(o.contactSheet)}},
      {"--workshop-sheet", {"a file name", path(o.workshopSheet)}},
      {"--album-sheet", {"a file name", path(o.albumSheet)}},
  };

  for (size_t i = 0; i < args.size(); ++i) {
    std::string arg = args[i];
    if (arg == "--help" || arg == "-h") {
      result.help = true;
      return result;
    }
    if (arg == "--headless") {
      o.headless = true;
      continue;
    }
    if (arg == "--fullscreen") {
      o.fullscreen = true;
      continue;
    }
    if (arg == "--stats") {
      o.stats = true;
      continue;
    }
    std::string value;
    bool inlineValue = false;
    size_t eq = arg.find('=');
    if (arg.rfind("--", 0) == 0 && eq != std::string::npos) {
      value = arg.substr(eq + 1);
      arg = arg.substr(0, eq);
      inlineValue = true;
    }
    auto it = withValue.find(arg);
    if (it == withValue.end()) return fail("unknown argument " + cb::quotedWord(args[i]));
    if (!inlineValue) {
      if (i + 1 >= args.size()) return fail(arg + " needs " + it->second.expect);
      value = args[++i];
    }
    if (!it->second.set(value)) {
      return fail(arg + " needs " + it->second.expect + ", not " + cb::quotedWord(value));
    }
  }

  if (!o.workshopSheet.empty()) {
    if (!o.startScene.empty() || o.item || o.mode || o.animal) {
      return fail("--workshop-sheet takes --line N only");
    }
    if (o.line && (*o.line < 1 || *o.line > 3))
      return fail("--workshop-sheet --line needs 1, 2 or 3");
  } else if (!o.albumSheet.empty() &&
             (!o.startScene.empty() || o.line || o.item || o.mode || o.animal)) {
    return fail("--album-sheet takes no scene or item");
  } else if (o.startScene.empty() && (o.line || o.item || o.mode || o.animal)) {
    return fail("--line, --item, --mode and --animal go with --start SCENE");
  }
  if (!o.screenshot.empty() && o.screenshotAt.empty()) {
    return fail("--screenshot needs at least one --at SECONDS");
  }
  if (!o.boxes.empty() && o.screenshotAt.empty()) {
    return fail("--boxes needs at least one --at SECONDS");
  }
  if (o.screenshot.empty() && o.boxes.empty() && !o.screenshotAt.empty()) {
    return fail("--at goes with --screenshot FILE or --boxes FILE");
  }
  result.ok = true;
  return result;
}

int parseCommandLine(int argc, char** argv, LaunchOptions& out) {
  std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  ParseResult r = parseLaunchOptions(args);
  // Help has to be tested before ok, which is false in that case too.
  if (r.help) {
    std::printf("%s\n", usageLine().c_str());
    return r.exitCode();
  }
  if (!r.ok) {
    std::fprintf(stderr, "critter-boutique: %s; %s\n", r.error.c_str(), usageLine().c_str());
    return r.exitCode();
  }
  // Written only on success, so the caller's options stay as they were when the program should
  // stop.
  out = r.options;
  return -1;
}

std::string defaultAssetsDir() {
  char buffer[PATH_MAX];
  // readlink adds no terminating zero, so the string below is built from the returned length. A
  // binary at /opt/game/app gives /opt/game/assets; if the link cannot be read, the folder is
  // taken relative to the working directory.
  ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return "assets";
  std::string exe(buffer, size_t(n));
  size_t slash = exe.find_last_of('/');
  return (slash == std::string::npos ? std::string(".") : exe.substr(0, slash)) + "/assets";
}
