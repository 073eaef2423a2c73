// The parents' corner: the effects and the music switched apart and kept across launches, the
// settings of the one-switch days read as they were, the note on privacy, a grown-up's action
// row, and the way back to the title.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/scene/label.h"
#include "engine/ui/button.h"
#include "game/app/game_app.h"
#include "game/app/scene_registry.h"
#include "game/screens/parents_corner.h"
#include "game/screens/title_scene.h"
#include "game/toolkit/sound.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;
using shop_test::SettingsDir;

class Corner : public GameTest {
 protected:
  // A launch of the game on the settings in `dir`, as the app starts: the title, half a second in.
  TitleScene* launch(const std::string& dir) {
    harness_.reset();
    resetGameState();
    start({1385, 768}, {}, /*soundOn=*/false, dir);
    GameApp app;
    app.applicationDidFinishLaunching();
    h().advance(0.5f);
    return scene<TitleScene>();
  }

  ParentsCornerScene* openCorner() {
    ParentsCornerScene* corner = createScene<ParentsCornerScene>();
    h().runScene(corner);
    h().advance(0.3f);
    return corner;
  }

  // What the child hears of the title: an effect (Play's), the music.
  struct Heard {
    bool effects, music;
    bool operator==(const Heard&) const = default;
  };
  Heard heardOnTheTitle(TitleScene* title) {
    const bool music = h().musicPlaying();
    h().tap(title->view().playButton);
    return {h().played("Effect_B2.mp3"), music};
  }
};

TEST_F(Corner, TheTwoSwitchesSetTheEffectsAndTheMusicApart) {
  start();
  setEffectsOn(true);
  setMusicOn(true);
  startMusic();
  ParentsCornerScene* corner = openCorner();
  EXPECT_EQ(corner->effectsSwitch()->shownPicture(), "Switch_On.png");
  EXPECT_EQ(corner->musicSwitch()->shownPicture(), "Switch_On.png");

  h().tap(corner->musicSwitch());
  EXPECT_FALSE(stored("MUSIC_IS"));
  EXPECT_TRUE(stored("SOUND_IS"));
  EXPECT_FALSE(h().musicPlaying());
  EXPECT_EQ(corner->musicSwitch()->shownPicture(), "Switch_Off.png");
  EXPECT_EQ(h().playCount("Click_A2.mp3"), 1u);

  h().tap(corner->effectsSwitch());
  EXPECT_FALSE(stored("SOUND_IS"));
  EXPECT_FALSE(stored("MUSIC_IS"));
  EXPECT_EQ(corner->effectsSwitch()->shownPicture(), "Switch_Off.png");
  EXPECT_EQ(h().playCount("Click_A2.mp3"), 1u);  // not heard: the effects went off

  h().tap(corner->musicSwitch());
  EXPECT_TRUE(h().musicPlaying());
  EXPECT_FALSE(stored("SOUND_IS"));
  h().tap(corner->effectsSwitch());
  EXPECT_EQ(h().playCount("Click_A2.mp3"), 2u);  // heard: they have just come on
}

struct Relaunch {
  const char* what;
  bool flipEffects, flipMusic;
};

void PrintTo(const Relaunch& r, std::ostream* os) {
  *os << r.what;
}

class CornerRelaunch : public Corner, public ::testing::WithParamInterface<Relaunch> {};

TEST_P(CornerRelaunch, EachSwitchOutlivesTheLaunch) {
  const Relaunch& r = GetParam();
  SettingsDir dir;
  ASSERT_FALSE(dir.path().empty());
  launch(dir.path());  // the first launch: all on
  ParentsCornerScene* corner = openCorner();
  if (r.flipEffects) h().tap(corner->effectsSwitch());
  if (r.flipMusic) h().tap(corner->musicSwitch());

  TitleScene* title = launch(dir.path());
  ASSERT_NE(title, nullptr);
  const Heard want{!r.flipEffects, !r.flipMusic};
  EXPECT_EQ(stored("SOUND_IS"), want.effects);
  EXPECT_EQ(stored("MUSIC_IS"), want.music);
  EXPECT_EQ(seen("BTN_Sound1.png"), want.effects || want.music);
  corner = openCorner();
  EXPECT_EQ(corner->effectsSwitch()->shownPicture(),
            want.effects ? "Switch_On.png" : "Switch_Off.png");
  EXPECT_EQ(corner->musicSwitch()->shownPicture(), want.music ? "Switch_On.png" : "Switch_Off.png");
  EXPECT_EQ(heardOnTheTitle(launch(dir.path())), want);
}

INSTANTIATE_TEST_SUITE_P(Switches, CornerRelaunch,
                         ::testing::Values(Relaunch{"effects off", true, false},
                                           Relaunch{"music off", false, true},
                                           Relaunch{"both off", true, true},
                                           Relaunch{"neither", false, false}));

// Files as the game of one switch left them: that switch wrote "SOUND_IS" alone, and its off
// paused the music too.
TEST_F(Corner, SettingsOfTheOneSwitchDaysReadAsBefore) {
  struct OldFile {
    const char* what;
    std::vector<std::pair<const char*, bool>> keys;
    Heard heard;
  };
  const OldFile files[] = {
      {"sound switched off",
       {{"ONE_TIME_LOAD", true}, {"SOUND_IS", false}, {"MUSIC_IS", true}},
       {false, false}},
      {"sound left on",
       {{"ONE_TIME_LOAD", true}, {"SOUND_IS", true}, {"MUSIC_IS", true}},
       {true, true}},
      {"sound off, no music key", {{"ONE_TIME_LOAD", true}, {"SOUND_IS", false}}, {false, false}},
      // No first launch recorded: the first launch's settings, then as now.
      {"only SOUND_IS, off", {{"SOUND_IS", false}}, {true, true}},
  };
  for (const OldFile& file : files) {
    SCOPED_TRACE(file.what);
    SettingsDir dir;
    start({1385, 768}, {}, /*soundOn=*/false, dir.path());
    for (const auto& [key, value] : file.keys) h().engine().settings().setBoolForKey(key, value);

    TitleScene* title = launch(dir.path());
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(seen("BTN_Sound1.png"), file.heard.effects || file.heard.music);
    EXPECT_EQ(heardOnTheTitle(title), file.heard);
    // And so on the launch after it.
    EXPECT_EQ(heardOnTheTitle(launch(dir.path())), file.heard);
  }
}

TEST_F(Corner, SaysWhatTheGameCollectsAndLeadsBackToTheTitle) {
  start({844, 390});
  ParentsCornerScene* corner = openCorner();
  bool note = false;
  for (const auto& q : h().drawn())
    note = note || q.label.find("collects nothing") != std::string::npos;
  EXPECT_TRUE(note);
  h().tap(corner->backButton());
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Title_Scene");

  corner = openCorner();
  h().backKey();
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Title_Scene");
  EXPECT_TRUE(h().hostCalls().empty());
}

TEST_F(Corner, AGrownUpsActionGetsARowWhoseButtonRunsIt) {
  start({1024, 768});
  ParentsCornerScene* corner = openCorner();
  int runs = 0;
  // The album's row is the first; there is room for one more.
  cb::Button* second = corner->addActionRow({"Album pictures", "Keep", [&runs] { ++runs; }});
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(corner->addActionRow({"One too many", "No", [] {}}), nullptr);  // no room
  h().step();
  EXPECT_TRUE(seen("The album"));
  EXPECT_TRUE(seen("Album pictures"));
  EXPECT_TRUE(seen("Keep"));
  // Below the switches, inside the window.
  const cb::Rect box = h().worldBox(second);
  EXPECT_LT(box.getMaxY(), h().worldBox(corner->musicSwitch()).getMinY());
  EXPECT_GE(box.getMinY(), 0.f);
  h().tap(second);
  EXPECT_EQ(runs, 1);
}

}  // namespace
