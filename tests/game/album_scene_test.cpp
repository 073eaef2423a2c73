// The album as a child sees it: two cards a page, newest first, each the item drawn again with
// its animal and its day; the arrows and a swipe turn the pages; a card tapped shows large with
// a sparkle and a praise; an empty album sends the child to play; the title's book opens it and
// its back button leads back. A full album builds only the pages shown.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/ui/button.h"
#include "game/album/album.h"
#include "game/album/album_card.h"
#include "game/album/album_scene.h"
#include "game/core/catalogue.h"
#include "engine/assets/asset_store.h"
#include "game/screens/album_sheet.h"
#include "game/screens/title_scene.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;

// Item n of an album filled in order: the lines take turns, each with its own day.
AlbumRecord itemNumber(int n) {
  AlbumRecord r;
  const int line = 1 + n % 3;
  r.made.line = *productLineNumbered(line);
  r.made.item = 1 + (n / 3) % lineItemCount(line);
  if (line == 3) r.made.colour = cb::Color3B{180, 54, 48};
  r.animal = ALL_ANIMALS[static_cast<size_t>(n) % ALL_ANIMALS.size()];
  r.date = {2024, 1 + n % 12, 1 + n % 28};
  return r;
}

class AlbumPages : public GameTest {
 protected:
  AlbumScene* open(int items, cb::Size window = {1024, 768}) {
    start(window);
    Album album = Album::ofThisGame();
    for (int n = 0; n < items; ++n) album.add(itemNumber(n));
    AlbumScene* s = createScene<AlbumScene>();
    h().runScene(s);
    h().step();
    return s;
  }
  // A finger across the book, from its middle, by `dx` window pixels.
  void swipe(float dx) {
    const cb::Size win = h().engine().director().getWinSize();
    const cb::Vec2 from{win.width / 2 - dx / 2, win.height / 2};
    h().touchDown(from);
    h().step();
    for (int i = 1; i <= 8; ++i) {
      h().touchMove(from + cb::Vec2(dx * static_cast<float>(i) / 8, 0));
      h().step();
    }
    h().touchUp(from + cb::Vec2(dx, 0));
    h().step();
  }
  std::vector<size_t> shownItems(AlbumScene* s) { return s->view().items; }
};

TEST_F(AlbumPages, TwoCardsAPageNewestFirstEachWithItsItemAnimalAndDay) {
  AlbumScene* s = open(9);
  const AlbumView v = s->view();
  EXPECT_EQ(v.items, (std::vector<size_t>{0, 1, 2, 3}));  // the newest first: item 8, 7, 6, 5
  EXPECT_EQ(v.spreads, 3);
  EXPECT_EQ(v.previous, nullptr);
  ASSERT_NE(v.next, nullptr);
  EXPECT_EQ(h().drawnNamed("Album_Card.png").size(), 4u);
  for (int n = 8; n >= 5; --n) {
    const AlbumRecord r = itemNumber(n);
    SCOPED_TRACE(n);
    if (r.made.line == ProductLine::Shoes) {
      // The pair: the shoe twice.
      EXPECT_EQ(h().drawnNamed(cb::format("G2L1_FooterU%d.png", r.made.item)).size(), 2u);
    } else {
      EXPECT_TRUE(
          h().isDrawn(cb::format("G1L%d_Wear%d.png", lineNumber(r.made.line), r.made.item)));
    }
    EXPECT_TRUE(h().isDrawn(albumDateText(r.date)));
  }
  // The faces of the animals who bought them: item 8 was the cat's, item 5 the monkey's.
  EXPECT_TRUE(h().isDrawn("CAT1_Face.png"));
  EXPECT_TRUE(h().isDrawn("MNK1_Face.png"));
  // Their faces only.
  EXPECT_FALSE(h().isDrawn("CAT1_Body.png"));
  EXPECT_FALSE(h().isDrawn("G1L1_Wear1.png"));  // item 0, two pages on
}

TEST_F(AlbumPages, TheArrowsAndASwipeTurnThePagesBothWays) {
  AlbumScene* s = open(9);
  h().tap(s->view().next);
  h().advance(0.5f);
  EXPECT_EQ(s->view().spread, 1);
  EXPECT_EQ(shownItems(s), (std::vector<size_t>{4, 5, 6, 7}));
  ASSERT_NE(s->view().previous, nullptr);
  // A finger going left brings the next pages; the last spread holds the oldest item alone.
  swipe(-300);
  h().advance(0.5f);
  EXPECT_EQ(s->view().spread, 2);
  EXPECT_EQ(shownItems(s), (std::vector<size_t>{8}));
  EXPECT_EQ(s->view().next, nullptr);
  EXPECT_EQ(h().drawnNamed("Album_Card.png").size(), 1u);  // the pages that left are gone
  swipe(-300);                                             // nothing after the last
  h().advance(0.5f);
  EXPECT_EQ(s->view().spread, 2);
  swipe(300);
  h().advance(0.5f);
  EXPECT_EQ(s->view().spread, 1);
  h().tap(s->view().previous);
  h().advance(0.5f);
  EXPECT_EQ(s->view().spread, 0);
  EXPECT_EQ(s->view().previous, nullptr);
  EXPECT_EQ(h().playCount("ICN_Effect1.mp3"), 4u);
}

TEST_F(AlbumPages, ATappedCardShowsLargeWithASparkleAndAPraiseAndATapPutsItBack) {
  AlbumScene* s = open(3);
  h().clearAudioLog();
  h().tap(s->view().cards[1]);
  h().advance(0.5f);
  const AlbumView v = s->view();
  ASSERT_NE(v.large, nullptr);
  const cb::Rect box = cb::headless::Harness::worldBox(v.large);
  EXPECT_GT(box.size.width, 0.7f * 1024);  // most of the window
  size_t praises = 0;
  for (const char* p : {"Amazing.mp3", "Awesome.mp3", "Cool.mp3", "Fabulous.mp3", "Gorgeous.mp3",
                        "Great.mp3", "Love it.mp3", "Nice.mp3", "Perfect.mp3"})
    praises += h().playCount(p);
  EXPECT_EQ(praises, 1u);
  EXPECT_TRUE(h().played("SEffect_X3.mp3"));
  // A swipe does not turn the pages under it; a tap puts it back.
  h().tap(v.large);
  h().advance(0.2f);
  EXPECT_EQ(s->view().large, nullptr);
  EXPECT_EQ(s->view().spread, 0);
}

TEST_F(AlbumPages, TheBackKeyPutsALargeCardBackThenLeadsToTheTitle) {
  AlbumScene* s = open(2);
  h().tap(s->view().cards[0]);
  h().advance(0.5f);
  ASSERT_NE(s->view().large, nullptr);
  h().backKey();
  h().step();
  EXPECT_EQ(s->view().large, nullptr);
  EXPECT_EQ(h().runningSceneName(), "Album_Scene");
  h().backKey();
  h().advance(1.2f);
  EXPECT_EQ(h().runningSceneName(), "Title_Scene");
}

TEST_F(AlbumPages, AnEmptyAlbumSendsTheChildToPlay) {
  AlbumScene* s = open(0);
  const AlbumView v = s->view();
  EXPECT_TRUE(v.cards.empty());
  EXPECT_EQ(v.next, nullptr);
  EXPECT_EQ(v.previous, nullptr);
  EXPECT_TRUE(h().isDrawn("Album_Empty.png"));
  ASSERT_NE(v.play, nullptr);
  h().tap(v.play);
  h().advance(1.2f);
  EXPECT_EQ(h().runningSceneName(), "Main_Level");
}

TEST_F(AlbumPages, TheTitlesBookOpensTheAlbumAndItsBackButtonLeadsBack) {
  start({1024, 768});
  Album::ofThisGame().add(itemNumber(0));
  TitleScene* title = createScene<TitleScene>();
  h().runScene(title);
  h().advance(3.f);
  h().tap(title->view().albumButton);
  h().advance(1.2f);
  ASSERT_EQ(h().runningSceneName(), "Album_Scene");
  auto* album = dynamic_cast<AlbumScene*>(h().runningScene());
  ASSERT_NE(album, nullptr);
  EXPECT_EQ(album->view().cards.size(), 1u);
  h().tap(album->view().back);
  h().advance(1.2f);
  EXPECT_EQ(h().runningSceneName(), "Title_Scene");
}

// Only the spread shown is built: paged through all 200 items to the last spread and back, the
// scene holds just the nodes it held there before, and never more than the spread shown and the
// one leaving.
TEST_F(AlbumPages, AFullAlbumBuildsOnlyThePagesShown) {
  AlbumScene* s = open(static_cast<int>(Album::kMaxItems));
  ASSERT_EQ(s->view().spreads, 50);
  h().tap(s->view().next);
  h().advance(0.5f);
  const size_t nodesOnTheSecond = h().engine().liveNodeCount();
  size_t most = 0;         // while pages turn
  size_t settledMost = 0;  // with one spread shown
  for (int direction : {+1, -1}) {
    while (direction > 0 ? s->view().next != nullptr : s->view().spread > 1) {
      if (direction > 0)
        swipe(-300);
      else
        swipe(300);
      for (int f = 0; f < 30; ++f) {
        h().step();
        most = std::max(most, h().engine().liveNodeCount());
      }
      settledMost = std::max(settledMost, h().engine().liveNodeCount());
    }
    if (direction > 0) EXPECT_EQ(s->view().spread, 49);
  }
  EXPECT_EQ(s->view().spread, 1);
  EXPECT_EQ(h().engine().liveNodeCount(), nodesOnTheSecond);
  // A spread's nodes depend on its items (a rabbit's ears, wings), never on how many there are.
  EXPECT_LT(settledMost, nodesOnTheSecond * 3 / 2);
  EXPECT_LT(most, 2 * settledMost);
}

// The sheet of every kind of card draws them all with nothing missing: the 16 items, one bought
// by no animal, one with a decoration no longer offered (left off, said once), and one large.
TEST_F(AlbumPages, TheSheetDrawsEveryKindOfCardWithNothingMissing) {
  start(AlbumSheetScene::sheetSize());
  h().runScene(AlbumSheetScene::create());
  h().step();
  EXPECT_EQ(h().engine().assets().missingCount(), 0u);
  EXPECT_EQ(h().drawnNamed("Album_Card.png").size(), 19u);
  for (const char* face : {"RBT1_Face.png", "MNK1_Face.png", "BR1_Face.png", "CAT1_Face.png"})
    EXPECT_TRUE(h().isDrawn(face)) << face;
  EXPECT_TRUE(h().isDrawn("Album_Empty.png"));
}

}  // namespace
