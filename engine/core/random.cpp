#include "engine/core/random.h"

#include <stdlib.h>  // arc4random (glibc 2.36+)
#ifdef __EMSCRIPTEN__
#include <random>  // the browser's crypto.getRandomValues, behind /dev/urandom
#endif

namespace cb {

float Random::minusOneToOne() {
  // 24 random bits give every float step of [-1, 1] including both ends.
  return static_cast<float>(next() >> 8) / 16777215.0f * 2.0f - 1.0f;
}

float Random::zeroToOne() {
  return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f);
}

uint32_t SystemRandom::next() {
#ifdef __EMSCRIPTEN__
  // A browser's libc has no arc4random; its random device is the browser's crypto source.
  static std::random_device device;
  return static_cast<uint32_t>(device());
#else
  return arc4random();
#endif
}

// PCG32 (XSH RR), seeded as pcg32_srandom(seed, fixed stream).
SeededRandom::SeededRandom(uint64_t seed) : state_(0), inc_((0xda3e39cb94b95bdbULL << 1u) | 1u) {
  next();
  state_ += seed;
  next();
}

uint32_t SeededRandom::next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

ScriptedRandom::ScriptedRandom(std::vector<uint32_t> values) : values_(std::move(values)) {}

uint32_t ScriptedRandom::next() {
  ++draws_;
  if (values_.empty()) return 0;
  uint32_t v = values_[index_];
  index_ = (index_ + 1) % values_.size();
  return v;
}

void ScriptedRandom::setValues(std::vector<uint32_t> values) {
  values_ = std::move(values);
  index_ = 0;
}

}  // namespace cb
