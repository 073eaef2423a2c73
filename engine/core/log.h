#pragma once
// One printf-style line to the engine's log (stderr by default). A sink can be installed to see
// the lines as well (the trace and tests use it).

#include <functional>
#include <string>

namespace cb {

void log(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// printf-style formatting into a std::string.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));

// A word from outside (a script, the command line) as an error line quotes it, in single quotes:
// a short piece of a long one, control characters shown as '?' and bytes of 0x80 and above as
// \xNN, so the line stays short and plain ASCII (valid UTF-8) whatever the word held.
std::string quotedWord(const std::string& word);

using LogSink = std::function<void(const std::string& line)>;
// Installs a sink that receives every line (without the newline); returns the previous one.
// With echo false the line is not also written to stderr.
LogSink setLogSink(LogSink sink, bool echo = true);

}  // namespace cb
