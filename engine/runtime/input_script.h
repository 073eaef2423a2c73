#pragma once
// Input played back at given game times, one command per line, '#' starts a comment:
//   at T down X Y [finger]      at T move X Y [finger]      at T up X Y [finger]
//   at T tap X Y                (down, then up one frame later)
//   at T key back               at T quit
//   at T key down D             at T key up D       (D a digit key 0 to 9, top row or keypad)
// X and Y are window pixels, origin top left as a screen reports them. With `canvas` after
// `at T` (e.g. `at 3.5 canvas tap 712 550`) the point is one of the game's design canvas (y up,
// see DesignCanvas) and is mapped onto the window as it is at the moment it plays. Times and
// points are finite numbers (no "nan" or "inf"); a point lies within a million pixels. With
// `mouse` before a down, move, up or tap (`at 4 mouse down 300 200`) the touch is the mouse's
// (finger 0), as a desktop without a touch screen sends it.

#include <optional>
#include <string>
#include <vector>

#include "engine/core/geometry.h"

namespace cb {

class Engine;

struct ScriptCommand {
  enum class Kind { Down, Move, Up, Tap, KeyBack, KeyDown, KeyUp, Quit };
  double time = 0;
  Kind kind = Kind::Tap;
  Vec2 point;
  int finger = 0;
  bool canvas = false;
  bool mouse = false;
  int digit = 0;  // of KeyDown and KeyUp
  int line = 0;
};

class InputScript {
 public:
  // Parses a whole script; on the first malformed line returns nullopt with
  // `error` = "script.txt:4: expected a number for Y, found 'abc'".
  // `name` is the file's name for messages; the driver reads the file.
  static std::optional<InputScript> parse(const std::string& text, const std::string& name,
                                          std::string& error);

  // Queues every command whose time has come (game time `now`) into the engine's input. Call
  // once per frame, before the frame step. A tap's up goes out on the next call.
  void play(Engine& engine, double now);
  bool finished() const;
  const std::vector<ScriptCommand>& commands() const { return commands_; }

  // The window-pixel (y up) point of a command for a window of size `win`.
  static Vec2 toEnginePoint(const ScriptCommand& c, Size win);

 private:
  std::vector<ScriptCommand> commands_;
  size_t next_ = 0;
  std::vector<ScriptCommand> pendingUps_;
};

}  // namespace cb
