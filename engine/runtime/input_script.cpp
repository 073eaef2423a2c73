#include "engine/runtime/input_script.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "engine/core/design_canvas.h"
#include "engine/core/log.h"
#include "engine/core/time_reached.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/event_dispatcher.h"

namespace cb {

namespace {

// A point lies this far off the window at most (a finger dragged off the edge); anything larger
// is no screen's.
constexpr double kMaxCoordinate = 1e6;

// A finite number, the whole word ("nan", "inf" and "1e999" are none).
bool toNumber(const std::string& word, double& out) {
  // strtod would stop at the terminator of an empty word and return 0, which would pass the test
  // below.
  if (word.empty()) return false;
  char* end = nullptr;
  // strtod sets errno on a range error but does not reset it on success, so an old error would
  // reject a good number.
  errno = 0;
  out = std::strtod(word.c_str(), &end);
  return errno == 0 && end && *end == '\0' && std::isfinite(out);
}

bool toCoordinate(const std::string& word, float& out) {
  double d = 0;
  if (!toNumber(word, d) || std::fabs(d) > kMaxCoordinate) return false;
  out = static_cast<float>(d);
  return true;
}

bool toInt(const std::string& word, int& out) {
  double d;
  // The range test comes before the cast, which is undefined for a double that does not fit an
  // int. The last test refuses fractions: 2.5 casts to 2 and differs, while "3.0" passes as 3.
  if (!toNumber(word, d) || d < 0 || d > 64 || d != static_cast<int>(d)) return false;
  out = static_cast<int>(d);
  return true;
}

}  // namespace

std::optional<InputScript> InputScript::parse(const std::string& text, const std::string& name,
                                              std::string& error) {
  InputScript script;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  double lastTime = 0;
  while (std::getline(in, raw)) {
    ++lineNo;
    auto hash = raw.find('#');
    if (hash != std::string::npos) raw.resize(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string s; words >> s;) w.push_back(s);
    if (w.empty()) continue;

    auto fail = [&](const std::string& what) {
      error = name + ":" + std::to_string(lineNo) + ": " + what;
      return std::nullopt;
    };
    if (w[0] != "at") return fail("a command starts with 'at T', found " + quotedWord(w[0]));
    ScriptCommand c;
    c.line = lineNo;
    if (w.size() < 3) return fail("expected 'at T <command>'");
    if (!toNumber(w[1], c.time) || c.time < 0 || c.time > kLongestWaitSeconds)
      return fail("expected a time in seconds (0 to 86400), found " + quotedWord(w[1]));
    if (c.time < lastTime) return fail("times must not go backwards");
    lastTime = c.time;
    size_t i = 2;
    // "canvas" and "mouse", either or both, in any order.
    while (i < w.size() && ((w[i] == "canvas" && !c.canvas) || (w[i] == "mouse" && !c.mouse))) {
      (w[i] == "canvas" ? c.canvas : c.mouse) = true;
      if (++i >= w.size()) return fail("expected a command after " + quotedWord(w[i - 1]));
    }
    const std::string& verb = w[i++];
    size_t rest = w.size() - i;
    if (verb == "down" || verb == "move" || verb == "up" || verb == "tap") {
      c.kind = verb == "down"   ? ScriptCommand::Kind::Down
               : verb == "move" ? ScriptCommand::Kind::Move
               : verb == "up"   ? ScriptCommand::Kind::Up
                                : ScriptCommand::Kind::Tap;
      size_t maxArgs = c.kind == ScriptCommand::Kind::Tap ? 2 : 3;
      if (rest < 2 || rest > maxArgs)
        return fail("'" + verb + "' takes X Y" + (maxArgs == 3 ? " [finger]" : ""));
      if (!toCoordinate(w[i], c.point.x))
        return fail("expected a number of pixels for X, found " + quotedWord(w[i]));
      if (!toCoordinate(w[i + 1], c.point.y))
        return fail("expected a number of pixels for Y, found " + quotedWord(w[i + 1]));
      if (rest == 3 && c.mouse)
        return fail("the mouse is finger 0: 'mouse " + verb + "' takes X Y");
      if (rest == 3 && !toInt(w[i + 2], c.finger))
        return fail("expected a finger number 0 to 64, found " + quotedWord(w[i + 2]));
    } else if (c.canvas || c.mouse) {
      return fail(quotedWord(c.canvas ? "canvas" : "mouse") + " goes only with a point command");
    } else if (verb == "key") {
      const bool upOrDown = rest == 2 && (w[i] == "down" || w[i] == "up");
      if (upOrDown) {
        const std::string& d = w[i + 1];
        if (d.size() != 1 || d[0] < '0' || d[0] > '9')
          return fail("expected a digit key 0 to 9, found " + quotedWord(d));
        c.kind = w[i] == "down" ? ScriptCommand::Kind::KeyDown : ScriptCommand::Kind::KeyUp;
        c.digit = d[0] - '0';
      } else if (rest == 1 && w[i] == "back") {
        c.kind = ScriptCommand::Kind::KeyBack;
      } else {
        return fail("expected 'key back', 'key down D' or 'key up D' (D a digit 0 to 9)");
      }
    } else if (verb == "quit") {
      if (rest != 0) return fail("'quit' takes nothing after it");
      c.kind = ScriptCommand::Kind::Quit;
    } else {
      return fail("unknown command " + quotedWord(verb));
    }
    script.commands_.push_back(c);
  }
  return script;
}

Vec2 InputScript::toEnginePoint(const ScriptCommand& c, Size win) {
  if (c.canvas) return DesignCanvas::toWindow(c.point, win);
  // Plain points count y downwards from the top while the dispatcher wants y up: in a window 720
  // high, a script y of 100 becomes 620.
  return {c.point.x, win.height - c.point.y};
}

void InputScript::play(Engine& engine, double now) {
  Size win = engine.director().getWinSize();
  auto& ev = engine.events();
  // The up of a tap goes one frame after its down.
  auto pointerOf = [](const ScriptCommand& c) {
    return c.mouse ? Pointer::Mouse : Pointer::Finger;
  };
  for (const auto& up : pendingUps_)
    ev.queueTouch(TouchPhase::Ended, up.finger, toEnginePoint(up, win), pointerOf(up));
  pendingUps_.clear();
  // "at 2.4" plays in the frame whose clock reads 2.4, despite float sums.
  while (next_ < commands_.size() && timeReached(now, commands_[next_].time)) {
    const ScriptCommand& c = commands_[next_++];
    Vec2 p = toEnginePoint(c, win);
    switch (c.kind) {
      case ScriptCommand::Kind::Down:
        ev.queueTouch(TouchPhase::Began, c.finger, p, pointerOf(c));
        break;
      case ScriptCommand::Kind::Move:
        ev.queueTouch(TouchPhase::Moved, c.finger, p, pointerOf(c));
        break;
      case ScriptCommand::Kind::Up:
        ev.queueTouch(TouchPhase::Ended, c.finger, p, pointerOf(c));
        break;
      case ScriptCommand::Kind::Tap:
        ev.queueTouch(TouchPhase::Began, c.finger, p, pointerOf(c));
        pendingUps_.push_back(c);
        break;
      case ScriptCommand::Kind::KeyBack:
        ev.queueKeyRelease(KeyCode::Back);
        break;
      case ScriptCommand::Kind::KeyDown:
        ev.queueKeyPress(digitKey(c.digit));
        break;
      case ScriptCommand::Kind::KeyUp:
        ev.queueKeyRelease(digitKey(c.digit));
        break;
      case ScriptCommand::Kind::Quit:
        engine.director().end();
        break;
    }
  }
}

bool InputScript::finished() const {
  // A script ending in a tap needs one more play after its last command, or the finger would stay
  // down.
  return next_ >= commands_.size() && pendingUps_.empty();
}

}  // namespace cb
