// The SDL2_mixer device on the dummy driver: overlapping effects get their own channels, an
// effect is decoded once, an undecodable sound does not play, music streams from its bytes, and
// the game's own MP3s decode. Sounds come by pack name from the asset source.

#include <gtest/gtest.h>

#include <SDL_mixer.h>
#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/memory_asset_source.h"
#include "engine/services/audio.h"
#include "platform/files/folder_asset_source.h"
#include "platform/headless/recording_audio.h"
#include "platform/sdl/sdl_audio_device.h"
#include "tests/engine/assets_test_support.h"
#include "tests/support/sound_file.h"

using assets_test::LogCapture;
using cb::Audio;

namespace {

// A short mono 16-bit WAV of a quiet tone.
std::string wav(int samples) {
  std::string data;
  for (int i = 0; i < samples; ++i) {
    // A square wave: 20 samples up, 20 down, so one period is 40 samples, about 551 Hz at the
    // 22050 Hz written in the header.
    const int16_t s = static_cast<int16_t>((i % 40 < 20) ? 800 : -800);
    data.append(reinterpret_cast<const char*>(&s), 2);
  }
  // Both helpers copy the number's bytes as the host holds them. WAV wants the low byte first, so
  // the file comes out right on a little-endian machine.
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  // The RIFF size leaves out its own first 8 bytes: 4 for "WAVE", 24 for the fmt chunk and 8 for
  // the data chunk's header make the 36. 44100 is bytes per second, 22050 samples of 2 bytes.
  return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) +
         u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16) + "data" +
         u32(static_cast<uint32_t>(data.size())) + data;
}

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    // The last argument 0 keeps a driver already set in the environment. This has to come before a
    // device is opened, so the tests build theirs in their own bodies.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // 22050 samples last one second, long enough for effects started in quick succession to
    // overlap.
    pack.add("tone.wav", wav(22050));
  }
  cb::MemoryAssetSource pack;
};

TEST_F(SdlAudio, OverlappingEffectsGetTheirOwnChannels) {
  cb::sdl::SdlAudioDevice device(pack);
  ASSERT_TRUE(device.isOpen()) << device.openError();
  std::vector<int> channels;
  for (int i = 0; i < 20; ++i) {
    const int ch = device.playEffect("tone.wav", i == 0, 1.0f, 0.0f, 1.0f);
    ASSERT_GE(ch, 0) << "effect " << i;
    channels.push_back(ch);
  }
  // std::unique only finds equal neighbours, hence the sort. It returns the end iterator when no
  // channel was handed out twice.
  std::sort(channels.begin(), channels.end());
  EXPECT_EQ(std::unique(channels.begin(), channels.end()), channels.end());
  EXPECT_EQ(device.cachedEffects(), 1u);  // decoded once
  device.stopEffect(channels[0]);
  device.stopEffect(-1);    // harmless
  device.stopEffect(1000);  // harmless
  device.stopAllEffects();
}

TEST_F(SdlAudio, AnUndecodableFileDoesNotPlay) {
  pack.add("bad.mp3", "not a sound");
  cb::sdl::SdlAudioDevice device(pack);
  ASSERT_TRUE(device.isOpen()) << device.openError();
  LogCapture log;
  EXPECT_EQ(device.playEffect("bad.mp3", false, 1, 0, 1), -1);
  EXPECT_FALSE(device.playMusic("bad.mp3", true));
}

// A headless run must meet the same broken sounds as a window run: the recording device checks a
// sound's bytes (with libmpg123, the decoder SDL2_mixer uses for MP3) and must refuse exactly what
// SDL2_mixer refuses, as an effect (decoded whole) and as music (streamed). A refused sound is
// counted once with the pack's unusable assets, in one line, whichever device refused it.
TEST_F(SdlAudio, TheHeadlessDeviceRefusesTheSoundsTheWindowRefuses) {
  const std::vector<unsigned char> mp3 = test_support::playableMp3();
  // Also guards the offsets below: the hole reaches byte 700 and the longest fixed cut takes 1000
  // bytes.
  ASSERT_GT(mp3.size(), 1000u) << "no content pack with MP3 files at CB_ASSETS";
  const std::string real(mp3.begin(), mp3.end());
  std::string holed = real;
  std::fill(holed.begin() + 300, holed.begin() + 700, '\0');
  std::string noise;
  // The same bytes on every run: 13, 151, 38 and so on. The remainder stays within 0 to 250, so
  // 0xff, the byte an MP3 frame header starts with, never turns up by chance.
  for (int i = 0; i < 3000; ++i) noise += static_cast<char>((i * 7919 + 13) % 251);
  const std::string tone = wav(2205);
  std::vector<unsigned char> png;
  {
    std::string error;
    cb::files::readRegularFile(assets_test::fixtures() + "/spark.png", 1u << 20, png, error);
  }
  // Either leaves the verdict open, but the two devices must still agree on it.
  enum Verdict { Plays, Refused, Either };
  struct Case {
    const char* what;
    std::string bytes;
    Verdict expected;  // as an effect and as music
  };
  // The ID3 case gives its length of 10 because the literal holds zero bytes and would otherwise
  // end after the fourth character. The WAV cut to 30 bytes stops inside its fmt chunk, before any
  // sample.
  const Case cases[] = {
      {"the game's MP3", real, Plays},
      {"cut to half", real.substr(0, real.size() / 2), Plays},
      {"a hole of zeros", holed, Plays},
      {"cut inside its first frames", real.substr(0, 300), Refused},
      {"cut after a few frames", real.substr(0, 1000), Either},
      {"cut to 4 bytes", real.substr(0, 4), Refused},
      {"empty", "", Refused},
      {"noise", noise, Refused},
      {"an ID3 tag and noise", std::string("ID3\x03\0\0\0\0\0\0", 10) + noise, Refused},
      {"a frame header and noise", "\xff\xfb\x90\x64" + noise, Refused},
      {"a PNG named .mp3", std::string(png.begin(), png.end()), Refused},
      {"a WAV named .mp3", tone, Plays},
      {"a WAV cut short", tone.substr(0, 30), Refused},
  };
  for (const Case& c : cases) {
    cb::MemoryAssetSource one;
    one.add("Sound.mp3", c.bytes);
    for (const bool music : {false, true}) {
      const char* as = music ? "music" : "effect";
      // New devices for each case and each mode, so nothing a device remembers from one attempt
      // can colour the next.
      cb::sdl::SdlAudioDevice window(one);
      ASSERT_TRUE(window.isOpen()) << window.openError();
      cb::headless::RecordingAudio headless;
      headless.setSource(&one);
      cb::AudioDevice* devices[2] = {&window, &headless};
      bool plays[2];
      size_t counted[2], lines[2];
      for (int d = 0; d < 2; ++d) {
        // Each device gets its own store, front and log capture, so the counts below belong to
        // that device alone.
        cb::AssetStore store(one);
        Audio audio(store, *devices[d]);
        LogCapture log;
        if (music) {
          audio.playBackgroundMusic("Sound.mp3");
          plays[d] = audio.isBackgroundMusicPlaying();
          audio.stopBackgroundMusic();
          audio.playBackgroundMusic("Sound.mp3");  // tried again: said once
        } else {
          audio.playEffect("Sound.mp3");  // as the game plays it
          // The verdict comes from the device itself, where a negative channel means refused. A
          // refused effect has then been tried twice, as music is above.
          plays[d] = devices[d]->playEffect("Sound.mp3", false, 1, 0, 1) >= 0;
        }
        counted[d] = store.unusableCount();
        lines[d] = log.countContaining("Sound.mp3");
      }
      EXPECT_EQ(plays[0], plays[1])
          << c.what << " as " << as << ": the window " << (plays[0] ? "plays" : "refuses")
          << " it, headless " << (plays[1] ? "plays" : "refuses") << " it";
      // Checking the headless device is enough here, since the comparison above already ties the
      // window to it.
      if (c.expected != Either) EXPECT_EQ(plays[1], c.expected == Plays) << c.what << " as " << as;
      for (int d = 0; d < 2; ++d) {
        // Two attempts at a refused sound still make one unusable asset and one log line; a sound
        // that plays makes neither.
        EXPECT_EQ(counted[d], plays[d] ? 0u : 1u) << c.what << " as " << as << " device " << d;
        EXPECT_EQ(lines[d], plays[d] ? 0u : 1u) << c.what << " as " << as << " device " << d;
      }
    }
  }
}

// What the front asks of the music and the effects reaches the mixer (SDL_mixer's own state).
TEST_F(SdlAudio, MusicPlaysThroughTheFront) {
  cb::sdl::SdlAudioDevice device(pack);
  ASSERT_TRUE(device.isOpen()) << device.openError();
  cb::AssetStore store(pack);
  Audio audio(store, device);
  audio.playBackgroundMusic("tone.wav", true);
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PlayingMusic(), 1);
  EXPECT_EQ(Mix_PausedMusic(), 0);
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PausedMusic(), 1);
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(Mix_PausedMusic(), 0);
  audio.setBackgroundMusicVolume(0.5f);
  EXPECT_EQ(Mix_VolumeMusic(-1), (MIX_MAX_VOLUME + 1) / 2);
  audio.stopBackgroundMusic();
  EXPECT_EQ(Mix_PlayingMusic(), 0);

  const unsigned id = audio.playEffect("tone.wav", true);
  EXPECT_EQ(id, 1u);
  EXPECT_EQ(Mix_Playing(-1), 1);
  audio.stopEffect(id);
  EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudio, TheGamesMp3Decodes) {
  const char* assets = std::getenv("CB_ASSETS");
  std::string mp3;
  if (assets) {
    // With an error code the iterator does not throw on a folder that cannot be opened; the loop
    // just finds nothing and the assertion below reports it.
    std::error_code ec;
    for (const auto& e : assets_test::fs::directory_iterator(assets, ec)) {
      if (e.path().extension() == ".mp3") {
        mp3 = e.path().filename().string();
        break;
      }
    }
  }
  // Also stops the test when CB_ASSETS is unset, before the null pointer reaches the folder
  // source.
  ASSERT_FALSE(mp3.empty()) << "no content pack with MP3 files at CB_ASSETS";
  cb::files::FolderAssetSource folder(assets);
  cb::sdl::SdlAudioDevice device(folder);
  ASSERT_TRUE(device.isOpen()) << device.openError();
  EXPECT_GE(device.playEffect(mp3, false, 1, 0, 1), 0) << mp3;
  EXPECT_TRUE(device.playMusic(mp3, false)) << mp3;
  device.stopMusic();
}

TEST_F(SdlAudio, ASoundMissingFromThePackDoesNotPlay) {
  cb::sdl::SdlAudioDevice device(pack);
  ASSERT_TRUE(device.isOpen()) << device.openError();
  LogCapture log;
  EXPECT_EQ(device.playEffect("Gone.mp3", false, 1, 0, 1), -1);
  EXPECT_FALSE(device.playMusic("Gone.mp3", true));
  // One line for the effect and one for the music: here the device is called directly, with no
  // front or store in between.
  EXPECT_EQ(log.countContaining("Gone.mp3"), 2u);
}

}  // namespace
