// critter-boutique in a browser: the game on the browser driver (platform/web), with the checks
// of the command line taken from the page's address:
//
//   index.html?autoplay=4&seed=7&speed=8&trace=1
//   index.html?start=Main_Level&mode=WIN&animal=CATE&seed=7&shot=1
//   index.html?script=at%201%20canvas%20tap%20512%20200;at%205%20quit
//
//   seed, autoplay, start, line, item, mode, animal, run-for   as on the command line
//   trace=1    the trace, read back with window.critterBoutique.traceLines()
//   script=... an input script, its lines separated by newlines or ';'
//   speed=N    N fixed 1/60 s steps per shown frame (tests: the game runs N times as fast)
//   shot=T     a picture of game time T (fixed steps), kept in window.critterBoutique.files()
//
// A bad address is said in one log line and the game starts as it would without it.

#include <emscripten.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "apps/critter-boutique/app_factory.h"
#include "apps/critter-boutique/launch_options.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/runtime/input_script.h"
#include "engine/runtime/trace.h"
#include "game/app/autoplay.h"
#include "platform/core/run_options.h"
#include "platform/web/web_runner.h"
#include "platform/web/web_trace_sink.h"

// clang-format off
EM_JS(char*, cb_js_query, (), {
  var q = window.location.search || "";
  var size = lengthBytesUTF8(q) + 1;
  var p = _malloc(size);
  stringToUTF8(q, p, size);
  return p;
});
// clang-format on

namespace {

int hexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::string urlDecode(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '+') {
      out += ' ';
    } else if (s[i] == '%' && i + 2 < s.size() && hexValue(s[i + 1]) >= 0 &&
               hexValue(s[i + 2]) >= 0) {
      out += char(hexValue(s[i + 1]) * 16 + hexValue(s[i + 2]));
      i += 2;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::vector<std::pair<std::string, std::string>> queryPairs(std::string query) {
  std::vector<std::pair<std::string, std::string>> pairs;
  if (!query.empty() && query[0] == '?') query.erase(0, 1);
  size_t start = 0;
  while (start <= query.size()) {
    size_t end = query.find('&', start);
    if (end == std::string::npos) end = query.size();
    const std::string part = query.substr(start, end - start);
    if (!part.empty()) {
      const size_t eq = part.find('=');
      pairs.emplace_back(urlDecode(part.substr(0, eq)),
                         eq == std::string::npos ? std::string() : urlDecode(part.substr(eq + 1)));
    }
    start = end + 1;
  }
  return pairs;
}

struct WebLaunch {
  LaunchOptions options;
  bool trace = false;
  std::string script;
  int speed = 1;
  std::optional<double> shot;
};

// The address's options; what is wrong goes to the log and is left out.
WebLaunch parseAddress(const std::string& query) {
  static const std::set<std::string> kCommandLine = {"seed", "autoplay", "start",  "line",
                                                     "item", "mode",     "animal", "run-for"};
  WebLaunch launch;
  std::vector<std::string> args;
  for (const auto& [key, value] : queryPairs(query)) {
    if (key == "trace") {
      launch.trace = value != "0";
    } else if (key == "script") {
      launch.script = value;
      for (char& c : launch.script)
        if (c == ';') c = '\n';
    } else if (key == "speed") {
      char* end = nullptr;
      const long n = std::strtol(value.c_str(), &end, 10);
      if (value.empty() || *end != '\0' || n < 1 || n > 64)
        cb::log("address: speed needs a whole number from 1 to 64, not '%s'", value.c_str());
      else
        launch.speed = int(n);
    } else if (key == "shot") {
      char* end = nullptr;
      const double t = std::strtod(value.c_str(), &end);
      if (value.empty() || *end != '\0' || !(t >= 0))
        cb::log("address: shot needs seconds (0 or more), not '%s'", value.c_str());
      else
        launch.shot = t;
    } else if (kCommandLine.count(key)) {
      args.push_back("--" + key);
      args.push_back(value);
    } else {
      cb::log("address: '%s' is not an option of the game; it is left out", key.c_str());
    }
  }
  ParseResult parsed = parseLaunchOptions(args);
  if (parsed.ok) {
    launch.options = parsed.options;
  } else {
    cb::log("address: %s; the game starts without these options", parsed.error.c_str());
  }
  return launch;
}

// What lives as long as the page.
struct Page {
  WebLaunch launch;
  std::unique_ptr<cb::Random> random;
  std::optional<cb::InputScript> script;
  std::unique_ptr<cb::TraceWriter> trace;
  std::unique_ptr<cb::Application> app;
  std::unique_ptr<Autoplay> autoplay;
};

Page* g_page = nullptr;

}  // namespace

// Customers the autoplay has served so far (the page's state, for the memory test).
extern "C" EMSCRIPTEN_KEEPALIVE double cb_web_customers() {
  return g_page && g_page->autoplay ? double(g_page->autoplay->summary().customers) : 0.0;
}

int main() {
  auto* page = new Page;  // the page's whole life
  g_page = page;
  char* query = cb_js_query();
  page->launch = parseAddress(query ? query : "");
  std::free(query);
  WebLaunch& launch = page->launch;
  LaunchOptions& options = launch.options;

  if (options.seed) page->random = std::make_unique<cb::SeededRandom>(*options.seed);
  if (!launch.script.empty()) {
    std::string error;
    page->script = cb::InputScript::parse(launch.script, "script", error);
    if (!page->script) cb::log("address: %s; the script is left out", error.c_str());
  }
  if (launch.trace)
    page->trace = std::make_unique<cb::TraceWriter>(std::make_unique<cb::web::WebTraceSink>());

  page->app = makeGameApplication(options);
  if (!page->app) {
    // The start scene or its values were refused (said in the log): the title instead.
    options = LaunchOptions();
    page->app = makeGameApplication(options);
  }

  cb::core::RunOptions run;
  run.appName = "critter-boutique";
  run.random = page->random.get();
  run.runFor = options.runFor;
  if (launch.shot) {
    run.screenshotFile = "shot.png";
    run.screenshotTimes = {*launch.shot};
  }
  run.onEngineReady = [page](cb::Engine& engine) {
    if (page->trace) page->trace->attach(engine);
    if (page->launch.options.autoplay) {
      AutoplayOptions ao;
      ao.customers = *page->launch.options.autoplay;
      ao.seed = page->launch.options.seed.value_or(1);
      page->autoplay = std::make_unique<Autoplay>(ao);
    }
  };
  run.beforeFrame = [page](cb::Engine& engine) {
    if (page->script) page->script->play(engine, engine.director().getTotalTime());
    if (page->autoplay) page->autoplay->update();
  };
  run.onExit = [page](cb::Engine&) {
    page->autoplay.reset();
    if (page->trace) page->trace->flush();
  };
  cb::web::WebRunOptions web;
  web.speed = launch.speed;
  web.startScene = options.startScene;
  cb::web::runInBrowser(*page->app, run, web);
  return 0;
}
