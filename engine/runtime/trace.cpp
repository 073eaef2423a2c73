#include "engine/runtime/trace.h"

#include <cmath>
#include <cstdio>

#include "engine/assets/asset_store.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"
#include "engine/services/audio.h"
#include "engine/services/host_bridge.h"

namespace cb {

namespace {
TraceWriter* g_active = nullptr;

// Chains a new observer after whatever observer was installed before.
template <class... A, class F>
void chainSlot(std::function<void(A...)>& slot, F next) {
  auto prev = slot;
  slot = [prev, next](A... a) {
    if (prev) prev(a...);
    next(a...);
  };
}

const char* phaseName(TouchPhase p) {
  switch (p) {
    case TouchPhase::Began:
      return "began";
    case TouchPhase::Moved:
      return "moved";
    case TouchPhase::Ended:
      return "ended";
    case TouchPhase::Cancelled:
      return "cancelled";
  }
  return "?";
}
}  // namespace

TraceWriter::TraceWriter(std::unique_ptr<TraceSink> sink) : sink_(std::move(sink)) {
  g_active = this;
}

TraceWriter::~TraceWriter() {
  if (g_active == this) g_active = nullptr;
  flush();
}

void TraceWriter::checkSink() {
  if (failed_ || !sink_) return;
  const std::string error = sink_->error();
  if (error.empty()) return;
  failed_ = true;
  log("%s", error.c_str());
}

TraceWriter* TraceWriter::active() {
  return g_active;
}

std::string TraceWriter::quote(const std::string& s) {
  std::string out = "\"";
  for (unsigned char c : s) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buf[8];
          std::snprintf(buf, sizeof buf, "\\u%04x", c);
          out += buf;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  return out + "\"";
}

void TraceWriter::write(const std::string& kind, const std::vector<Field>& fields) {
  if (!sink_) return;
  double t = engine_ ? engine_->director().getTotalTime() : 0.0;
  std::string line = format("{\"t\":%.3f,\"kind\":", t) + quote(kind);
  for (const auto& [key, value] : fields) {
    line += ',';
    line += quote(key);
    line += ':';
    if (auto* s = std::get_if<std::string>(&value)) {
      line += quote(*s);
    } else if (auto* d = std::get_if<double>(&value)) {
      line += std::isfinite(*d) ? format("%.3f", *d) : std::string("null");
    } else if (auto* i = std::get_if<long long>(&value)) {
      line += format("%lld", *i);
    } else if (auto* b = std::get_if<bool>(&value)) {
      line += *b ? "true" : "false";
    }
  }
  line += "}\n";
  sink_->write(line);
  checkSink();
}

void TraceWriter::flush() {
  if (!sink_) return;
  sink_->flush();
  checkSink();
}

void TraceWriter::attach(Engine& engine) {
  engine_ = &engine;
  chainSlot(engine.director().onSceneShown, [this](Scene*, const std::string& name) {
    write("scene", {{"name", name}});
  });
  chainSlot(engine.audio().onEvent, [this](const AudioEvent& e) {
    using K = AudioEvent::Kind;
    switch (e.kind) {
      case K::Effect:
        write("sound", {{"name", e.name}, {"loop", e.loop}, {"id", (long long)e.id}});
        break;
      case K::StopEffect:
        write("sound_stop", {{"id", (long long)e.id}});
        break;
      case K::StopAll:
        write("sound_stop", {{"id", std::string("all")}});
        break;
      case K::MusicPlay:
        write("music", {{"action", std::string("play")}, {"name", e.name}});
        break;
      case K::MusicPause:
        write("music", {{"action", std::string("pause")}, {"name", e.name}});
        break;
      case K::MusicResume:
        write("music", {{"action", std::string("resume")}, {"name", e.name}});
        break;
      case K::MusicStop:
        write("music", {{"action", std::string("stop")}, {"name", e.name}});
        break;
    }
  });
  chainSlot(engine.host().onCall, [this](const std::string& method) {
    write("host", {{"method", method}});
  });
  Engine* eng = &engine;
  chainSlot(engine.events().onTouchObserved, [this, eng](TouchPhase phase, int finger, Vec2 p) {
    // As a screen reports it: origin top left.
    float h = eng->director().getWinSize().height;
    write("touch", {{"phase", std::string(phaseName(phase))},
                    {"x", (double)p.x},
                    {"y", (double)(h - p.y)},
                    {"finger", (long long)finger}});
  });
  chainSlot(engine.assets().onMissing, [this](const std::string& name) {
    write("missing_asset", {{"name", name}});
  });
  // A broken asset is one the game goes without, as a missing one: the same kind, with why.
  chainSlot(engine.assets().onBroken, [this](const std::string& name, const std::string& what) {
    write("missing_asset", {{"name", name}, {"why", what}});
  });
  chainSlot(engine.assets().onDataError, [this](const std::string& message) {
    write("data_error", {{"message", message}});
  });
}

}  // namespace cb
