#pragma once
#include <cstdint>

namespace cb {

struct Color3B {
  uint8_t r = 255, g = 255, b = 255;
  constexpr bool operator==(const Color3B&) const = default;
  static constexpr Color3B white() { return {255, 255, 255}; }
  static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  constexpr Color4B() = default;
  constexpr Color4B(uint8_t ar, uint8_t ag, uint8_t ab, uint8_t aa) : r(ar), g(ag), b(ab), a(aa) {}
  constexpr Color4B(Color3B c, uint8_t aa) : r(c.r), g(c.g), b(c.b), a(aa) {}
  constexpr bool operator==(const Color4B&) const = default;
};

// Colours as 0..1 floats, used by particles.
struct Color4F {
  float r = 1.f, g = 1.f, b = 1.f, a = 1.f;
  constexpr bool operator==(const Color4F&) const = default;
};

}  // namespace cb
