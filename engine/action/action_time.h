#pragma once
// Time keeping shared by the action sources (not part of the engine's public surface).

#include <limits>

#include "engine/core/time_reached.h"

namespace cb::action_time {

// A step counts as reached when the clock is within the engine's one time tolerance of it.
inline constexpr double kEpsilon = kTimeSlack;

// Drives a composite to its very end (update(1) of an outer action).
inline constexpr double kEnd = std::numeric_limits<double>::infinity();

// Progress of a step that began `since` seconds ago and lasts `d` (> kEpsilon) seconds. A step
// entered a hair early starts at 0; easing may give negative values, which pass through.
inline float localProgress(double since, double d) {
  if (since < 0.0 && since > -kEpsilon) return 0.f;
  return static_cast<float>(since / d);
}

}  // namespace cb::action_time
