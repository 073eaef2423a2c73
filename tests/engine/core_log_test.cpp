// The engine's log: printf-style, one line per call, visible to an installed sink.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"

namespace cb {
namespace {

// Catches log lines through a sink for the length of one test and checks their final form:
// formatted, without the closing newline and on a single line. The constructor keeps the sink it
// replaced and the destructor puts it back, so captures must end in reverse order.
class LogCapture {
 public:
  LogCapture() {
    previous_ = setLogSink([this](const std::string& l) { lines.push_back(l); }, false);
  }
  ~LogCapture() { setLogSink(previous_); }
  std::vector<std::string> lines;

 private:
  LogSink previous_;
};

TEST(CoreLog, ASinkSeesEachFormattedLineWithoutItsNewline) {
  LogCapture cap;
  log("missing picture %s (%d)", "Bear_Face.png", 3);
  log("ends with a newline\n");
  ASSERT_EQ(cap.lines.size(), 2u);
  EXPECT_EQ(cap.lines[0], "missing picture Bear_Face.png (3)");
  EXPECT_EQ(cap.lines[1], "ends with a newline");
}

TEST(CoreLog, AMessageWithInnerNewlinesStaysOneLine) {
  LogCapture cap;
  log("first\nsecond");
  ASSERT_EQ(cap.lines.size(), 1u);
  // The inner newline becomes a space, so one call stays one line.
  EXPECT_EQ(cap.lines[0], "first second");
}

TEST(CoreLog, FormatHandlesLongTexts) {
  std::string big(1000, 'x');
  // The result has over 1000 characters, so a short fixed buffer would cut it. %05.1f pads 2.5
  // with zeros to five characters, 002.5.
  std::string s = format("<%s|%05.1f>", big.c_str(), 2.5);
  EXPECT_EQ(s, "<" + big + "|002.5>");
  EXPECT_EQ(format("%d-%s", 7, ""), "7-");
}

}  // namespace
}  // namespace cb
