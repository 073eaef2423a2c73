#pragma once
// A trace of what the game does, one JSON object per line, for QA and for reproducing a bug:
//   {"t":1.250,"kind":"sound","name":"Hi.mp3","loop":false,"id":3}
// `t` is game time (the Director's clock) with 3 decimals. The writer watches the engine's hooks
// (scenes, sounds, music, host calls, touches, missing assets, data errors); game code may add its
// own events (the autoplay's customers) through TraceWriter::active().

#include <cstdio>
#include <memory>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace cb {

class Engine;

class TraceWriter {
 public:
  using Field = std::pair<std::string, std::variant<std::string, double, long long, bool>>;

  // Opens (truncates) the file; nullptr with `error` set when it cannot be written.
  static std::unique_ptr<TraceWriter> open(const std::string& path, std::string& error);
  ~TraceWriter();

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
  explicit TraceWriter(FILE* f) : file_(f) {}
  FILE* file_;
  Engine* engine_ = nullptr;
};

}  // namespace cb
