// Sounds of the pack: mono sample buffers made in code, spoken lines from espeak-ng, and the MP3
// encoding with LAME.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/loudness.h"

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

// A band-pass filter that stays stable at every centre up to just under half the sample rate
// and while its centre glides (a state-variable filter in trapezoidal form). `damping` is 1/Q:
// the band's width over its centre; the gain at the centre is 1/damping.
class BandPass {
 public:
  float next(float in, double centreHz, double damping, int rate);

 private:
  double s1_ = 0, s2_ = 0;
};

// Brings a sound to the loudness of its kind (content/loudness.h); a one-shot sound then fades
// its last few ms to silence, a loop is left whole so that its end runs into its start.
void finish(Sound& s, SoundKind kind, bool loops);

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
