#pragma once
// The one source of random numbers. Every random draw of the engine and the game goes through
// Engine::current().random(), so a test can script the draws and a --seed run is repeatable.

#include <cstddef>
#include <cstdint>
#include <vector>

namespace cb {

class Random {
 public:
  virtual ~Random() = default;
  // A uniform 32-bit unsigned number.
  virtual uint32_t next() = 0;
  // A float uniform in [-1, 1], built from next().
  float minusOneToOne();
  // A float uniform in [0, 1), built from next().
  float zeroToOne();
};

// The system's arc4random.
class SystemRandom : public Random {
 public:
  uint32_t next() override;
};

// A repeatable generator from a seed (a small PCG); the same seed gives the same numbers.
class SeededRandom : public Random {
 public:
  explicit SeededRandom(uint64_t seed);
  uint32_t next() override;

 private:
  uint64_t state_;
  uint64_t inc_;
};

// Plays back a list of numbers in order and then starts again from the first.
class ScriptedRandom : public Random {
 public:
  explicit ScriptedRandom(std::vector<uint32_t> values);
  uint32_t next() override;
  void setValues(std::vector<uint32_t> values);
  size_t drawCount() const { return draws_; }

 private:
  std::vector<uint32_t> values_;
  size_t index_ = 0;
  size_t draws_ = 0;
};

}  // namespace cb
