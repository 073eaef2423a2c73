#pragma once
// A trace of what the game does, one JSON object per line, for QA and for reproducing a bug:
//   {"t":1.250,"kind":"sound","name":"Hi.mp3","loop":false,"id":3}
// `t` is game time (the Director's clock) with 3 decimals. The writer watches the engine's hooks
// (scenes, sounds, music, host calls, touches, missing assets, data errors); game code may add its
// own events (the autoplay's customers) through TraceWriter::active(). The lines go to a sink the
// driver hands over: a file on the desktop, the page in a browser.

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace cb {

class Engine;

// Where the trace's lines go.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // One whole line, with its newline.
  virtual void write(const std::string& line) = 0;
  virtual void flush() {}
};

class TraceWriter {
 public:
  using Field = std::pair<std::string, std::variant<std::string, double, long long, bool>>;

  // The writer of this run (active() while it lives); it owns the sink.
  explicit TraceWriter(std::unique_ptr<TraceSink> sink);
  ~TraceWriter();
  TraceWriter(const TraceWriter&) = delete;
  TraceWriter& operator=(const TraceWriter&) = delete;

  // Installs the hooks on the engine, keeping any hook already installed (both are called).
  void attach(Engine& engine);
  // Writes one event at the current game time.
  void write(const std::string& kind, const std::vector<Field>& fields);
  void flush();

  // The writer of this run, or nullptr when no trace is being written.
  static TraceWriter* active();

  // JSON text of a string, with quotes.
  static std::string quote(const std::string& s);

 private:
  std::unique_ptr<TraceSink> sink_;
  Engine* engine_ = nullptr;
};

}  // namespace cb
