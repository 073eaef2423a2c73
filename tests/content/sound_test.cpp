// Every sound of the pack as the child hears it: decoded the way the game decodes it (libmpg123,
// as the window's SDL2_mixer), each one heard (no silent or near-silent file), clean (not clipped,
// its true peak under the ceiling), at the loudness of its kind (EBU R128), and the loops without
// a click or a gap where they start again. The figures go to sound_levels.md in the build folder:
// the table in content/README.md is that file.
#include "content/audio.h"
#include "content/loudness.h"
#include "content/pack_pixels.h"
#include "platform/headless/sound_check.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using content::SoundKind;

namespace {

const fs::path kPack = CB_ASSETS;

struct PackSound {
  const char* file;
  SoundKind kind;
  bool loops;  // the game plays it looped
};

constexpr SoundKind kEffect = SoundKind::Effect;
constexpr SoundKind kVoice = SoundKind::Voice;

// Every sound the game plays, and how.
const PackSound kSounds[] = {
    {"Click_A2.mp3", kEffect, false},     {"Effect_B1.mp3", kEffect, false},
    {"Effect_B2.mp3", kEffect, false},    {"SEffect_X1.mp3", kEffect, false},
    {"SEffect_X2.mp3", kEffect, false},   {"SEffect_X3.mp3", kEffect, false},
    {"Coin_collect.mp3", kEffect, false}, {"ICN_Effect1.mp3", kEffect, false},
    {"Stream_S1.mp3", kEffect, true},     {"hair trimmer.mp3", kEffect, true},
    {"Button_X1.mp3", kEffect, false},    {"Complete_E1.mp3", kEffect, false},
    {"Push1.mp3", kEffect, false},        {"Push2.mp3", kEffect, false},
    {"Tak_S1.mp3", kEffect, false},       {"Twizzer.mp3", kEffect, false},
    {"Winner_S1.mp3", kEffect, false},    {"Woosh_S1.mp3", kEffect, false},
    {"Woosh_S2.mp3", kEffect, false},     {"shiny spray.mp3", kEffect, false},
    {"Amazing.mp3", kVoice, false},       {"Awesome.mp3", kVoice, false},
    {"Cool.mp3", kVoice, false},          {"Fabulous.mp3", kVoice, false},
    {"Gorgeous.mp3", kVoice, false},      {"Great.mp3", kVoice, false},
    {"Love it.mp3", kVoice, false},       {"Nice.mp3", kVoice, false},
    {"Perfect.mp3", kVoice, false},       {"Hi.mp3", kVoice, false},
    {"ThankYou.mp3", kVoice, false},      {"Voice_G3.mp3", kVoice, false},
    {"Voice_G4.mp3", kVoice, false},      {"Ask a grown-up.mp3", kVoice, false},
    {"BG_Music1.mp3", SoundKind::Music, true},
};

constexpr double kSilentPeak = -30.0;  // dBFS: a sound peaking under this is not heard
constexpr double kSpreadLimit = 4.0;   // LU between the loudest and the quietest of a kind

double dbOf(double linear) {
  return linear > 0 ? 20 * std::log10(linear) : -std::numeric_limits<double>::infinity();
}

std::string fixed(double v, int decimals = 1) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*f", decimals, v);
  return text;
}

// What is wrong where a loop starts again (its last sample running into its first), or "" when
// that point is like every other point of it: no click (a burst of the wave's curvature against
// its level) and no gap (a short dip in level) worse than anywhere inside the loop.
std::string seamFault(const std::vector<float>& loop, int rate) {
  const long h = std::max(2, rate / 1000);  // 1 ms
  const long pad = 8 * h;
  const long n = static_cast<long>(loop.size());
  if (n < 4 * pad) return "too short to loop (" + std::to_string(n) + " samples)";
  // The loop laid out with its end before it and its start after it; the seam is at `pad`.
  std::vector<double> ext(static_cast<size_t>(n + 2 * pad));
  for (long i = 0; i < n + 2 * pad; ++i) ext[i] = loop[static_cast<size_t>((i - pad + n) % n)];
  std::vector<double> level(ext.size() + 1, 0.0), bend(ext.size() + 1, 0.0);
  for (size_t i = 0; i < ext.size(); ++i) {
    const double e = i > 0 && i + 1 < ext.size() ? ext[i + 1] - 2 * ext[i] + ext[i - 1] : 0;
    level[i + 1] = level[i] + ext[i] * ext[i];
    bend[i + 1] = bend[i] + e * e;
  }
  auto rms = [](const std::vector<double>& sum, long from, long to) {
    return std::sqrt(std::max(0.0, sum[to] - sum[from]) / static_cast<double>(to - from));
  };
  auto click = [&](long p) {
    return rms(bend, p - h, p + h) / std::max(rms(level, p - 4 * h, p + 4 * h), 1e-9);
  };
  // How much quieter the 2 ms on one side of p are than the 3 ms beyond them (a fade), or the
  // 2 ms around p than the 3 ms either side (a hole).
  auto dip = [&](long p) {
    auto db = [&](long from, long to) { return dbOf(std::max(rms(level, from, to), 1e-9)); };
    const double fadeOut = db(p - 5 * h, p - 2 * h) - db(p - 2 * h, p);
    const double fadeIn = db(p + 2 * h, p + 5 * h) - db(p, p + 2 * h);
    const double hole = (db(p - 4 * h, p - h) + db(p + h, p + 4 * h)) / 2 - db(p - h, p + h);
    return std::max({fadeOut, fadeIn, hole});
  };
  double worstClick = 0, worstDip = -std::numeric_limits<double>::infinity();
  for (long p = 2 * pad; p <= n; p += h / 2) {  // all but 8 ms either side of the seam
    worstClick = std::max(worstClick, click(p));
    worstDip = std::max(worstDip, dip(p));
  }
  if (click(pad) > worstClick * 1.25) {
    return "a click where it starts again (curvature " + fixed(click(pad), 3) +
           " of its level, at most " + fixed(worstClick, 3) + " inside the loop)";
  }
  if (dip(pad) > worstDip + 1.0) {
    return "a gap where it starts again (" + fixed(dip(pad)) +
           " dB under its surroundings, at most " + fixed(worstDip) + " dB inside the loop)";
  }
  return "";
}

// One sound as the game decodes it, and what the test measured of it.
struct Heard {
  std::string error;  // it does not decode
  double seconds = 0;
  content::Loudness loudness;
  size_t fullScale = 0;  // samples at the decoder's full scale: clipped
  std::string seam;      // loops only
};

const Heard& heard(const PackSound& s) {
  static std::map<std::string, Heard> cache;
  auto it = cache.find(s.file);
  if (it != cache.end()) return it->second;
  Heard h;
  const std::string bytes = pack_pixels::readFile(kPack / s.file);
  cb::headless::DecodedSound d;
  const bool decoded = cb::headless::decodeMp3(reinterpret_cast<const unsigned char*>(bytes.data()),
                                               bytes.size(), d, h.error);
  if (decoded && d.channels != 1) {
    h.error = std::to_string(d.channels) + " channels, where the pack's sounds are mono";
  } else if (decoded) {
    h.seconds = static_cast<double>(d.samples.size()) / static_cast<double>(d.rate);
    h.loudness = content::measureLoudness(d.samples, static_cast<int>(d.rate));
    for (float v : d.samples) h.fullScale += std::fabs(v) >= 32767.0f / 32768.0f;
    if (s.loops) h.seam = seamFault(d.samples, static_cast<int>(d.rate));
  }
  return cache.emplace(s.file, std::move(h)).first->second;
}

// The table of content/README.md, written to the build folder; returns it.
std::string writeLevels() {
  std::ostringstream out;
  out << "| Sound | Kind | Length | Loudness | True peak |\n|---|---|---:|---:|---:|\n";
  for (SoundKind kind : {SoundKind::Effect, SoundKind::Voice, SoundKind::Music}) {
    for (const PackSound& s : kSounds) {
      if (s.kind != kind) continue;
      const Heard& h = heard(s);
      out << "| \"" << s.file << "\" | " << content::kindName(kind) << (s.loops ? ", looped" : "")
          << " | " << fixed(h.seconds, 2) << " s | " << fixed(h.loudness.integrated) << " LUFS | "
          << fixed(h.loudness.truePeak) << " dBTP |\n";
    }
  }
  std::ofstream(fs::path(CB_BINARY_DIR) / "sound_levels.md") << out.str();
  return out.str();
}

TEST(PackSounds, EachIsHeardCleanAndAtTheLoudnessOfItsKind) {
  std::set<std::string> known;
  for (const PackSound& s : kSounds) {
    known.insert(s.file);
    const Heard& h = heard(s);
    if (!h.error.empty()) {
      ADD_FAILURE() << s.file << ": " << h.error;
      continue;
    }
    const content::Loudness& l = h.loudness;
    EXPECT_GE(l.samplePeak, kSilentPeak)
        << s.file << ": silent or nearly (peak " << fixed(l.samplePeak) << " dBFS, under "
        << kSilentPeak << ")";
    EXPECT_EQ(h.fullScale, 0u) << s.file << ": clipped (" << h.fullScale
                               << " samples at full scale)";
    EXPECT_LE(l.truePeak, content::kPeakCeiling) << s.file << ": true peak " << fixed(l.truePeak, 2)
                                                 << " dBTP, over " << content::kPeakCeiling;
    const double target = content::loudnessTarget(s.kind);
    EXPECT_NEAR(l.integrated, target, content::kLoudnessTolerance)
        << s.file << ": " << fixed(l.integrated) << " LUFS, outside its band ("
        << content::kindName(s.kind) << ": " << target << " +- " << content::kLoudnessTolerance
        << " LUFS)";
    EXPECT_EQ(h.seam, "") << s.file << ": " << h.seam;
  }
  for (const auto& entry : fs::directory_iterator(kPack)) {
    const std::string name = entry.path().filename().string();
    if (entry.path().extension() == ".mp3") {
      EXPECT_TRUE(known.count(name)) << name << ": a sound this test does not know; add it above";
    }
  }
  const std::string table = writeLevels();
  const std::string readme =
      pack_pixels::readFile(fs::path(CB_TEST_FIXTURES).parent_path() / "content" / "README.md");
  EXPECT_NE(readme.find(table), std::string::npos)
      << "content/README.md's table of the sounds is not what was measured: put "
      << (fs::path(CB_BINARY_DIR) / "sound_levels.md").string() << " in its place";
}

TEST(PackSounds, EffectsAndVoicesEachSpanAtMostFourLu) {
  for (SoundKind kind : {SoundKind::Effect, SoundKind::Voice}) {
    const PackSound* loudest = nullptr;
    const PackSound* quietest = nullptr;
    for (const PackSound& s : kSounds) {
      if (s.kind != kind || !heard(s).error.empty()) continue;
      const double l = heard(s).loudness.integrated;
      if (!loudest || l > heard(*loudest).loudness.integrated) loudest = &s;
      if (!quietest || l < heard(*quietest).loudness.integrated) quietest = &s;
    }
    ASSERT_TRUE(loudest && quietest);
    const double top = heard(*loudest).loudness.integrated;
    const double bottom = heard(*quietest).loudness.integrated;
    EXPECT_LE(top - bottom, kSpreadLimit)
        << content::kindName(kind) << ": " << loudest->file << " at " << fixed(top) << " LUFS, "
        << quietest->file << " at " << fixed(bottom) << " LUFS";
  }
}

// The seam check itself, on loops made here: seamless ones pass, a click or a gap is named.
TEST(PackSounds, SeamCheckFindsClicksAndGaps) {
  constexpr int kRate = 22050;
  const size_t n = kRate;  // one second
  auto sine = [&](double hz) {
    std::vector<float> v(n);
    for (size_t i = 0; i < n; ++i)
      v[i] = static_cast<float>(0.5 * std::sin(6.283185307 * hz * i / kRate));
    return v;
  };
  // Band noise that runs round: the filter goes round twice and keeps the second time.
  auto hiss = [&] {
    content::Noise noise(7);
    std::vector<float> white(n), v(n);
    for (float& w : white) w = noise.next();
    content::BandPass band;
    for (int round = 0; round < 2; ++round)
      for (size_t i = 0; i < n; ++i) v[i] = 0.3f * band.next(white[i], 4500, 0.9, kRate);
    return v;
  };
  std::vector<float> fadedHiss = hiss();
  const size_t fade = kRate * 4 / 1000;
  for (size_t i = 0; i < fade; ++i) fadedHiss[n - 1 - i] *= static_cast<float>(i) / fade;
  struct Case {
    const char* what;
    std::vector<float> loop;
    const char* fault;  // "" for a seamless loop, else how the fault is named
  };
  const Case cases[] = {
      {"whole cycles of a tone", sine(110), ""},
      {"a tone cut mid-cycle", sine(110.5), "a click"},
      {"hiss that runs round", hiss(), ""},
      {"hiss faded out at its end", fadedHiss, "a gap"},
  };
  for (const Case& c : cases) {
    const std::string fault = seamFault(c.loop, kRate);
    if (*c.fault == '\0') {
      EXPECT_EQ(fault, "") << c.what;
    } else {
      EXPECT_EQ(fault.rfind(c.fault, 0), 0u) << c.what << ": " << fault;
    }
  }
}

// The noise generator's band-pass at every centre the pack's sounds use, at both rates: its
// output stays finite and heard, and its band is where it was asked to be.
TEST(NoiseBand, StaysFiniteAndInItsBandAtEveryCentreThePackUses) {
  const double centres[] = {500,  600,  800,  1200, 1500, 1800, 2500, 3000, 3500,
                            4500, 5000, 6000, 6500, 7000, 8500, 9000, 9500};
  for (int rate : {22050, 44100}) {
    for (double centre : centres) {
      for (double damping : {0.3, 0.8, 1.5}) {
        const std::string what =
            fixed(centre, 0) + " Hz at " + std::to_string(rate) + " Hz, damping " + fixed(damping);
        content::Noise noise(1);
        content::BandPass band;
        double sum = 0;
        bool finite = true;
        const int count = rate / 2;
        for (int i = 0; i < count; ++i) {
          const float v = band.next(noise.next(), centre, damping, rate);
          finite = finite && std::isfinite(v);
          sum += static_cast<double>(v) * v;
        }
        ASSERT_TRUE(finite) << what;
        EXPECT_GT(dbOf(std::sqrt(sum / count)), -30.0) << what;
        // The gain for a steady tone, after the filter has settled.
        auto gain = [&](double hz) {
          content::BandPass b;
          double peak = 0;
          for (int i = 0; i < rate / 5; ++i) {
            const float v = b.next(static_cast<float>(std::sin(6.283185307 * hz * i / rate)),
                                   centre, damping, rate);
            if (i >= rate / 10) peak = std::max(peak, std::fabs(static_cast<double>(v)));
          }
          return peak;
        };
        EXPECT_NEAR(gain(centre) * damping, 1.0, 0.05) << what;
        EXPECT_LT(gain(centre / 2), 0.9 * gain(centre)) << what;
      }
    }
  }
  // A centre gliding across the band where the old filter broke, and one past the Nyquist rate.
  content::Noise noise(2);
  content::BandPass glide, over;
  for (int i = 0; i < 22050; ++i) {
    const float w = noise.next();
    const float g = glide.next(w, 6000 * std::pow(1.5, i / 22050.0), 0.3, 22050);
    const float o = over.next(w, 15000, 0.8, 22050);
    ASSERT_TRUE(std::isfinite(g) && std::isfinite(o)) << "at sample " << i;
    ASSERT_LT(std::fabs(g), 100.0f) << "at sample " << i;
  }
}

}  // namespace
