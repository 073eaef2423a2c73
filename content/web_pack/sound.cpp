#include "content/web_pack/sound.h"

#include <lame/lame.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace web_pack {

bool decodeMp3(const std::vector<uint8_t>& bytes, Sound& out, std::string& error) {
  mpg123_handle* h = mpg123_new(nullptr, nullptr);
  if (!h) {
    error = "libmpg123 cannot start";
    return false;
  }
  std::unique_ptr<mpg123_handle, void (*)(mpg123_handle*)> handle(h, mpg123_delete);
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
  mpg123_format_none(h);
  for (long rate : {8000L, 11025L, 12000L, 16000L, 22050L, 24000L, 32000L, 44100L, 48000L})
    mpg123_format(h, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_FLOAT_32);
  if (mpg123_open_feed(h) != MPG123_OK || mpg123_feed(h, bytes.data(), bytes.size()) != MPG123_OK) {
    error = "libmpg123 cannot read it";
    return false;
  }
  std::vector<unsigned char> block(1 << 16);
  out = Sound();
  for (;;) {
    size_t done = 0;
    const int r = mpg123_read(h, block.data(), block.size(), &done);
    if (r == MPG123_NEW_FORMAT) {
      long rate = 0;
      int channels = 0, encoding = 0;
      mpg123_getformat(h, &rate, &channels, &encoding);
      out.rate = int(rate);
      out.channels = channels;
      mpg123_frameinfo info;
      if (mpg123_info(h, &info) == MPG123_OK) out.kbps = info.bitrate;
    }
    const float* f = reinterpret_cast<const float*>(block.data());
    const size_t n = done / sizeof(float);
    if (out.channels == 2) {
      for (size_t i = 0; i + 1 < n; i += 2) out.samples.push_back(0.5f * (f[i] + f[i + 1]));
    } else {
      out.samples.insert(out.samples.end(), f, f + n);
    }
    if (r == MPG123_NEED_MORE || r == MPG123_DONE) break;
    if (r != MPG123_OK && r != MPG123_NEW_FORMAT) {
      error = mpg123_plain_strerror(r);
      return false;
    }
  }
  if (out.samples.empty() || out.rate == 0) {
    error = "no sound in it";
    return false;
  }
  return true;
}

double loudnessDb(const std::vector<float>& samples) {
  double sum = 0;
  for (float s : samples) sum += double(s) * double(s);
  const double rms = samples.empty() ? 0 : std::sqrt(sum / double(samples.size()));
  return rms > 0 ? 20 * std::log10(rms) : -200;
}

namespace {

bool encodeMono(const Sound& sound, float gain, std::vector<uint8_t>& mp3, std::string& error) {
  lame_global_flags* gf = lame_init();
  if (!gf) {
    error = "LAME cannot start";
    return false;
  }
  std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(gf, lame_close);
  lame_set_num_channels(gf, 1);
  lame_set_in_samplerate(gf, sound.rate);
  lame_set_out_samplerate(gf, sound.rate);
  lame_set_mode(gf, MONO);
  lame_set_brate(gf, kWebKbps);
  lame_set_quality(gf, 2);
  lame_set_bWriteVbrTag(gf, 0);
  if (lame_init_params(gf) < 0) {
    error = "LAME does not take the sound's rate";
    return false;
  }
  std::vector<short> pcm(sound.samples.size());
  for (size_t i = 0; i < pcm.size(); ++i)
    pcm[i] = short(std::lround(std::clamp(sound.samples[i] * gain, -1.0f, 1.0f) * 32767.0f));
  mp3.assign(pcm.size() * 5 / 4 + 7200, 0);
  const int n =
      lame_encode_buffer(gf, pcm.data(), pcm.data(), int(pcm.size()), mp3.data(), int(mp3.size()));
  if (n < 0) {
    error = "LAME failed to encode it";
    return false;
  }
  const int tail = lame_encode_flush(gf, mp3.data() + n, int(mp3.size()) - n);
  if (tail < 0) {
    error = "LAME failed to end it";
    return false;
  }
  mp3.resize(size_t(n + tail));
  return true;
}

}  // namespace

bool reencode(const Sound& sound, Reencoded& out, std::string& error) {
  // Once as it is, then with the gain that makes up for what the encoding took.
  const double loudness = loudnessDb(sound.samples);
  float gain = 1.0f;
  for (int pass = 0; pass < 2; ++pass) {
    if (!encodeMono(sound, gain, out.mp3, error)) return false;
    Sound back;
    if (!decodeMp3(out.mp3, back, error)) return false;
    out.loudnessChange = loudnessDb(back.samples) - loudness;
    if (std::abs(out.loudnessChange) < 0.05) break;
    gain *= float(std::pow(10.0, -out.loudnessChange / 20.0));
  }
  return true;
}

}  // namespace web_pack
