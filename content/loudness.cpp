#include "content/loudness.h"

#include <ebur128.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <limits>
#include <memory>
#include <stdexcept>
#include <cstdio>
#include <string>

namespace content {
namespace {

// MP3 coding moves a sound's true peak by a few tenths of a dB: the generator keeps this much
// under the pack's ceiling.
constexpr double kCodingMargin = 0.8;
constexpr double kGeneratorCeiling = kPeakCeiling - kCodingMargin;

double dbOf(double linear) {
  return linear > 0 ? 20 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

double linearOf(double db) {
  return std::pow(10.0, db / 20);
}

std::string lufs(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.1f", v);
  return text;
}

struct StateFree {
  void operator()(ebur128_state* s) const { ebur128_destroy(&s); }
};

// A look-ahead peak limiter: the gain at each sample is at most what keeps every sample of the
// next `ahead` samples under the threshold; it falls over those samples (the mean of the held
// minimum, which never lets a peak through) and recovers with the release time.
void limitPeaks(std::vector<float>& samples, int rate, double threshold) {
  const size_t n = samples.size();
  const size_t ahead = std::max<size_t>(1, static_cast<size_t>(rate * 0.0015));
  std::vector<double> need(n);
  for (size_t i = 0; i < n; ++i) {
    const double a = std::fabs(samples[i]);
    need[i] = a > threshold ? threshold / a : 1.0;
  }
  // held[k + ahead] = min(need[k .. k + ahead]) for k from -ahead on, by a monotonic queue.
  std::vector<double> held(n + ahead);
  std::deque<size_t> window;  // indices of need, their values rising from the front
  for (size_t j = 0; j < n + ahead; ++j) {
    if (j < n) {
      while (!window.empty() && need[window.back()] >= need[j]) window.pop_back();
      window.push_back(j);
    }
    while (!window.empty() && window.front() + ahead < j) window.pop_front();
    held[j] = window.empty() ? 1.0 : need[window.front()];
  }
  // The gain at sample i is the mean of held over k = i - ahead .. i, at most need[i].
  const double release = 1.0 - std::exp(-1.0 / (0.05 * rate));
  double sum = 0, gain = 1.0;
  for (size_t j = 0; j < ahead; ++j) sum += held[j];
  for (size_t i = 0; i < n; ++i) {
    sum += held[i + ahead];
    if (i > 0) sum -= held[i - 1];
    gain = std::min(sum / static_cast<double>(ahead + 1), gain + (1.0 - gain) * release);
    samples[i] = static_cast<float>(samples[i] * gain);
  }
}

}  // namespace

double loudnessTarget(SoundKind kind) {
  switch (kind) {
    case SoundKind::Effect:
      return -18.0;
    case SoundKind::Voice:
      return -17.0;  // the praise a touch over the effect it comes with
    case SoundKind::Music:
      return -22.0;  // under the effects, which the child makes happen
  }
  return -18.0;
}

const char* kindName(SoundKind kind) {
  switch (kind) {
    case SoundKind::Effect:
      return "effect";
    case SoundKind::Voice:
      return "voice";
    case SoundKind::Music:
      return "music";
  }
  return "effect";
}

Loudness measureLoudness(const std::vector<float>& samples, int rate) {
  std::unique_ptr<ebur128_state, StateFree> state(
      ebur128_init(1, static_cast<unsigned long>(rate),
                   EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_SAMPLE_PEAK));
  if (!state) throw std::runtime_error("libebur128 could not start");
  if (ebur128_add_frames_float(state.get(), samples.data(), samples.size()) != EBUR128_SUCCESS)
    throw std::runtime_error("libebur128 could not measure");
  const size_t block = static_cast<size_t>(rate) * 4 / 10;
  if (samples.size() < block) {
    const std::vector<float> silence(block - samples.size(), 0.0f);
    ebur128_add_frames_float(state.get(), silence.data(), silence.size());
  }
  Loudness out;
  double peak = 0;
  ebur128_loudness_global(state.get(), &out.integrated);
  ebur128_true_peak(state.get(), 0, &peak);
  out.truePeak = dbOf(peak);
  ebur128_sample_peak(state.get(), 0, &peak);
  out.samplePeak = dbOf(peak);
  return out;
}

Levelling bringToLevel(std::vector<float>& samples, int rate, SoundKind kind, bool loops) {
  const double target = loudnessTarget(kind);
  const Loudness start = measureLoudness(samples, rate);
  if (!std::isfinite(start.integrated))
    throw std::runtime_error("a silent sound cannot be brought to its loudness");
  const std::vector<float> source = samples;
  Levelling result;
  result.gainDb = target - start.integrated;
  // The limiter takes off some loudness, more gain gives it back: a few rounds settle both, each
  // stepping by the loudness the last step bought (the limiter makes it less than a dB a dB).
  double threshold = linearOf(kGeneratorCeiling);
  double lastGain = 0, lastLoudness = 0;
  for (int round = 0; round < 20; ++round) {
    const float g = static_cast<float>(linearOf(result.gainDb));
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = source[i] * g;
    if (!loops) limitPeaks(samples, rate, threshold);
    const Loudness now = measureLoudness(samples, rate);
    const bool loudEnough = std::fabs(now.integrated - target) < 0.05;
    const bool underCeiling = now.truePeak <= kGeneratorCeiling;
    if (loudEnough && underCeiling) {
      result.limitedDb = std::max(0.0, result.gainDb + start.samplePeak - now.samplePeak);
      return result;
    }
    if (loops && !underCeiling) {
      throw std::runtime_error("a loop at " + lufs(target) + " LUFS peaks at " +
                               lufs(now.truePeak) + " dBTP, over " + lufs(kGeneratorCeiling));
    }
    const double step = result.gainDb - lastGain;
    const double slope = round == 0 || std::fabs(step) < 1e-6
                             ? 1.0
                             : std::clamp((now.integrated - lastLoudness) / step, 0.1, 1.0);
    lastGain = result.gainDb;
    lastLoudness = now.integrated;
    result.gainDb += (target - now.integrated) / slope;
    // The samples are held under the threshold; what rises between them lowers it.
    if (!underCeiling) threshold *= linearOf(kGeneratorCeiling - now.truePeak - 0.05);
  }
  throw std::runtime_error("the sound does not settle at " + lufs(target) + " LUFS under " +
                           lufs(kGeneratorCeiling) + " dBTP");
}

}  // namespace content
