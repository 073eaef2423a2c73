#include "platform/headless/sound_check.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace cb::headless {

namespace {

// SDL2_mixer reads this much before it tells one kind of sound file from another.
constexpr size_t kMagicBytes = 12;

uint32_t le32(const unsigned char* p) {
  return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

bool isWave(const unsigned char* data, size_t size) {
  return size >= kMagicBytes && std::memcmp(data, "RIFF", 4) == 0 &&
         std::memcmp(data + 8, "WAVE", 4) == 0;
}

// How SDL2_mixer knows an MP3: an ID3 tag, or an MPEG audio frame's sync word.
bool isMp3(const unsigned char* data, size_t size) {
  return size >= 3 &&
         (std::memcmp(data, "ID3", 3) == 0 || (data[0] == 0xFF && (data[1] & 0xE6) == 0xE2));
}

// The chunks SDL reads before it takes a WAV: a format of at least 16 bytes and the samples.
bool checkWave(const unsigned char* data, size_t size, std::string& error) {
  bool format = false, samples = false;
  size_t at = kMagicBytes;
  while (at + 8 <= size && !(format && samples)) {
    const uint32_t length = le32(data + at + 4);
    const bool isFormat = std::memcmp(data + at, "fmt ", 4) == 0;
    const bool isData = std::memcmp(data + at, "data", 4) == 0;
    if (isFormat) {
      if (length < 16 || length > size - at - 8) {
        error = "a WAV file with a broken format chunk";
        return false;
      }
      const unsigned channels = data[at + 10] | (data[at + 11] << 8);
      if (channels == 0 || le32(data + at + 12) == 0) {
        error = "a WAV file without channels or a sample rate";
        return false;
      }
      format = true;
    }
    if (isData) samples = true;
    // Chunks are padded to an even length.
    const uint64_t next = uint64_t(at) + 8 + length + (length & 1);
    if (next > size) break;
    at = static_cast<size_t>(next);
  }
  if (!format || !samples) {
    error = std::string("a WAV file cut short (no ") + (format ? "samples" : "format chunk") + ")";
    return false;
  }
  return true;
}

// libmpg123 reads the bytes we hold, as SDL2_mixer has it read its stream.
struct Memory {
  const unsigned char* data;
  size_t size;
  size_t at = 0;
};

mpg123_ssize_t readMemory(void* handle, void* out, size_t count) {
  auto* m = static_cast<Memory*>(handle);
  const size_t n = std::min(count, m->size - m->at);
  std::memcpy(out, m->data + m->at, n);
  m->at += n;
  return static_cast<mpg123_ssize_t>(n);
}

off_t seekMemory(void* handle, off_t offset, int whence) {
  auto* m = static_cast<Memory*>(handle);
  const off_t base = whence == SEEK_SET   ? 0
                     : whence == SEEK_CUR ? static_cast<off_t>(m->at)
                     : whence == SEEK_END ? static_cast<off_t>(m->size)
                                          : -1;
  if (base < 0) return -1;
  const off_t to = base + offset;
  if (to < 0 || to > static_cast<off_t>(m->size)) return -1;
  m->at = static_cast<size_t>(to);
  return to;
}

struct HandleFree {
  void operator()(mpg123_handle* h) const {
    mpg123_close(h);
    mpg123_delete(h);
  }
};

using Mp3Handle = std::unique_ptr<mpg123_handle, HandleFree>;

// Opens the bytes as SDL2_mixer does and reads their format; null with `error` if it cannot.
Mp3Handle openMp3(Memory& memory, long& rate, int& channels, int& encoding, std::string& error) {
  static const bool initialised = mpg123_init() == MPG123_OK;
  if (!initialised) {
    error = "libmpg123 cannot start";
    return nullptr;
  }
  int result = MPG123_OK;
  Mp3Handle handle(mpg123_new(nullptr, &result));
  if (!handle) {
    error = std::string("libmpg123: ") + mpg123_plain_strerror(result);
    return nullptr;
  }
  mpg123_handle* h = handle.get();
  // Our one line says what is wrong; the library's own notes would be noise.
  mpg123_param(h, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
  mpg123_replace_reader_handle(h, readMemory, seekMemory, nullptr);
  // The output formats SDL2_mixer accepts.
  mpg123_format_none(h);
  const long* rates = nullptr;
  size_t rateCount = 0;
  mpg123_rates(&rates, &rateCount);
  for (size_t i = 0; i < rateCount; ++i) {
    mpg123_format(h, rates[i], MPG123_MONO | MPG123_STEREO,
                  MPG123_ENC_SIGNED_8 | MPG123_ENC_UNSIGNED_8 | MPG123_ENC_SIGNED_16 |
                      MPG123_ENC_UNSIGNED_16 | MPG123_ENC_SIGNED_32 | MPG123_ENC_FLOAT_32);
  }
  if ((result = mpg123_open_handle(h, &memory)) != MPG123_OK ||
      (result = mpg123_getformat(h, &rate, &channels, &encoding)) != MPG123_OK) {
    const char* why = result == MPG123_ERR ? mpg123_strerror(h) : mpg123_plain_strerror(result);
    error = std::string("the sound cannot be decoded (mpg123: ") + why + ")";
    return nullptr;
  }
  return handle;
}

// Reads the whole stream, into `pcm` unless it is null; true when it gave some audio.
bool readAll(mpg123_handle* h, std::vector<unsigned char>* pcm, std::string& error) {
  std::vector<unsigned char> buffer(16384);
  size_t decoded = 0;
  int result = MPG123_OK;
  for (;;) {
    size_t got = 0;
    result = mpg123_read(h, buffer.data(), buffer.size(), &got);
    decoded += got;
    if (pcm) pcm->insert(pcm->end(), buffer.begin(), buffer.begin() + static_cast<long>(got));
    if (result == MPG123_OK || result == MPG123_NEW_FORMAT) continue;
    break;
  }
  if (decoded > 0) return true;
  if (result == MPG123_DONE) {
    error = "the sound holds no audio";
    return false;
  }
  const char* why = result == MPG123_ERR ? mpg123_strerror(h) : mpg123_plain_strerror(result);
  error = std::string("the sound cannot be decoded (mpg123: ") + why + ")";
  return false;
}

bool checkMp3(const unsigned char* data, size_t size, SoundUse use, std::string& error) {
  Memory memory{data, size};
  long rate = 0;
  int channels = 0, encoding = 0;
  const Mp3Handle handle = openMp3(memory, rate, channels, encoding, error);
  if (!handle) return false;
  if (use == SoundUse::Music) return true;  // streamed while it plays
  // An effect is decoded whole before it plays: it must give some audio.
  return readAll(handle.get(), nullptr, error);
}

}  // namespace

bool decodeMp3(const unsigned char* data, size_t size, DecodedSound& out, std::string& error) {
  out = DecodedSound{};
  if (!data || !isMp3(data, size)) {
    error = "not an MP3";
    return false;
  }
  Memory memory{data, size};
  int encoding = 0;
  const Mp3Handle handle = openMp3(memory, out.rate, out.channels, encoding, error);
  if (!handle) return false;
  std::vector<unsigned char> pcm;
  if (!readAll(handle.get(), &pcm, error)) return false;
  const int width = mpg123_encsize(encoding);
  if (width <= 0) {
    error = "libmpg123 chose an unknown sample format";
    return false;
  }
  out.samples.resize(pcm.size() / static_cast<size_t>(width));
  for (size_t i = 0; i < out.samples.size(); ++i) {
    const unsigned char* p = pcm.data() + i * static_cast<size_t>(width);
    float v = 0;
    switch (encoding) {
      case MPG123_ENC_SIGNED_16: {
        int16_t x;
        std::memcpy(&x, p, 2);
        v = static_cast<float>(x / 32768.0);
        break;
      }
      case MPG123_ENC_UNSIGNED_16: {
        uint16_t x;
        std::memcpy(&x, p, 2);
        v = static_cast<float>((x - 32768.0) / 32768.0);
        break;
      }
      case MPG123_ENC_SIGNED_32: {
        int32_t x;
        std::memcpy(&x, p, 4);
        v = static_cast<float>(x / 2147483648.0);
        break;
      }
      case MPG123_ENC_FLOAT_32:
        std::memcpy(&v, p, 4);
        break;
      case MPG123_ENC_SIGNED_8:
        v = static_cast<float>(static_cast<int8_t>(p[0]) / 128.0);
        break;
      default:  // unsigned 8
        v = static_cast<float>((p[0] - 128.0) / 128.0);
        break;
    }
    out.samples[i] = v;
  }
  return true;
}

bool checkSound(const unsigned char* data, size_t size, SoundUse use, std::string& error) {
  if (!data || size == 0) {
    error = "the sound file is empty";
    return false;
  }
  if (size < kMagicBytes) {
    error = "too short to be a sound (" + std::to_string(size) + " bytes)";
    return false;
  }
  if (isWave(data, size)) return checkWave(data, size, error);
  if (isMp3(data, size)) return checkMp3(data, size, use, error);
  error = "not a sound the game plays (neither MP3 nor WAV)";
  return false;
}

}  // namespace cb::headless
