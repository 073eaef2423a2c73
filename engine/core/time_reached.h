#pragma once
// When a planned moment of game time counts as reached: the one tolerance every clock of the
// engine uses (actions, timers, the scene fade, particles, scripted input, timed scrolls).

namespace cb {

// Frame steps are floats (1/60 s is 0.016666668 s), so twelve of them may sum to a hair under
// 0.2 s; without the tolerance a 0.2 s step would end one frame late. It is far below any frame,
// so nothing is ever taken a frame early, and whatever is taken early is carried exactly.
inline constexpr double kTimeSlack = 1e-5;

// The latest moment a run may be told to wait for (--run-for, --at, a script's "at T"): a day of
// game time is more than any run plays, and anything later would never come.
inline constexpr double kLongestWaitSeconds = 86400;

// Whether a clock reading `clock` seconds has reached the moment `at`.
inline bool timeReached(double clock, double at) {
  return clock + kTimeSlack >= at;
}

}  // namespace cb
