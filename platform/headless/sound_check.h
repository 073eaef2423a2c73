#pragma once
// Whether the bytes of a sound are a sound the window plays, without playing it: a headless run
// finds the same broken sounds a window run finds. The window's SDL2_mixer (as Debian builds it)
// decodes MP3 through libmpg123, so MP3s are checked here by libmpg123 too, opened and read the
// way SDL2_mixer does it: music must open and tell its format (it is streamed while it plays);
// an effect must also decode to some audio (it is decoded whole before it plays). WAV files are
// checked by their header (what SDL reads before it takes one). Anything else is no sound of ours.

#include <cstddef>
#include <string>

namespace cb::headless {

enum class SoundUse { Effect, Music };

// True when the window would play the bytes as that kind of sound; else false with `error`
// saying why ("the sound cannot be decoded (mpg123: ...)").
bool checkSound(const unsigned char* data, size_t size, SoundUse use, std::string& error);

}  // namespace cb::headless
