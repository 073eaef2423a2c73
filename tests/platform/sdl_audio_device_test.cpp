// The SDL2_mixer device on the dummy driver: overlapping effects get their own channels, an
// effect is decoded once, an undecodable sound does not play, music streams from its bytes, and
// the game's own MP3s decode. Sounds come by pack name from the asset source.

#include <gtest/gtest.h>

#include <stdlib.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/memory_asset_source.h"
#include "engine/services/audio.h"
#include "platform/files/folder_asset_source.h"
#include "platform/sdl/sdl_audio_device.h"
#include "tests/engine/assets_test_support.h"

using assets_test::LogCapture;
using cb::Audio;

namespace {

// A short mono 16-bit WAV of a quiet tone.
std::string wav(int samples) {
  std::string data;
  for (int i = 0; i < samples; ++i) {
    const int16_t s = static_cast<int16_t>((i % 40 < 20) ? 800 : -800);
    data.append(reinterpret_cast<const char*>(&s), 2);
  }
  auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
  return "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVEfmt " + u32(16) + u16(1) +
         u16(1) + u32(22050) + u32(44100) + u16(2) + u16(16) + "data" +
         u32(static_cast<uint32_t>(data.size())) + data;
}

class SdlAudio : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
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

TEST_F(SdlAudio, MusicPlaysThroughTheFront) {
  cb::sdl::SdlAudioDevice device(pack);
  ASSERT_TRUE(device.isOpen()) << device.openError();
  cb::AssetStore store(pack);
  Audio audio(store, device);
  audio.playBackgroundMusic("tone.wav");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();
  audio.resumeBackgroundMusic();
  audio.setBackgroundMusicVolume(0.5f);
  audio.stopBackgroundMusic();
  const unsigned id = audio.playEffect("tone.wav", true);
  EXPECT_EQ(id, 1u);
  audio.stopEffect(id);
}

TEST_F(SdlAudio, TheGamesMp3Decodes) {
  const char* assets = std::getenv("CB_ASSETS");
  std::string mp3;
  if (assets) {
    std::error_code ec;
    for (const auto& e : assets_test::fs::directory_iterator(assets, ec)) {
      if (e.path().extension() == ".mp3") {
        mp3 = e.path().filename().string();
        break;
      }
    }
  }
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
  EXPECT_EQ(log.countContaining("Gone.mp3"), 2u);
}

}  // namespace
