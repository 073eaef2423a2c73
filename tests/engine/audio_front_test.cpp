// The audio front: effect ids from 1, looped effects, stopping by id (an unknown or finished id
// is harmless), missing files counted and silent, music play/pause/resume/stop.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/services/audio.h"
#include "engine/assets/memory_asset_source.h"
#include "tests/engine/assets_test_support.h"

using assets_test::LogCapture;
using cb::Audio;
using cb::AudioEvent;

namespace {

// Remembers every call; hands out the handles it is told to (a mixing channel each).
class FakeDevice : public cb::AudioDevice {
 public:
  // Calls are kept as short texts in the order they came, so a test can compare a whole sequence
  // at once. A looped play ends in " loop".
  bool playMusic(const std::string& name, bool loop) override {
    calls.push_back("music " + name + (loop ? " loop" : ""));
    return true;
  }
  void pauseMusic() override { calls.push_back("pause"); }
  void resumeMusic() override { calls.push_back("resume"); }
  void stopMusic() override { calls.push_back("stopMusic"); }
  // Volumes are stored, not added to calls, so setting one does not disturb a compared sequence.
  void setMusicVolume(float v) override { musicVolume = v; }
  int playEffect(const std::string& name, bool loop, float pitch, float pan, float gain) override {
    calls.push_back("play " + name + (loop ? " loop" : ""));
    lastGain = gain;
    // Handles queued by a test go out first, from the front; after that they count up from 0. A
    // queued 5 twice imitates a reused channel, and -1 a device that could not play.
    if (!nextHandles.empty()) {
      const int h = nextHandles.front();
      nextHandles.erase(nextHandles.begin());
      return h;
    }
    return next++;
  }
  void stopEffect(int handle) override { calls.push_back("stop " + std::to_string(handle)); }
  void stopAllEffects() override { calls.push_back("stopAll"); }
  void setEffectsVolume(float v) override { effectsVolume = v; }

  std::vector<std::string> calls;
  std::vector<int> nextHandles;
  // Handles start at 0 while the ids of the audio front start at 1, so a test would notice one
  // passed in place of the other.
  int next = 0;
  // The front keeps volumes between 0 and 1, so -1 means that nothing was set yet.
  float musicVolume = -1, effectsVolume = -1, lastGain = -1;
};

// Puts the audio front between an in-memory pack and the fake device. A play request is looked up
// in the store, passed to the device and then reported as an event, so tests compare the returned
// id, device.calls and events. The store needs the pack, and the front needs the store and the
// device, so they are declared in that order.
class AudioFront : public ::testing::Test {
 protected:
  void SetUp() override {
    // The content is not real sound; the fake device gets only the name, so it is enough that the
    // files exist in the pack.
    for (const char* f : {"Hi.mp3", "Click.mp3", "Iron.mp3", "Music.mp3"}) pack.add(f, "sound");
    audio.onEvent = [this](const AudioEvent& e) { events.push_back(e); };
  }
  // The device is handed the sound's pack name.
  std::string path(const std::string& name) { return name; }

  cb::MemoryAssetSource pack;
  cb::AssetStore store{pack};
  FakeDevice device;
  Audio audio{store, device};
  std::vector<AudioEvent> events;
};

TEST_F(AudioFront, EffectIdsStartAtOneAndGrow) {
  EXPECT_EQ(audio.playEffect("Hi.mp3"), 1u);
  EXPECT_EQ(audio.playEffect("Click.mp3"), 2u);
  // The same sound played again gets a new id, because an id stands for one playing and not for a
  // file.
  EXPECT_EQ(audio.playEffect("Hi.mp3"), 3u);
  EXPECT_EQ(device.calls,
            (std::vector<std::string>{"play " + path("Hi.mp3"), "play " + path("Click.mp3"),
                                      "play " + path("Hi.mp3")}));
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].kind, AudioEvent::Kind::Effect);
  EXPECT_EQ(events[1].name, "Click.mp3");
  EXPECT_EQ(events[1].id, 2u);
}

TEST_F(AudioFront, ALoopedEffectPlaysUntilStoppedByItsId) {
  // Iron.mp3 gets id 1 on handle 0 and Hi.mp3 id 2 on handle 1, so the stop below must turn the id
  // into the right handle.
  const unsigned iron = audio.playEffect("Iron.mp3", true);
  const unsigned hi = audio.playEffect("Hi.mp3");
  EXPECT_EQ(device.calls[0], "play " + path("Iron.mp3") + " loop");
  EXPECT_TRUE(events[0].loop);
  audio.stopEffect(iron);
  EXPECT_EQ(device.calls.back(), "stop 0");  // the looped sound's own channel, not the other's
  EXPECT_EQ(events.back().kind, AudioEvent::Kind::StopEffect);
  EXPECT_EQ(events.back().id, iron);
  EXPECT_EQ(events.back().name, "Iron.mp3");
  (void)hi;
}

TEST_F(AudioFront, StoppingAnUnknownIdIsHarmless) {
  audio.playEffect("Hi.mp3");
  const size_t calls = device.calls.size();
  const size_t seen = events.size();
  // 0 is the id given for a missing file, and the others were never handed out. None of them may
  // reach the device or raise an event.
  for (unsigned id : {0u, 7u, 12345u, UINT32_MAX}) audio.stopEffect(id);
  const unsigned iron = audio.playEffect("Iron.mp3", true);
  audio.stopEffect(iron);
  audio.stopEffect(iron);                     // a second stop of the same id
  EXPECT_EQ(device.calls.size(), calls + 2);  // one play, one stop
  EXPECT_EQ(events.size(), seen + 2);
}

TEST_F(AudioFront, AFinishedIdDoesNotStopTheSoundThatTookItsChannel) {
  device.nextHandles = {5, 5};  // the first effect ended and its channel plays the second
  const unsigned first = audio.playEffect("Hi.mp3");
  const unsigned second = audio.playEffect("Iron.mp3", true);
  // When the device gives out handle 5 again, the first sound must be over, so its id no longer
  // owns the channel. Passing this stop on would cut off the looped second sound; the last call is
  // therefore still its play.
  audio.stopEffect(first);
  EXPECT_EQ(device.calls.back(), "play " + path("Iron.mp3") + " loop");
  audio.stopEffect(second);
  EXPECT_EQ(device.calls.back(), "stop 5");
}

TEST_F(AudioFront, AMissingFileGivesIdZeroAndIsCountedOnce) {
  LogCapture log;
  EXPECT_EQ(audio.playEffect("Nope.mp3"), 0u);
  EXPECT_EQ(audio.playEffect("Nope.mp3", true), 0u);
  // Hi.mp3 is in the pack, but a name that climbs with ".." does not lead to it. It counts as a
  // second missing name beside Nope.mp3, which is counted once for its two requests.
  EXPECT_EQ(audio.playEffect("../Hi.mp3"), 0u);
  EXPECT_TRUE(device.calls.empty());
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(store.missingCount(), 2u);
  EXPECT_EQ(log.countContaining("Nope.mp3"), 1u);
  // Ids keep counting from 1 for what does play.
  EXPECT_EQ(audio.playEffect("Hi.mp3"), 1u);
}

TEST_F(AudioFront, ADeviceThatCannotPlayStillGivesAnId) {
  // A negative handle means the device did not play. The id is used up all the same, but no handle
  // is tied to it, so the stop below sends nothing and the play stays the only call.
  device.nextHandles = {-1};
  const unsigned id = audio.playEffect("Hi.mp3");
  EXPECT_EQ(id, 1u);
  EXPECT_TRUE(events.empty());  // nothing actually plays
  audio.stopEffect(id);         // and stopping it is harmless
  EXPECT_EQ(device.calls.size(), 1u);
}

TEST_F(AudioFront, StopAllForgetsEveryId) {
  const unsigned a = audio.playEffect("Hi.mp3", true);
  audio.playEffect("Iron.mp3", true);
  audio.stopAllEffects();
  EXPECT_EQ(device.calls.back(), "stopAll");
  EXPECT_EQ(events.back().kind, AudioEvent::Kind::StopAll);
  const size_t calls = device.calls.size();
  // The id was dropped with the rest, so stopping it now must not reach the device, where its
  // handle may belong to a newer sound.
  audio.stopEffect(a);
  EXPECT_EQ(device.calls.size(), calls);
}

TEST_F(AudioFront, MusicPlaysPausesResumesAndStops) {
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();   // nothing to pause
  audio.resumeBackgroundMusic();  // nothing to resume
  EXPECT_TRUE(device.calls.empty());

  // Music loops unless told otherwise, as the " loop" in the expected calls shows.
  audio.playBackgroundMusic("Music.mp3");
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(audio.currentMusic(), "Music.mp3");
  audio.pauseBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.pauseBackgroundMusic();  // twice: once to the device
  audio.resumeBackgroundMusic();
  EXPECT_TRUE(audio.isBackgroundMusicPlaying());
  audio.stopBackgroundMusic();
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  audio.resumeBackgroundMusic();  // stopped music does not come back
  // The second pause and the resume after the stop are absent, since the front passes on only
  // calls that change its state.
  EXPECT_EQ(device.calls, (std::vector<std::string>{"music " + path("Music.mp3") + " loop", "pause",
                                                    "resume", "stopMusic"}));
  std::vector<AudioEvent::Kind> kinds;
  for (const auto& e : events) kinds.push_back(e.kind);
  // Listeners get one event for each of the four device calls, in the same order.
  EXPECT_EQ(kinds, (std::vector<AudioEvent::Kind>{
                       AudioEvent::Kind::MusicPlay, AudioEvent::Kind::MusicPause,
                       AudioEvent::Kind::MusicResume, AudioEvent::Kind::MusicStop}));

  // A missing file leaves the music stopped and is counted like a missing effect.
  audio.playBackgroundMusic("Gone.mp3");
  EXPECT_FALSE(audio.isBackgroundMusicPlaying());
  EXPECT_EQ(store.missingCount(), 1u);
}

TEST_F(AudioFront, VolumesStayBetweenZeroAndOne) {
  // The value is limited before it is stored and before it is sent, so the getter and the device
  // agree: 2 becomes 1 and -1 becomes 0.
  audio.setEffectsVolume(2.0f);
  EXPECT_FLOAT_EQ(audio.getEffectsVolume(), 1.0f);
  EXPECT_FLOAT_EQ(device.effectsVolume, 1.0f);
  audio.setEffectsVolume(-1.0f);
  EXPECT_FLOAT_EQ(device.effectsVolume, 0.0f);
  audio.setBackgroundMusicVolume(0.25f);
  EXPECT_FLOAT_EQ(device.musicVolume, 0.25f);
}

}  // namespace
