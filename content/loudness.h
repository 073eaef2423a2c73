// How loud a sound is, by EBU R128 (libebur128), and how every sound of the pack is brought to the
// level of its kind: one loudness for the effects, one for the voice lines, one for the music, so
// that no effect is lost under another and the praise and the effects stand out over the tune.
#pragma once

#include <cstddef>
#include <vector>

namespace content {

enum class SoundKind { Effect, Voice, Music };

// The integrated loudness each kind is brought to, in LUFS, measured on the mono file.
double loudnessTarget(SoundKind kind);
const char* kindName(SoundKind kind);

// How far a decoded file of the pack may be from its kind's target, in LU.
constexpr double kLoudnessTolerance = 1.0;
// No decoded sound of the pack peaks above this (true peak, dBTP): the mixer resamples our
// 22,050 Hz effects to the device's 44,100 Hz, which brings out the peaks between the samples.
constexpr double kPeakCeiling = -1.0;

struct Loudness {
  // Integrated loudness, LUFS. A sound shorter than one 400 ms gating block is measured as one
  // block (the sound and the silence after it): its momentary loudness.
  double integrated = 0;
  double truePeak = 0;    // dBTP (4x oversampled), -inf for silence
  double samplePeak = 0;  // dBFS, -inf for silence
};

// Measures mono samples (-1 .. 1) at the given rate.
Loudness measureLoudness(const std::vector<float>& samples, int rate);

struct Levelling {
  double gainDb = 0;     // the gain that brought the sound to its target
  double limitedDb = 0;  // the deepest gain reduction of the peak limiter (0: none)
};

// Brings mono samples to the target loudness of their kind with the true peak under the
// generator's own ceiling (a little under kPeakCeiling, which MP3 coding may cross). A one-shot
// sound's few sharpest peaks are held down by a look-ahead limiter; a loop gets one steady gain
// so that it stays seamless, and throws when that gain would take it over the ceiling.
Levelling bringToLevel(std::vector<float>& samples, int rate, SoundKind kind, bool loops);

}  // namespace content
