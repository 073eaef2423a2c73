#pragma once
// The web pack's sounds: an MP3 of a higher bitrate than a phone's speaker can show is decoded
// (libmpg123) and encoded again (LAME) in mono at kWebKbps, at the same sample rate, with the
// gain that keeps its loudness (the lower bitrate's lowpass takes a little of the top away).

#include <cstdint>
#include <string>
#include <vector>

namespace web_pack {

inline constexpr int kWebKbps = 48;
// A sound at this bitrate or below is what a phone's speaker shows already (the effects and
// voices: 64 kbps mono at 22 kHz); encoding it again would only add a generation of loss.
inline constexpr int kPhoneKbps = 64;
// The loudness (the whole sound's RMS) may move by at most this much, in dB, after the gain is
// matched; more, and the sound is kept as it was.
inline constexpr double kMaxLoudnessChange = 0.2;

struct Sound {
  int kbps = 0;  // of its first frame
  int rate = 0;
  int channels = 0;
  std::vector<float> samples;  // mono: the channels averaged
};
bool decodeMp3(const std::vector<uint8_t>& bytes, Sound& out, std::string& error);
// The RMS level in dB below full scale.
double loudnessDb(const std::vector<float>& samples);

struct Reencoded {
  std::vector<uint8_t> mp3;
  double loudnessChange = 0;  // dB, new less old
};
// False with `error` when it cannot be decoded or encoded.
bool reencode(const Sound& sound, Reencoded& out, std::string& error);

}  // namespace web_pack
