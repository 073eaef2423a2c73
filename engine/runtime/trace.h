#pragma once
// A trace of what the game does, one JSON object per line, for QA and for reproducing a bug:
//   {"t":1.250,"kind":"sound","name":"Hi.mp3","loop":false,"id":3}
// `t` is game time (the Director's clock) with 3 decimals. The writer watches the engine's hooks
// (scenes, sounds, music, host calls, touches, missing assets, data errors); game code may add its
// own events (the autoplay's customers) through TraceWriter::active(). The lines go to a sink the
// driver hands over: a file on the desktop, the page in a browser. A trace that cannot be written
// is an error of the run (said once; the driver ends with a failing exit status).

#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace cb {

class Engine;

// Where the trace's lines go. A sink hands each line on as it comes (a run that is killed keeps
// every line written so far) and remembers the first line it could not hand on.
class TraceSink {
 public:
  virtual ~TraceSink() = default;
  // One whole line, with its newline.
  virtual void write(const std::string& line) = 0;
  virtual void flush() {}
  // Why a line could not be written ("cannot write the trace file run.jsonl: No space left on
  // device"); "" while every line went out.
  virtual std::string error() const { return std::string(); }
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
  // Writes one event at the current game time. The first line that cannot be written is said
  // in one log line; ok() is false from then on.
  void write(const std::string& kind, const std::vector<Field>& fields);
  void flush();
  bool ok() const { return !failed_; }

  // The writer of this run, or nullptr when no trace is being written.
  static TraceWriter* active();

  // JSON text of a string, with quotes.
  static std::string quote(const std::string& s);

 private:
  void checkSink();
  std::unique_ptr<TraceSink> sink_;
  Engine* engine_ = nullptr;
  bool failed_ = false;
};

}  // namespace cb
