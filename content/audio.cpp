#include "content/audio.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <mutex>
#include <stdexcept>

namespace content {
namespace {

constexpr double kTau = 6.283185307179586;

// ---------------------------------------------------------------- building blocks

Sound blank(double seconds, int rate = 22050) {
  Sound s;
  s.rate = rate;
  s.samples.assign(static_cast<size_t>(seconds * rate + 0.5), 0.0f);
  return s;
}

enum class Wave { Sine, Triangle, Square, Saw };

double waveAt(Wave w, double phase) {  // phase in turns
  const double p = phase - std::floor(phase);
  switch (w) {
    case Wave::Sine:
      return std::sin(kTau * p);
    case Wave::Triangle:
      return p < 0.5 ? 4 * p - 1 : 3 - 4 * p;
    case Wave::Square:
      return std::tanh(4 * std::sin(kTau * p)) * 0.8;  // rounded, not harsh
    case Wave::Saw:
      return 2 * p - 1;
  }
  return 0;
}

struct Env {
  double attack = 0.005;  // seconds
  double decay = 0.2;     // exponential time constant after the attack
  double release = 0.01;  // fade at the very end of the note
};

double envAt(const Env& e, double t, double dur) {
  double a = t < e.attack ? t / e.attack : std::exp(-(t - e.attack) / e.decay);
  const double left = dur - t;
  if (left < e.release) a *= std::max(0.0, left / e.release);
  return a;
}

// A tone gliding exponentially from f0 to f1 over its length.
void tone(Sound& s, double start, double dur, double f0, double f1, Wave w, double amp,
          Env env = {}) {
  const size_t first = static_cast<size_t>(start * s.rate);
  const size_t count = static_cast<size_t>(dur * s.rate);
  double phase = 0;
  for (size_t i = 0; i < count && first + i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / s.rate;
    const double f = f0 * std::pow(f1 / f0, t / dur);
    phase += f / s.rate;
    s.samples[first + i] += static_cast<float>(amp * envAt(env, t, dur) * waveAt(w, phase));
  }
}

// A bell: a fundamental with the bright inharmonic partials of a small metal bar.
void bell(Sound& s, double start, double freq, double dur, double amp) {
  tone(s, start, dur, freq, freq, Wave::Sine, amp, {0.002, dur * 0.35, 0.02});
  tone(s, start, dur * 0.6, freq * 2.76, freq * 2.76, Wave::Sine, amp * 0.35,
       {0.001, dur * 0.12, 0.02});
  tone(s, start, dur * 0.4, freq * 5.40, freq * 5.40, Wave::Sine, amp * 0.15,
       {0.001, dur * 0.06, 0.02});
}

// A soft marimba-like pluck.
void pluck(Sound& s, double start, double freq, double dur, double amp) {
  tone(s, start, dur, freq, freq, Wave::Sine, amp, {0.004, dur * 0.3, 0.03});
  tone(s, start, dur * 0.5, freq * 4.0, freq * 4.0, Wave::Sine, amp * 0.12,
       {0.002, dur * 0.05, 0.02});
  tone(s, start, dur * 0.8, freq * 2.0, freq * 2.0, Wave::Triangle, amp * 0.10,
       {0.004, dur * 0.15, 0.03});
}

// Filtered noise: a band of noise whose centre glides from c0 to c1.
void noise(Sound& s, double start, double dur, double amp, double c0, double c1, double damping,
           Env env, uint32_t seed) {
  Noise n(seed);
  BandPass band;
  const size_t first = static_cast<size_t>(start * s.rate);
  const size_t count = static_cast<size_t>(dur * s.rate);
  for (size_t i = 0; i < count && first + i < s.samples.size(); ++i) {
    const double t = static_cast<double>(i) / s.rate;
    const double c = c0 * std::pow(c1 / c0, t / dur);
    const float b = band.next(n.next(), c, damping, s.rate);
    s.samples[first + i] += static_cast<float>(amp * envAt(env, t, dur) * b);
  }
}

// A steady band of noise over the whole sound that runs on from its end into its start: the
// filter goes round the same noise twice and only the second time is kept, so the sample after
// the last is the first.
void loopNoise(Sound& s, double amp, double centre, double damping, uint32_t seed) {
  Noise n(seed);
  std::vector<float> white(s.samples.size());
  for (float& w : white) w = n.next();
  BandPass band;
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < white.size(); ++i) {
      const float b = band.next(white[i], centre, damping, s.rate);
      if (round == 1) s.samples[i] += static_cast<float>(amp * b);
    }
  }
}

double midiHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

// ---------------------------------------------------------------- the effects

Sound clickA2() {  // a light tap on a button
  Sound s = blank(0.14);
  tone(s, 0, 0.12, 1500, 900, Wave::Sine, 0.8, {0.002, 0.04, 0.02});
  noise(s, 0, 0.02, 0.12, 3000, 3000, 0.6, {0.0005, 0.006, 0.005}, 11);
  return s;
}

Sound effectB1() {  // a soft "boop-bop" going back
  Sound s = blank(0.32);
  tone(s, 0, 0.12, 740, 620, Wave::Triangle, 0.7, {0.003, 0.08, 0.02});
  tone(s, 0.11, 0.2, 520, 420, Wave::Triangle, 0.7, {0.003, 0.1, 0.04});
  return s;
}

Sound effectB2() {  // the Play button: a bright rising arpeggio
  Sound s = blank(0.9);
  const int notes[] = {72, 76, 79, 84};
  for (int i = 0; i < 4; ++i) bell(s, i * 0.07, midiHz(notes[i]), 0.6, 0.45);
  tone(s, 0, 0.35, 300, 900, Wave::Sine, 0.2, {0.01, 0.2, 0.05});
  return s;
}

Sound sEffectX1() {  // tapping the order: a bubbly pop and a sparkle
  Sound s = blank(0.6);
  tone(s, 0, 0.12, 320, 1100, Wave::Sine, 0.8, {0.002, 0.06, 0.02});
  const int notes[] = {88, 91, 96};
  for (int i = 0; i < 3; ++i) bell(s, 0.08 + i * 0.06, midiHz(notes[i]), 0.4, 0.25);
  return s;
}

Sound sEffectX2() {  // a twinkling shimmer
  Sound s = blank(0.8);
  const int notes[] = {84, 91, 88, 96, 93};
  for (int i = 0; i < 5; ++i) bell(s, i * 0.06, midiHz(notes[i]), 0.5, 0.22);
  noise(s, 0, 0.5, 0.12, 6000, 9000, 0.3, {0.05, 0.2, 0.1}, 21);
  return s;
}

Sound sEffectX3() {  // picking an item: ding-ding
  Sound s = blank(0.8);
  bell(s, 0, midiHz(84), 0.5, 0.5);
  bell(s, 0.12, midiHz(91), 0.65, 0.5);
  return s;
}

Sound coinCollect() {  // the classic two-note coin
  Sound s = blank(0.55);
  tone(s, 0, 0.08, midiHz(83), midiHz(83), Wave::Square, 0.45, {0.001, 0.5, 0.005});
  tone(s, 0.075, 0.45, midiHz(88), midiHz(88), Wave::Square, 0.45, {0.001, 0.16, 0.05});
  bell(s, 0.075, midiHz(100), 0.3, 0.12);
  return s;
}

Sound icnEffect1() {  // the parcel hops: pop and a little swoosh
  Sound s = blank(0.5);
  tone(s, 0, 0.1, 260, 880, Wave::Sine, 0.8, {0.002, 0.05, 0.02});
  noise(s, 0.03, 0.35, 0.5, 800, 3000, 0.5, {0.08, 0.12, 0.1}, 31);
  bell(s, 0.1, midiHz(91), 0.3, 0.15);
  return s;
}

Sound streamS1() {  // steam from the iron: a steady soft hiss, looped while the iron is held
  Sound s = blank(1.5);
  loopNoise(s, 1.0, 4500, 0.9, 41);   // the hiss
  loopNoise(s, 0.3, 8500, 1.2, 42);   // its air
  loopNoise(s, 0.25, 1800, 1.5, 43);  // a little body, so it is not thin
  return s;
}

Sound hairTrimmer() {  // the laser cutter's buzz, looped
  // 1.2 s holds whole cycles of the buzz (110 Hz, 220 Hz) and of the wobble (5 Hz), and the hiss
  // runs round, so the end flows into the start.
  Sound s = blank(1.2);
  tone(s, 0, 1.2, 110, 110, Wave::Saw, 0.35, {0.0, 1e9, 0.0});
  tone(s, 0, 1.2, 220, 220, Wave::Square, 0.15, {0.0, 1e9, 0.0});
  loopNoise(s, 0.25, 2500, 0.7, 51);
  // A gentle wobble so it sounds like a working motor.
  for (size_t i = 0; i < s.samples.size(); ++i) {
    s.samples[i] *= static_cast<float>(0.85 + 0.15 * std::sin(kTau * 5.0 * i / s.rate));
  }
  return s;
}

Sound buttonX1() {  // a soft bloop for the workshop buttons
  Sound s = blank(0.22);
  tone(s, 0, 0.16, 500, 820, Wave::Sine, 0.8, {0.002, 0.06, 0.03});
  return s;
}

Sound completeE1() {  // ta-da
  Sound s = blank(1.7);
  const int run[] = {72, 76, 79};
  for (int i = 0; i < 3; ++i) pluck(s, i * 0.1, midiHz(run[i]), 0.35, 0.4);
  const int chord[] = {72, 76, 79, 84};
  for (int n : chord) {
    tone(s, 0.32, 1.3, midiHz(n), midiHz(n), Wave::Triangle, 0.16, {0.02, 0.6, 0.2});
    bell(s, 0.32, midiHz(n + 12), 0.9, 0.08);
  }
  return s;
}

Sound push(int variant) {  // pressing something soft
  Sound s = blank(0.28);
  const double f = variant == 1 ? 180 : 240;
  tone(s, 0, 0.2, f * 1.6, f, Wave::Sine, 0.9, {0.002, 0.05, 0.03});
  noise(s, 0, 0.08, 0.35, 1200, 600, 0.8, {0.001, 0.02, 0.02}, 60 + variant);
  return s;
}

Sound takS1() {  // a hammer tap on a nail
  Sound s = blank(0.25);
  noise(s, 0, 0.05, 0.2, 2500, 1500, 0.4, {0.0005, 0.012, 0.01}, 71);  // the knock
  tone(s, 0, 0.22, 420, 300, Wave::Sine, 0.6, {0.001, 0.06, 0.03});    // the wood under it
  bell(s, 0, midiHz(98), 0.24, 0.12);                                  // the nail's ring
  return s;
}

Sound twizzer() {  // tweezers: a tiny metallic tink
  Sound s = blank(0.3);
  bell(s, 0, midiHz(100), 0.25, 0.45);
  noise(s, 0, 0.015, 0.3, 6000, 6000, 0.5, {0.0005, 0.004, 0.004}, 81);
  return s;
}

Sound winnerS1() {  // a happy little jingle
  Sound s = blank(2.2);
  const int mel[] = {72, 76, 79, 76, 79, 84};
  const double at[] = {0, 0.15, 0.3, 0.45, 0.6, 0.8};
  for (int i = 0; i < 6; ++i) pluck(s, at[i], midiHz(mel[i]), i == 5 ? 1.2 : 0.35, 0.45);
  for (int n : {60, 64, 67}) {
    tone(s, 0.8, 1.3, midiHz(n), midiHz(n), Wave::Triangle, 0.15, {0.02, 0.6, 0.2});
  }
  for (int i = 0; i < 4; ++i) bell(s, 0.85 + i * 0.08, midiHz(96 + (i % 2) * 3), 0.4, 0.1);
  return s;
}

Sound woosh(bool up) {
  Sound s = blank(0.55);
  noise(s, 0, 0.5, 1.0, up ? 500 : 3500, up ? 3500 : 500, 0.6, {0.18, 0.12, 0.12}, up ? 91u : 92u);
  return s;
}

Sound shinySpray() {  // one press of the paint machine: a spray burst with a glint
  Sound s = blank(1.1);
  noise(s, 0, 1.0, 0.8, 6500, 5000, 0.8, {0.02, 0.45, 0.25}, 101);  // the spray
  noise(s, 0, 0.9, 0.3, 9500, 8500, 1.0, {0.01, 0.3, 0.2}, 102);    // its fine mist
  const int notes[] = {96, 100, 103};
  for (int i = 0; i < 3; ++i) bell(s, 0.15 + i * 0.2, midiHz(notes[i]), 0.35, 0.1);
  return s;
}

struct Effect {
  Sound (*make)();
  bool loops;  // the game plays it looped
};

const std::map<std::string, Effect>& effectTable() {
  static const std::map<std::string, Effect> table = {
      {"Click_A2.mp3", {clickA2, false}},
      {"Effect_B1.mp3", {effectB1, false}},
      {"Effect_B2.mp3", {effectB2, false}},
      {"SEffect_X1.mp3", {sEffectX1, false}},
      {"SEffect_X2.mp3", {sEffectX2, false}},
      {"SEffect_X3.mp3", {sEffectX3, false}},
      {"Coin_collect.mp3", {coinCollect, false}},
      {"ICN_Effect1.mp3", {icnEffect1, false}},
      {"Stream_S1.mp3", {streamS1, true}},
      {"hair trimmer.mp3", {hairTrimmer, true}},
      {"Button_X1.mp3", {buttonX1, false}},
      {"Complete_E1.mp3", {completeE1, false}},
      {"Push1.mp3", {[] { return push(1); }, false}},
      {"Push2.mp3", {[] { return push(2); }, false}},
      {"Tak_S1.mp3", {takS1, false}},
      {"Twizzer.mp3", {twizzer, false}},
      {"Winner_S1.mp3", {winnerS1, false}},
      {"Woosh_S1.mp3", {[] { return woosh(true); }, false}},
      {"Woosh_S2.mp3", {[] { return woosh(false); }, false}},
      {"shiny spray.mp3", {shinySpray, false}},
  };
  return table;
}

std::mutex& lameMutex() {
  static std::mutex m;
  return m;
}

// LAME turns its input down (by 0.95 in 3.100) on top of the scale it is given, as room for a
// decoder's rounding. Asked once, under the lock.
float lameOwnScale() {
  static const float scale = [] {
    lame_global_flags* probe = lame_init();
    if (!probe) throw std::runtime_error("LAME could not start");
    lame_set_num_channels(probe, 1);
    lame_set_mode(probe, MONO);
    lame_set_scale(probe, 1.0f);
    const float applied = lame_init_params(probe) < 0 ? 1.0f : lame_get_scale(probe);
    lame_close(probe);
    return applied > 0 ? applied : 1.0f;
  }();
  return scale;
}

}  // namespace

float Noise::next() {
  state_ ^= state_ << 13;
  state_ ^= state_ >> 17;
  state_ ^= state_ << 5;
  return static_cast<float>(state_ / 2147483648.0 - 1.0);
}

float BandPass::next(float in, double centreHz, double damping, int rate) {
  const double g = std::tan(M_PI * std::min(centreHz, rate * 0.49) / rate);
  const double a1 = 1 / (1 + g * (g + damping));
  const double a2 = g * a1;
  const double a3 = g * a2;
  const double v3 = in - s2_;
  const double v1 = a1 * s1_ + a2 * v3;        // band
  const double v2 = s2_ + a2 * s1_ + a3 * v3;  // low
  s1_ = 2 * v1 - s1_;
  s2_ = 2 * v2 - s2_;
  return static_cast<float>(v1);
}

void finish(Sound& s, SoundKind kind, bool loops) {
  if (!loops) {
    const size_t fade = std::min(s.samples.size(), static_cast<size_t>(s.rate * 0.004));
    for (size_t i = 0; i < fade; ++i) {
      s.samples[s.samples.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    }
  }
  // A limiter working harder than this flattens the sound: it wants more body for its peaks.
  constexpr double kMostLimiting = 3.0;
  const Levelling done = bringToLevel(s.samples, s.rate, kind, loops);
  if (done.limitedDb > kMostLimiting) {
    char why[96];
    std::snprintf(why, sizeof why,
                  "its peaks are %.1f dB too sharp for its loudness (at most %.0f)", done.limitedDb,
                  kMostLimiting);
    throw std::runtime_error(why);
  }
}

std::vector<uint8_t> encodeMp3(const Sound& s, int kbps) {
  std::vector<short> pcm(s.samples.size());
  for (size_t i = 0; i < pcm.size(); ++i) {
    const float v = std::clamp(s.samples[i], -1.0f, 1.0f);
    pcm[i] = static_cast<short>(std::lround(v * 32767.0f));
  }
  lame_global_flags* gf = nullptr;
  {
    // LAME fills shared tables while it starts; only one encoder starts at a time.
    std::lock_guard<std::mutex> lock(lameMutex());
    gf = lame_init();
    if (!gf) throw std::runtime_error("LAME could not start");
    lame_set_num_channels(gf, 1);
    lame_set_in_samplerate(gf, s.rate);
    lame_set_out_samplerate(gf, s.rate);
    lame_set_mode(gf, MONO);
    lame_set_brate(gf, kbps);
    lame_set_quality(gf, 5);
    // The sounds come with their own loudness and peak headroom: the file decodes at the level
    // they were made at.
    lame_set_scale(gf, 1.0f / lameOwnScale());
    lame_set_bWriteVbrTag(gf, 1);
    if (lame_init_params(gf) < 0) {
      lame_close(gf);
      throw std::runtime_error("LAME rejected the settings");
    }
  }
  std::vector<uint8_t> out(pcm.size() * 5 / 4 + 7200 + 16384);
  int n = lame_encode_buffer(gf, pcm.data(), nullptr, static_cast<int>(pcm.size()), out.data(),
                             static_cast<int>(out.size()));
  if (n < 0) {
    lame_close(gf);
    throw std::runtime_error("LAME failed to encode");
  }
  size_t used = static_cast<size_t>(n);
  n = lame_encode_flush(gf, out.data() + used, static_cast<int>(out.size() - used));
  if (n < 0) {
    lame_close(gf);
    throw std::runtime_error("LAME failed to flush");
  }
  used += static_cast<size_t>(n);
  out.resize(used);
  // The info frame at the start is written again with the final counts (it tells decoders the
  // exact length, which keeps loops tight). Below 56 kbit/s at 22,050 Hz a frame has no room for
  // it: the sound would decode with LAME's 50 ms of delay and padding, a gap in every loop.
  std::vector<uint8_t> tag(2880);
  const size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
  lame_close(gf);
  if (tagSize == 0 || tagSize > out.size()) {
    throw std::runtime_error("an MP3 at " + std::to_string(kbps) + " kbit/s and " +
                             std::to_string(s.rate) + " Hz has no room for its LAME tag");
  }
  std::copy(tag.begin(), tag.begin() + static_cast<long>(tagSize), out.begin());
  return out;
}

std::vector<std::string> effectNames() {
  std::vector<std::string> names;
  for (const auto& [name, fn] : effectTable()) names.push_back(name);
  return names;
}

NamedSound makeEffect(const std::string& file) {
  const auto& table = effectTable();
  auto it = table.find(file);
  if (it == table.end()) throw std::runtime_error("no effect named " + file);
  NamedSound n;
  n.file = file;
  n.sound = it->second.make();
  try {
    finish(n.sound, SoundKind::Effect, it->second.loops);
  } catch (const std::exception& e) {
    throw std::runtime_error(file + ": " + e.what());
  }
  n.kbps = 64;
  return n;
}

// ---------------------------------------------------------------- the background tune

NamedSound makeMusic() {
  // Sixteen bars in C major at 104 beats a minute: a plucked arpeggio, a round bass, a bell
  // melody and a whisper of shaker, rendered on a circle so the end flows into the start.
  constexpr int kRate = 44100;
  constexpr double kBeat = 60.0 / 104.0;
  constexpr int kBars = 16;
  const double length = kBars * 4 * kBeat;
  Sound loop = blank(length + 4.0, kRate);  // 4 s of overhang, folded back below

  struct Chord {
    int root;  // bass note (MIDI)
    bool minor;
  };
  const Chord chords[kBars] = {{48, false}, {45, true},  {41, false}, {43, false},
                               {48, false}, {45, true},  {50, true},  {43, false},
                               {41, false}, {43, false}, {40, true},  {45, true},
                               {41, false}, {43, false}, {48, false}, {43, false}};
  // Melody as (MIDI note or 0 for a rest, length in eighths), eight eighths a bar.
  const int melody[][2] = {
      {76, 2}, {79, 2}, {81, 1}, {79, 1}, {76, 2},  // C
      {72, 2}, {76, 2}, {74, 2}, {72, 2},           // Am
      {69, 2}, {72, 2}, {77, 2}, {76, 1}, {74, 1},  // F
      {74, 4}, {71, 2}, {0, 2},                     // G
      {76, 2}, {79, 2}, {84, 2}, {81, 1}, {79, 1},  // C
      {81, 2}, {79, 1}, {76, 1}, {72, 4},           // Am
      {74, 2}, {77, 2}, {81, 2}, {79, 1}, {77, 1},  // Dm
      {79, 4}, {0, 2},  {74, 2},                    // G
      {77, 2}, {76, 1}, {74, 1}, {72, 2}, {69, 2},  // F
      {71, 2}, {74, 2}, {79, 3}, {0, 1},            // G
      {79, 2}, {76, 2}, {71, 2}, {76, 2},           // Em
      {72, 6}, {0, 2},                              // Am
      {69, 2}, {72, 2}, {77, 2}, {81, 2},           // F
      {79, 2}, {77, 1}, {76, 1}, {74, 4},           // G
      {72, 2}, {76, 2}, {79, 2}, {76, 2},           // C
      {74, 4}, {71, 2}, {74, 2},                    // G
  };
  const double eighth = kBeat / 2;
  for (int bar = 0; bar < kBars; ++bar) {
    const double t0 = bar * 4 * kBeat;
    const Chord& c = chords[bar];
    const int third = c.minor ? 3 : 4;
    // Bass on beats 1 and 3: root, then fifth.
    tone(loop, t0, kBeat * 1.9, midiHz(c.root), midiHz(c.root), Wave::Sine, 0.32, {0.01, 0.6, 0.1});
    tone(loop, t0 + 2 * kBeat, kBeat * 1.9, midiHz(c.root + 7), midiHz(c.root + 7), Wave::Sine,
         0.26, {0.01, 0.6, 0.1});
    // Arpeggio in eighths, one octave up.
    const int arp[4] = {c.root + 12, c.root + 12 + third, c.root + 19, c.root + 24};
    const int pattern[8] = {0, 2, 3, 1, 3, 2, 1, 2};
    for (int e = 0; e < 8; ++e) {
      pluck(loop, t0 + e * eighth, midiHz(arp[pattern[e]]), 0.7, e % 2 == 0 ? 0.13 : 0.09);
    }
    // Shaker on the off-beats, very soft.
    for (int b = 0; b < 4; ++b) {
      noise(loop, t0 + b * kBeat + eighth, 0.06, 0.05, 7000, 7000, 0.7, {0.003, 0.015, 0.01},
            static_cast<uint32_t>(1000 + bar * 4 + b));
    }
  }
  double at = 0;
  for (const auto& m : melody) {
    if (m[0] != 0) {
      const double dur = m[1] * eighth;
      bell(loop, at, midiHz(m[0]), std::max(0.8, dur * 1.6), 0.22);
      tone(loop, at, dur * 1.1, midiHz(m[0]), midiHz(m[0]), Wave::Triangle, 0.06,
           {0.02, dur * 0.8, 0.05});
    }
    at += m[1] * eighth;
  }
  // Fold the overhang onto the start so the last notes ring into the first bar.
  const size_t n = static_cast<size_t>(length * kRate);
  for (size_t i = n; i < loop.samples.size(); ++i) loop.samples[i - n] += loop.samples[i];
  loop.samples.resize(n);
  // A soft echo, run twice around the circle so it is seamless too.
  const size_t delay = static_cast<size_t>(3 * eighth * kRate);
  std::vector<float> wet(n, 0.0f);
  for (int round = 0; round < 2; ++round) {
    for (size_t i = 0; i < n; ++i) {
      const size_t j = (i + n - delay) % n;
      wet[i] = 0.28f * (loop.samples[j] + wet[j]);
    }
  }
  for (size_t i = 0; i < n; ++i) loop.samples[i] += wet[i];

  NamedSound out;
  out.file = "BG_Music1.mp3";
  try {
    finish(loop, SoundKind::Music, true);
  } catch (const std::exception& e) {
    throw std::runtime_error(out.file + ": " + e.what());
  }
  out.sound = std::move(loop);
  out.kbps = 96;
  return out;
}

}  // namespace content
