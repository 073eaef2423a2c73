// Sounds of the pack: mono sample buffers made in code, spoken lines from espeak-ng, and the MP3
// encoding with LAME.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace content {

struct Sound {
  int rate = 22050;
  std::vector<float> samples;  // mono, -1 .. 1
};

// A small deterministic noise source (xorshift), so every build makes the same hiss.
class Noise {
 public:
  explicit Noise(uint32_t seed) : state_(seed ? seed : 0x9e3779b9u) {}
  float next();  // uniform in [-1, 1)

 private:
  uint32_t state_;
};

// Peak-normalises to the given level (linear, e.g. 0.85) and fades the last few ms to silence.
void finish(Sound& s, float peak);

// Encodes to a constant-bit-rate mono MP3 with a LAME info tag.
std::vector<uint8_t> encodeMp3(const Sound& s, int kbps);

// Every effect the game plays, by file name ("Coin_collect.mp3" ...), made in code.
struct NamedSound {
  std::string file;
  Sound sound;
  int kbps = 64;
};
std::vector<std::string> effectNames();
NamedSound makeEffect(const std::string& file);

// The looping background tune "BG_Music1.mp3".
NamedSound makeMusic();

// The spoken clips (praise, greetings, the customers' lines), in one call because espeak-ng keeps
// global state: run it on one thread only.
std::vector<NamedSound> makeVoices();

}  // namespace content
