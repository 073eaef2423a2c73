// The title screen: music, the sound switch, Play, the two links and the back key.

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/sprite.h"
#include "engine/ui/button.h"
#include "game/app/scene_registry.h"
#include "game/screens/title_scene.h"
#include "adult_gate_support.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;

class Title : public GameTest {
 protected:
  TitleScene* open(bool soundOn = true, bool musicOn = true, cb::Size window = {1385, 768}) {
    start(window, {}, soundOn);
    h().engine().settings().setBoolForKey("MUSIC_IS", musicOn);
    TitleScene* title = createScene<TitleScene>();
    h().runScene(title);
    h().step();
    return title;
  }

  // Walks the whole audio log and overwrites the result at each match, so the latest of the three
  // kinds wins. Sound effects are skipped, and a log without music events gives an empty text.
  std::string lastMusicEvent() const {
    std::string last;
    for (const auto& r : harness_->audioLog()) {
      if (r.what == "music" || r.what == "pause" || r.what == "resume") last = r.what;
    }
    return last;
  }
};

TEST_F(Title, BuildingTheTitleSetsTheShopToBeginAgain) {
  gameState().shopEntry = ShopEntry::Failed;
  open();
  EXPECT_EQ(gameState().shopEntry, ShopEntry::Begin);
}

TEST_F(Title, TheMusicPlaysOnlyWhenItIsSwitchedOn) {
  open(true, true);
  EXPECT_EQ(h().currentMusic(), "BG_Music1.mp3");
  EXPECT_TRUE(h().musicPlaying());
  open(true, false);
  EXPECT_EQ(h().currentMusic(), "");
  EXPECT_FALSE(h().musicPlaying());
}

TEST_F(Title, TheSwitchShowsOnWhileAnythingIsHeardAndTheMusicFollowsItsOwnKey) {
  struct Row {
    bool effects, music;
  };
  for (const Row row : {Row{false, false}, Row{false, true}, Row{true, false}, Row{true, true}}) {
    SCOPED_TRACE(std::string("effects ") + (row.effects ? "on" : "off") + ", music " +
                 (row.music ? "on" : "off"));
    open(row.effects, row.music);
    const bool any = row.effects || row.music;
    EXPECT_EQ(seen("BTN_Sound1.png"), any);
    EXPECT_EQ(seen("BTN_Sound2.png"), !any);
    EXPECT_EQ(h().musicPlaying(), row.music);
  }
}

TEST_F(Title, TheSoundSwitchFlipsThePictureTheStoredKeyAndTheMusic) {
  TitleScene* title = open(/*soundOn=*/true);
  ASSERT_TRUE(seen("BTN_Sound1.png"));

  h().tap(title->view().soundButton);
  EXPECT_EQ(h().playCount("Click_A2.mp3"), 1u);  // heard: sound was on
  EXPECT_FALSE(stored("SOUND_IS"));
  EXPECT_FALSE(stored("MUSIC_IS"));  // the child's one button switches both
  h().advance(0.3f);
  EXPECT_TRUE(seen("BTN_Sound2.png"));
  EXPECT_FALSE(h().musicPlaying());
  EXPECT_EQ(lastMusicEvent(), "pause");

  h().tap(title->view().soundButton);
  EXPECT_EQ(h().playCount("Click_A2.mp3"), 1u);  // not heard: sound was off
  EXPECT_TRUE(stored("SOUND_IS"));
  EXPECT_TRUE(stored("MUSIC_IS"));
  h().advance(0.3f);
  EXPECT_TRUE(seen("BTN_Sound1.png"));
  EXPECT_FALSE(seen("BTN_Sound2.png"));
  EXPECT_TRUE(h().musicPlaying());
  EXPECT_EQ(lastMusicEvent(), "resume");
}

TEST_F(Title, WithOnlyTheMusicOnTheSwitchSilencesItAll) {
  TitleScene* title = open(/*soundOn=*/false, /*musicOn=*/true);
  h().tap(title->view().soundButton);
  h().advance(0.3f);
  EXPECT_FALSE(stored("SOUND_IS"));
  EXPECT_FALSE(stored("MUSIC_IS"));
  EXPECT_TRUE(seen("BTN_Sound2.png"));
  EXPECT_FALSE(h().musicPlaying());
}

TEST_F(Title, PlayOpensTheShopOnceHoweverOftenItIsPressed) {
  TitleScene* title = open();
  // Two fingers on Play in the same frames: the first click switches its touch off.
  const cb::Vec2 p = h().worldBox(title->view().playButton).center();
  h().touchDown(p, 0);
  h().touchDown(p, 1);
  h().step();
  h().touchUp(p, 0);
  h().touchUp(p, 1);
  h().step();
  h().tap(p);
  EXPECT_FALSE(title->view().playButton->isTouchEnabled());
  finishFade();
  h().tap(p);
  h().advance(1.f);
  EXPECT_EQ(h().scenesShown(), (std::vector<std::string>{"Title_Scene", "Main_Level"}));
  EXPECT_EQ(h().playCount("Effect_B2.mp3"), 1u);
}

TEST_F(Title, TheBottomRowFollowsTheVerticalFactor) {
  // A window whose vertical factor is not 1: ky = 1080 / 768, kx = 1920 / 1024.
  open(true, true, {1920, 1080});
  h().advance(0.1f);
  auto centre = [&](const char* label) {
    const auto q = h().drawnNamed(label);
    EXPECT_EQ(q.size(), 1u) << label;
    return q.empty() ? cb::Vec2() : q.front().rect.center();
  };
  const float ky = 1080.f / 768;
  shop_test::expectNear(centre("BTN_Rate.png"), {100 * ky, 70 * ky}, 0.05f);
  shop_test::expectNear(centre("BTN_Sound1.png"), {210 * ky, 70 * ky}, 0.05f);
  shop_test::expectNear(centre("BTN_More.png"), {320 * ky, 70 * ky}, 0.05f);
  // Play follows the canvas: (550 kx, 200 ky).
  shop_test::expectNear(centre("BTN_Play.png"), {550 * 1920.f / 1024, 200 * ky}, 0.05f);
}

TEST_F(Title, TheLinksGoToTheHostOnlyPastTheGateAndTheBackKeyGoesStraight) {
  TitleScene* title = open();
  struct Link {
    const cb::Button* button;
    const char* method;
  };
  std::vector<std::string> calls;
  for (const Link link : {Link{title->view().rateButton, "openRateGame"},
                          Link{title->view().moreButton, "OpenMoreGame"}}) {
    SCOPED_TRACE(link.method);
    h().tap(link.button);
    h().advance(0.4f);
    AdultGate* gate = AdultGate::showingIn(title);
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(h().hostCalls(), calls);  // not yet
    gate_test::pass(h(), *gate);
    calls.push_back(link.method);
    EXPECT_EQ(h().hostCalls(), calls);
    h().advance(0.5f);
    EXPECT_EQ(AdultGate::showingIn(title), nullptr);
  }
  h().backKey();
  calls.push_back("BackButtonClicked");
  EXPECT_EQ(h().hostCalls(), calls);
  EXPECT_EQ(h().runningSceneName(), "Title_Scene");
}

TEST_F(Title, TheCornerButtonOpensTheParentsCornerOnlyPastTheGate) {
  TitleScene* title = open();
  h().tap(title->view().cornerButton);
  h().advance(0.4f);
  AdultGate* gate = AdultGate::showingIn(title);
  ASSERT_NE(gate, nullptr);
  h().advance(1.5f);
  EXPECT_EQ(h().scenesShown(), std::vector<std::string>{"Title_Scene"});
  gate_test::pass(h(), *gate);
  finishFade();
  EXPECT_EQ(h().runningSceneName(), "Parents_Corner");
  EXPECT_TRUE(h().hostCalls().empty());
}

TEST_F(Title, TheMonkeyStandsWavesAndDancesWithOnlyOneRigAtATime) {
  open();
  struct Moment {
    float at;
    bool handsUp;     // "HEY" and "HAPPY" raise the hands
    bool happyMouth;  // "HAPPY" only
  };
  // One sample from each stage, 3 seconds apart; the last expects the first pose again. Each flag
  // is compared both ways, so raised hands or a happy mouth at the wrong time fail too.
  const Moment moments[] = {
      {0.5f, false, false}, {3.5f, true, false}, {6.5f, true, true}, {9.5f, false, false}};
  for (const Moment& m : moments) {
    SCOPED_TRACE(m.at);
    advanceTo(m.at);
    EXPECT_EQ(onScreen("MNK1_Body.png").size(), 1u);
    EXPECT_EQ(!onScreen("MNK1_Hand2.png").empty(), m.handsUp);
    EXPECT_EQ(!onScreen("CHAR_Mouth2.png").empty(), m.happyMouth);
  }
}

TEST_F(Title, TheTitlePartsDropInAndLand) {
  TitleScene* title = open();
  ASSERT_EQ(title->view().titleParts.size(), 2u);
  shop_test::expectNear(title->view().titleParts[0]->getPosition(), {330, 250 + 768});
  advanceTo(1.25);
  shop_test::expectNear(title->view().titleParts[0]->getPosition(), {330, 250});
  EXPECT_GT(title->view().titleParts[1]->getPositionY(), 83.5f);
  advanceTo(2.25);
  shop_test::expectNear(title->view().titleParts[1]->getPosition(), {280, 83});
}

}  // namespace
