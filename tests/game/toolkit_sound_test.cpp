// Sound effects, the praise voice and the title's sound switch, heard through the harness.

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "engine/runtime/engine.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/services/audio.h"
#include "engine/services/key_value_store.h"
#include "engine/ui/button.h"
#include "game/core/game_state.h"
#include "game/toolkit/sound.h"
#include "platform/headless/harness.h"
#include "platform/headless/recording_audio.h"
#include "tests/support/sound_file.h"

namespace fs = std::filesystem;

namespace {

// The order matters: the praise for random number n is the entry at n mod 9, and the tests build
// their expected list from this one. Moving, adding or dropping a name breaks that match.
const std::vector<std::string> kPraise = {"Amazing.mp3",  "Awesome.mp3",  "Cool.mp3",
                                          "Fabulous.mp3", "Gorgeous.mp3", "Great.mp3",
                                          "Love it.mp3",  "Nice.mp3",     "Perfect.mp3"};

// An asset folder of its own with every sound these tests play, so they do not hang on the
// content pack.
class SoundFolder {
 public:
  SoundFolder() {
    std::vector<std::string> names = kPraise;
    for (const char* n : {"Click.mp3", "Stream_S1.mp3", "hair trimmer.mp3", "BG_Music1.mp3"}) {
      names.push_back(n);
    }
    const std::vector<unsigned char> mp3 = test_support::playableMp3();
    for (const std::string& n : names) {
      std::ofstream(fs::path(dir_) / n, std::ios::binary)
          .write(reinterpret_cast<const char*>(mp3.data()),
                 static_cast<std::streamsize>(mp3.size()));
    }
  }
  const std::string& path() const { return dir_; }

 private:
  test_support::TempFolder folder_{"toolkit-sounds-"};
  std::string dir_ = folder_.text();
};

struct SoundStage {
  explicit SoundStage(bool soundOn, std::vector<uint32_t> random = {})
      : h(options(folder, std::move(random))) {
    h.engine().settings().setBoolForKey("SOUND_IS", soundOn);
    scene = cb::Scene::create();
    h.runScene(scene);
    gameState().loopedSound = 0;
  }

  // Static because it is called while h is still being constructed, so it may use only what is
  // passed to it.
  static cb::headless::HarnessOptions options(const SoundFolder& f, std::vector<uint32_t> r) {
    cb::headless::HarnessOptions o;
    o.assets = f.path();
    o.random = std::move(r);
    return o;
  }

  std::vector<std::string> namesPlayed() const {
    std::vector<std::string> out;
    for (const auto& p : h.soundsPlayed()) out.push_back(p.name);
    return out;
  }

  // Must stay above h. Members are built in the order they are declared, and h's options need the
  // folder's path. They are destroyed in reverse, so the harness is gone before its sound files
  // are deleted.
  SoundFolder folder;
  cb::headless::Harness h;
  cb::Scene* scene = nullptr;
};

}  // namespace

TEST(ToolkitSound, PlaysOnceAtFullVolumeWhenSoundIsOn) {
  SoundStage s(true);
  s.h.engine().audio().setEffectsVolume(0.3f);
  playSound("Click.mp3");
  ASSERT_EQ(s.namesPlayed(), std::vector<std::string>{"Click.mp3"});
  EXPECT_FALSE(s.h.soundsPlayed()[0].loop);
  EXPECT_EQ(gameState().loopedSound, 0u);  // a plain play is not tracked
  // The effects volume is put back to 1 before the play; pitch 1, pan 0, gain 1.
  const auto& calls = s.h.audioDevice().calls();
  ASSERT_GE(calls.size(), 2u);
  EXPECT_EQ(calls[calls.size() - 2].call, "effectsVolume");
  EXPECT_FLOAT_EQ(calls[calls.size() - 2].value, 1.0f);
  EXPECT_EQ(calls.back().call, "playEffect");
  EXPECT_FLOAT_EQ(calls.back().pitch, 1.0f);
  EXPECT_FLOAT_EQ(calls.back().pan, 0.0f);
  EXPECT_FLOAT_EQ(calls.back().value, 1.0f);
}

TEST(ToolkitSound, NothingPlaysWhileSoundIsOff) {
  SoundStage s(false, {4});
  gameState().loopedSound = 7;
  playSound("Click.mp3");
  playLoopedSound("Stream_S1.mp3");
  playSoundAfter(s.scene, 0.5f, "Click.mp3");
  praise();
  s.h.advance(1.0f);
  EXPECT_TRUE(s.namesPlayed().empty());
  EXPECT_EQ(gameState().loopedSound, 7u);
  for (const auto& r : s.h.audioLog()) EXPECT_NE(r.what, "stop") << "id " << r.id;
  // The praise still draws its number, so later draws do not shift with the sound switch.
  EXPECT_EQ(s.h.scriptedRandom()->drawCount(), 1u);
}

TEST(ToolkitSound, ASecondLoopStopsTheFirst) {
  SoundStage s(true);
  playLoopedSound("Stream_S1.mp3");
  const unsigned first = gameState().loopedSound;
  ASSERT_NE(first, 0u);
  playLoopedSound("hair trimmer.mp3");
  const unsigned second = gameState().loopedSound;
  EXPECT_NE(second, first);

  const auto& log = s.h.audioLog();
  auto at = [&](const std::string& what, unsigned id) {
    for (size_t i = 0; i < log.size(); ++i) {
      if (log[i].what == what && log[i].id == id) return static_cast<long>(i);
    }
    return -1L;
  };
  const long played1 = at("effect", first), stopped1 = at("stop", first),
             played2 = at("effect", second);
  ASSERT_GE(played1, 0);
  ASSERT_GE(stopped1, 0) << "the first loop must be stopped";
  EXPECT_LT(played1, stopped1);
  EXPECT_LT(stopped1, played2);
  EXPECT_EQ(at("stop", second), -1);
  EXPECT_TRUE(s.h.soundsPlayed()[0].loop);
  EXPECT_TRUE(s.h.soundsPlayed()[1].loop);
}

TEST(ToolkitSound, DelayedSoundLooksAtTheSwitchWhenTheDelayEnds) {
  {
    SoundStage s(false);
    playSoundAfter(s.scene, 0.5f, "Click.mp3");
    s.h.engine().settings().setBoolForKey("SOUND_IS", true);
    s.h.advance(0.45f);
    EXPECT_TRUE(s.namesPlayed().empty());
    s.h.advance(0.1f);
    ASSERT_EQ(s.namesPlayed(), std::vector<std::string>{"Click.mp3"});
    EXPECT_NEAR(s.h.soundsPlayed()[0].time, 0.5, 1.0 / 60);
  }
  {
    SoundStage s(true);
    playSoundAfter(s.scene, 0.5f, "Click.mp3");
    s.h.engine().settings().setBoolForKey("SOUND_IS", false);
    s.h.advance(1.0f);
    EXPECT_TRUE(s.namesPlayed().empty());
  }
}

TEST(ToolkitSound, DelayedLoopIsTrackedLikeAnyLoop) {
  SoundStage s(true);
  playSoundAfter(s.scene, 0.25f, "hair trimmer.mp3", true);
  EXPECT_EQ(gameState().loopedSound, 0u);
  s.h.advance(0.3f);
  ASSERT_EQ(s.h.soundsPlayed().size(), 1u);
  EXPECT_EQ(gameState().loopedSound, s.h.soundsPlayed()[0].id);
}

TEST(ToolkitSound, DelayedSoundDiesWithItsNode) {
  SoundStage s(true);
  cb::Node* node = cb::Node::create();
  s.scene->addChild(node);
  playSoundAfter(node, 0.5f, "Click.mp3");
  s.h.advance(0.25f);
  node->removeFromParent();
  s.h.advance(1.0f);
  EXPECT_TRUE(s.namesPlayed().empty());
}

TEST(ToolkitSound, PraiseIsTheClipAtTheRandomNumberModuloNine) {
  // 0..8 then 9..17: every clip in order, twice; then 5 and 14 give the same clip twice running.
  std::vector<uint32_t> numbers;
  for (uint32_t i = 0; i < 18; ++i) numbers.push_back(i);
  numbers.push_back(5);
  numbers.push_back(14);
  numbers.push_back(4294967295u);  // 4294967295 mod 9 = 3
  SoundStage s(true, numbers);
  for (size_t i = 0; i < numbers.size(); ++i) praise();

  std::vector<std::string> expected = kPraise;
  expected.insert(expected.end(), kPraise.begin(), kPraise.end());
  expected.push_back("Great.mp3");
  expected.push_back("Great.mp3");
  expected.push_back("Fabulous.mp3");
  EXPECT_EQ(s.namesPlayed(), expected);
  for (const auto& p : s.h.soundsPlayed()) EXPECT_FALSE(p.loop);
  EXPECT_EQ(gameState().loopedSound, 0u);
}

TEST(ToolkitSound, PraiseSpreadsEvenlyOverManyCalls) {
  SoundStage s(true);  // the harness's seeded generator
  for (int i = 0; i < 1800; ++i) praise();
  std::map<std::string, int> counts;
  for (const std::string& n : s.namesPlayed()) ++counts[n];
  ASSERT_EQ(counts.size(), 9u);
  for (const auto& [name, n] : counts) {
    EXPECT_GT(n, 140) << name;
    EXPECT_LT(n, 260) << name;
  }
}

TEST(ToolkitSound, SoundSwitchShowsItsPictureAndTheMusicFollowsItsOwnSwitch) {
  SoundStage s(true);
  cb::Button* button = cb::Button::create();
  s.scene->addChild(button);

  showSoundSwitch(button, false);
  EXPECT_EQ(button->normalPicture(), "BTN_Sound2.png");
  EXPECT_EQ(button->pressedPicture(), "BTN_Sound2.png");
  EXPECT_EQ(button->disabledPicture(), "");
  EXPECT_EQ(button->shownPicture(), "BTN_Sound2.png");
  showSoundSwitch(button, true);
  EXPECT_EQ(button->normalPicture(), "BTN_Sound1.png");
  EXPECT_EQ(button->pressedPicture(), "BTN_Sound1.png");
  EXPECT_EQ(button->shownPicture(), "BTN_Sound1.png");

  // The music: started when it is switched on and never played, then paused and resumed.
  cb::KeyValueStore& settings = s.h.engine().settings();
  settings.setBoolForKey("MUSIC_IS", true);
  followMusicSwitch();
  EXPECT_EQ(s.h.currentMusic(), "BG_Music1.mp3");
  EXPECT_TRUE(s.h.musicPlaying());
  settings.setBoolForKey("MUSIC_IS", false);
  followMusicSwitch();
  EXPECT_FALSE(s.h.musicPlaying());
  EXPECT_EQ(s.h.audioLog().back().what, "pause");
  settings.setBoolForKey("MUSIC_IS", true);
  followMusicSwitch();
  EXPECT_TRUE(s.h.musicPlaying());
  EXPECT_EQ(s.h.audioLog().back().what, "resume");
  // Neither writes a stored key itself.
  EXPECT_TRUE(settings.getBoolForKey("SOUND_IS"));
  EXPECT_TRUE(settings.getBoolForKey("MUSIC_IS"));
}
