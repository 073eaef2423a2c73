// The scripted input player's parser: what it accepts and the one-line errors it gives.

#include <gtest/gtest.h>

#include "engine/runtime/input_script.h"

using cb::InputScript;
using cb::ScriptCommand;

TEST(InputScriptParse, ReadsEveryCommandKind) {
  std::string error;
  auto s = InputScript::parse(
      "# a comment line\n"
      "at 0.5 down 10 20\n"
      "at 0.6 move 11 21 1   # finger 1\n"
      "at 0.7 up 12 22 1\n"
      "at 1 tap 100 200\n"
      "at 3.5 canvas tap 712 550\n"
      "at 4 key back\n"
      "\n"
      "at 9 quit\n"
      "at 9 mouse down 5 6\n"
      "at 9 mouse canvas tap 5 6\n"
      "at 9 canvas mouse up 5 6\n"
      "at 10 key down 3\n"
      "at 10 key up 0\n",
      "play.txt", error);
  ASSERT_TRUE(s) << error;
  const auto& c = s->commands();
  ASSERT_EQ(c.size(), 12u);
  EXPECT_EQ(c[0].kind, ScriptCommand::Kind::Down);
  EXPECT_EQ(c[1].finger, 1);
  EXPECT_EQ(c[2].kind, ScriptCommand::Kind::Up);
  EXPECT_EQ(c[3].kind, ScriptCommand::Kind::Tap);
  EXPECT_TRUE(c[4].canvas);
  EXPECT_DOUBLE_EQ(c[4].time, 3.5);
  EXPECT_EQ(c[5].kind, ScriptCommand::Kind::KeyBack);
  EXPECT_EQ(c[6].kind, ScriptCommand::Kind::Quit);
  EXPECT_EQ(c[6].line, 9);
  EXPECT_FALSE(c[0].mouse);
  EXPECT_TRUE(c[7].mouse && !c[7].canvas && c[7].kind == ScriptCommand::Kind::Down);
  EXPECT_TRUE(c[8].mouse && c[8].canvas && c[8].kind == ScriptCommand::Kind::Tap);
  EXPECT_TRUE(c[9].mouse && c[9].canvas && c[9].kind == ScriptCommand::Kind::Up);
  EXPECT_EQ(c[10].kind, ScriptCommand::Kind::KeyDown);
  EXPECT_EQ(c[10].digit, 3);
  EXPECT_EQ(c[11].kind, ScriptCommand::Kind::KeyUp);
  EXPECT_EQ(c[11].digit, 0);
}

TEST(InputScriptParse, MalformedLinesNameTheLineAndTheFault) {
  struct Case {
    const char* text;
    const char* error;
  } cases[] = {
      {"tap 1 2", "s.txt:1: a command starts with 'at T', found 'tap'"},
      {"at x tap 1 2", "s.txt:1: expected a time in seconds (0 to 86400), found 'x'"},
      {"at 1 tap 1", "s.txt:1: 'tap' takes X Y"},
      {"at 1 tap 1 2 3", "s.txt:1: 'tap' takes X Y"},
      {"at 1 down 1 abc", "s.txt:1: expected a number of pixels for Y, found 'abc'"},
      // Not a number, or no finite one: a time like that would stop every later line (and NaN
      // passes "times go forward"), a point like that reaches the game and the trace as null.
      {"at nan quit", "s.txt:1: expected a time in seconds (0 to 86400), found 'nan'"},
      {"at inf quit\nat 1 quit", "s.txt:1: expected a time in seconds (0 to 86400), found 'inf'"},
      {"at INFINITY quit", "s.txt:1: expected a time in seconds (0 to 86400), found 'INFINITY'"},
      {"at 1e999 quit", "s.txt:1: expected a time in seconds (0 to 86400), found '1e999'"},
      {"at 1 tap nan 2", "s.txt:1: expected a number of pixels for X, found 'nan'"},
      {"at 1 down 1 -inf", "s.txt:1: expected a number of pixels for Y, found '-inf'"},
      {"at 1 move 1e39 2", "s.txt:1: expected a number of pixels for X, found '1e39'"},
      {"at 1 tap 1 2e6", "s.txt:1: expected a number of pixels for Y, found '2e6'"},
      {"at 1 up 1 2 nan", "s.txt:1: expected a finger number 0 to 64, found 'nan'"},
      {"at 1 down 1 2 -1", "s.txt:1: expected a finger number 0 to 64, found '-1'"},
      {"at 1 key home",
       "s.txt:1: expected 'key back', 'key down D' or 'key up D' (D a digit 0 to 9)"},
      {"at 1 key down",
       "s.txt:1: expected 'key back', 'key down D' or 'key up D' (D a digit 0 to 9)"},
      {"at 1 key down 12", "s.txt:1: expected a digit key 0 to 9, found '12'"},
      {"at 1 key up x", "s.txt:1: expected a digit key 0 to 9, found 'x'"},
      {"at 1 mouse key back", "s.txt:1: 'mouse' goes only with a point command"},
      {"at 1 mouse down 1 2 1", "s.txt:1: the mouse is finger 0: 'mouse down' takes X Y"},
      {"at 1 mouse", "s.txt:1: expected a command after 'mouse'"},
      {"at 1 jump", "s.txt:1: unknown command 'jump'"},
      {"at 2 quit\nat 1 quit", "s.txt:2: times must not go backwards"},
      {"at 1 canvas quit", "s.txt:1: 'canvas' goes only with a point command"},
      {"at -1 quit", "s.txt:1: expected a time in seconds (0 to 86400), found '-1'"},
      // Past a day: a moment no run reaches.
      {"at 1e308 quit", "s.txt:1: expected a time in seconds (0 to 86400), found '1e308'"},
      // Bytes of 0x80 and above are written out, so the line stays valid UTF-8.
      {"at 1 tap \xff\xc3\xa9 2",
       "s.txt:1: expected a number of pixels for X, found '\\xFF\\xC3\\xA9'"},
      {"at 1 caf\xc3\xa9\x01", "s.txt:1: unknown command 'caf\\xC3\\xA9?'"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(c.text, "s.txt", error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
}

// A line of megabytes gives an error line of a few words: a short piece of the word, and its
// length.
TEST(InputScriptParse, AnErrorQuotesOnlyAShortPieceOfAHugeWord) {
  const std::string huge(10u << 20, 'x');
  for (const std::string& text :
       {"at " + huge + " quit", "at 1 tap " + huge + " 2", huge, "at 1 " + huge}) {
    std::string error;
    EXPECT_FALSE(InputScript::parse(text, "s.txt", error));
    EXPECT_LT(error.size(), 120u) << error.substr(0, 200);
    EXPECT_NE(error.find("'xxxxxxxxxxxxxxxxxxxxxxxx...' (10485760 characters)"), std::string::npos)
        << error.substr(0, 200);
  }
}

TEST(InputScriptParse, MapsScreenAndCanvasPointsToEnginePoints) {
  std::string error;
  auto s = InputScript::parse("at 0 tap 100 20\nat 0 canvas tap 512 384\n", "s", error);
  ASSERT_TRUE(s) << error;
  // A screen point has its origin at the top left; the engine's at the bottom left.
  cb::Vec2 p = InputScript::toEnginePoint(s->commands()[0], {1920, 1080});
  EXPECT_EQ(p, cb::Vec2(100, 1060));
  // The canvas centre is the window centre.
  EXPECT_EQ(InputScript::toEnginePoint(s->commands()[1], {1920, 1080}), cb::Vec2(960, 540));
  // A portrait window's canvas is 768 x 1024.
  EXPECT_EQ(InputScript::toEnginePoint(s->commands()[1], {1080, 1920}), cb::Vec2(720, 720));
}
