#pragma once
// Whether the bytes of a sound are a sound the window plays, without playing it: a headless run
// finds the same broken sounds a window run finds. The window's SDL2_mixer (as Debian builds it)
// decodes MP3 through libmpg123, so MP3s are checked here by libmpg123 too, opened and read the
// way SDL2_mixer does it: music must open and tell its format (it is streamed while it plays);
// an effect must also decode to some audio (it is decoded whole before it plays). WAV files are
// checked by their header (what SDL reads before it takes one). Anything else is no sound of ours.

#include <cstddef>
#include <string>
#include <vector>

namespace cb::headless {

enum class SoundUse { Effect, Music };

// True when the window would play the bytes as that kind of sound; else false with `error`
// saying why ("the sound cannot be decoded (mpg123: ...)").
bool checkSound(const unsigned char* data, size_t size, SoundUse use, std::string& error);

// An MP3 decoded whole, as the window's mixer takes an effect: libmpg123 opened the same way,
// its own choice of output format among those the mixer accepts (16-bit for our files), and the
// encoder's delay and padding cut off by the file's LAME tag (mpg123's gapless default).
struct DecodedSound {
  long rate = 0;
  int channels = 0;
  std::vector<float> samples;  // interleaved, -1 .. 1 as the mixer's format holds them
};
bool decodeMp3(const unsigned char* data, size_t size, DecodedSound& out, std::string& error);

}  // namespace cb::headless
