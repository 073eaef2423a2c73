#include "engine/core/log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>

namespace cb {

namespace {

struct LogState {
  std::mutex mutex;
  LogSink sink;
  bool echo = true;
};

LogState& state() {
  static LogState s;
  return s;
}

std::string vformat(const char* fmt, va_list args) {
  // The first vsnprintf uses up the list it is given, so it gets a copy and args stays fresh for
  // the second pass.
  va_list copy;
  va_copy(copy, args);
  char small[256];
  int n = std::vsnprintf(small, sizeof small, fmt, copy);
  va_end(copy);
  if (n < 0) return std::string();
  if (static_cast<size_t>(n) < sizeof small) return std::string(small, static_cast<size_t>(n));
  // One extra byte makes room for the terminator, which the resize below drops again.
  std::string out(static_cast<size_t>(n) + 1, '\0');
  std::vsnprintf(out.data(), out.size(), fmt, args);
  out.resize(static_cast<size_t>(n));
  return out;
}

}  // namespace

std::string quotedWord(const std::string& word) {
  constexpr size_t kShown = 24;
  std::string out = "'";
  for (size_t i = 0; i < word.size() && i < kShown; ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    if (c >= 0x80) {
      static const char kHex[] = "0123456789ABCDEF";
      out += "\\x";
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += c < 0x20 || c == 0x7f ? '?' : static_cast<char>(c);
    }
  }
  if (word.size() > kShown)
    out += "...' (" + std::to_string(word.size()) + " characters)";
  else
    out += "'";
  return out;
}

std::string format(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string s = vformat(fmt, args);
  va_end(args);
  return s;
}

void log(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  std::string line = vformat(fmt, args);
  va_end(args);
  // One line: trailing newlines go, inner ones become spaces.
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  for (char& ch : line) {
    if (ch == '\n' || ch == '\r') ch = ' ';
  }

  LogState& s = state();
  LogSink sink;
  bool echo;
  {
    // The sink is called after the lock is released, so it may itself call log() or setLogSink()
    // without a deadlock.
    std::lock_guard<std::mutex> lock(s.mutex);
    sink = s.sink;
    echo = s.echo;
  }
  // Without a sink the line goes to stderr even when echo is off.
  if (echo || !sink) {
    std::fprintf(stderr, "%s\n", line.c_str());
    std::fflush(stderr);
  }
  if (sink) sink(line);
}

LogSink setLogSink(LogSink sink, bool echo) {
  LogState& s = state();
  std::lock_guard<std::mutex> lock(s.mutex);
  LogSink previous = std::move(s.sink);
  s.sink = std::move(sink);
  s.echo = echo;
  return previous;
}

}  // namespace cb
