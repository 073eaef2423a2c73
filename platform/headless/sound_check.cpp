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

bool checkMp3(const unsigned char* data, size_t size, SoundUse use, std::string& error) {
  static const bool initialised = mpg123_init() == MPG123_OK;
  if (!initialised) {
    error = "libmpg123 cannot start";
    return false;
  }
  int result = MPG123_OK;
  std::unique_ptr<mpg123_handle, HandleFree> handle(mpg123_new(nullptr, &result));
  if (!handle) {
    error = std::string("libmpg123: ") + mpg123_plain_strerror(result);
    return false;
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
  Memory memory{data, size};
  auto fail = [&](int code) {
    const char* why = code == MPG123_ERR ? mpg123_strerror(h) : mpg123_plain_strerror(code);
    error = std::string("the sound cannot be decoded (mpg123: ") + why + ")";
    return false;
  };
  if ((result = mpg123_open_handle(h, &memory)) != MPG123_OK) return fail(result);
  long rate = 0;
  int channels = 0, encoding = 0;
  if ((result = mpg123_getformat(h, &rate, &channels, &encoding)) != MPG123_OK) return fail(result);
  if (use == SoundUse::Music) return true;  // streamed while it plays

  // An effect is decoded whole before it plays: it must give some audio.
  std::vector<unsigned char> buffer(16384);
  size_t decoded = 0;
  for (;;) {
    size_t got = 0;
    result = mpg123_read(h, buffer.data(), buffer.size(), &got);
    decoded += got;
    if (result == MPG123_OK || result == MPG123_NEW_FORMAT) continue;
    break;
  }
  if (decoded == 0) {
    if (result == MPG123_DONE) {
      error = "the sound holds no audio";
      return false;
    }
    return fail(result);
  }
  return true;
}

}  // namespace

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
