// The spoken clips, synthesised with espeak-ng into memory.
#include "content/audio.h"

#include <espeak-ng/speak_lib.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace content {
namespace {

struct Line {
  const char* file;
  const char* text;
  int pitch;  // espeak base pitch 0..100 (50 is the voice's normal)
  int range;  // pitch range 0..100
  int rate;   // words a minute
};

// Praise is bright and excited; the customers speak a little slower; the sad line is lower.
const Line kLines[] = {
    {"Amazing.mp3", "Amazing!", 78, 90, 150},
    {"Awesome.mp3", "Awesome!", 78, 90, 150},
    {"Cool.mp3", "Cool!", 78, 90, 150},
    {"Fabulous.mp3", "Fabulous!", 78, 90, 150},
    {"Gorgeous.mp3", "Gorgeous!", 78, 90, 150},
    {"Great.mp3", "Great!", 78, 90, 150},
    {"Love it.mp3", "Love it!", 78, 90, 150},
    {"Nice.mp3", "Nice!", 78, 90, 150},
    {"Perfect.mp3", "Perfect!", 78, 90, 150},
    {"Hi.mp3", "Hi!", 80, 85, 150},
    {"ThankYou.mp3", "Thank you!", 76, 85, 150},
    // The customer shows the order, and says it again when the item comes back finished.
    {"Voice_G4.mp3", "Ooh, yes please!", 76, 80, 145},
    // The customer gives up or comes back without the item.
    {"Voice_G3.mp3", "Oh no...", 55, 60, 120},
    // The grown-ups' gate opens: a child who cannot read yet hears whom to fetch.
    {"Ask a grown-up.mp3", "Ask a grown-up!", 70, 70, 140},
};

std::vector<short>* gCollect = nullptr;

int collect(short* wav, int count, espeak_EVENT*) {
  if (wav && count > 0 && gCollect) gCollect->insert(gCollect->end(), wav, wav + count);
  return 0;  // go on
}

// Drops leading and trailing near-silence, keeping a short breath before and after.
void trimSilence(std::vector<float>& v, int rate) {
  const float threshold = 0.01f;
  size_t first = 0, last = v.size();
  while (first < v.size() && std::fabs(v[first]) < threshold) ++first;
  while (last > first && std::fabs(v[last - 1]) < threshold) --last;
  const size_t keep = static_cast<size_t>(rate * 0.03);
  first = first > keep ? first - keep : 0;
  last = std::min(v.size(), last + keep);
  v = std::vector<float>(v.begin() + static_cast<long>(first), v.begin() + static_cast<long>(last));
}

}  // namespace

std::vector<NamedSound> makeVoices() {
  const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 200, nullptr, 0);
  if (rate <= 0)
    throw std::runtime_error("espeak-ng could not start (is espeak-ng-data installed?)");
  espeak_SetSynthCallback(collect);
  if (espeak_SetVoiceByName("en-us+f4") != EE_OK && espeak_SetVoiceByName("en-us") != EE_OK) {
    espeak_Terminate();
    throw std::runtime_error("espeak-ng has no en-us voice");
  }
  std::vector<NamedSound> out;
  for (const Line& line : kLines) {
    std::vector<short> pcm;
    gCollect = &pcm;
    espeak_SetParameter(espeakRATE, line.rate, 0);
    espeak_SetParameter(espeakPITCH, line.pitch, 0);
    espeak_SetParameter(espeakRANGE, line.range, 0);
    espeak_SetParameter(espeakVOLUME, 100, 0);
    const espeak_ERROR err = espeak_Synth(line.text, std::strlen(line.text) + 1, 0, POS_CHARACTER,
                                          0, espeakCHARS_UTF8, nullptr, nullptr);
    espeak_Synchronize();
    gCollect = nullptr;
    if (err != EE_OK || pcm.empty()) {
      espeak_Terminate();
      throw std::runtime_error(std::string("espeak-ng could not say ") + line.text);
    }
    NamedSound n;
    n.file = line.file;
    n.sound.rate = rate;
    n.sound.samples.resize(pcm.size());
    for (size_t i = 0; i < pcm.size(); ++i) n.sound.samples[i] = pcm[i] / 32768.0f;
    trimSilence(n.sound.samples, rate);
    try {
      finish(n.sound, SoundKind::Voice, false);
    } catch (const std::exception& e) {
      espeak_Terminate();
      throw std::runtime_error(std::string(line.file) + ": " + e.what());
    }
    n.kbps = 64;
    out.push_back(std::move(n));
  }
  espeak_Terminate();
  return out;
}

}  // namespace content
