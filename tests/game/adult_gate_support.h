#pragma once
// How a test acts as the grown-up at the gate: it reads the two numbers asked for and where
// their tiles are (as a grown-up reads the panel), puts a finger on each, holds them and lets go.

#include "engine/scene/sprite.h"
#include "game/toolkit/adult_gate.h"
#include "platform/headless/harness.h"

namespace gate_test {

inline cb::Vec2 centreOf(const cb::Node* node) {
  return cb::headless::Harness::worldBox(node).center();
}

// Two fingers on the two numbers asked for, held for `seconds`; lifted when `letGo`.
inline void holdTask(cb::headless::Harness& h, const AdultGate& gate, float seconds,
                     bool letGo = true) {
  const cb::Vec2 a = centreOf(gate.tileOf(gate.task()[0]));
  const cb::Vec2 b = centreOf(gate.tileOf(gate.task()[1]));
  h.touchDown(a, 0);
  h.touchDown(b, 1);
  h.advance(seconds);
  if (!letGo) return;
  h.touchUp(a, 0);
  h.touchUp(b, 1);
  h.step();
}

// The gate passed as a grown-up passes it (the panel has opened by then).
inline void pass(cb::headless::Harness& h, const AdultGate& gate) {
  holdTask(h, gate, AdultGate::kHoldSeconds + 0.2f);
}

// A number that is not one of the two.
inline int wrongNumber(const AdultGate& gate) {
  for (int n = 1; n <= 9; ++n)
    if (n != gate.task()[0] && n != gate.task()[1]) return n;
  return 0;
}

}  // namespace gate_test
