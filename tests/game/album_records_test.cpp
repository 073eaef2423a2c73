// The album's records as the game writes them: the item made goes into the album when its
// customer pays, with the animal who bought it and the day; nothing else goes in; and an album
// that cannot be read is never written over.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/services/storage.h"
#include "game/album/album.h"
#include "game/app/autoplay.h"
#include "game/app/game_app.h"
#include "game/app/launch.h"
#include "shop_test_support.h"

namespace {

using shop_test::GameTest;

class AlbumRecords : public GameTest {
 protected:
  void TearDown() override {
    clearStartScene();
    GameTest::TearDown();
  }
  // The game launched and played by the autoplay for `customers` customers; the lines it logged
  // for each customer.
  std::vector<std::string> play(int customers) {
    std::vector<std::string> lines;
    const cb::LogSink previous = cb::setLogSink(
        [&lines](const std::string& line) {
          if (line.rfind("customer: ", 0) == 0) lines.push_back(line);
        },
        false);
    GameApp app;
    app.applicationDidFinishLaunching();
    AutoplayOptions o;
    o.customers = customers;
    Autoplay autoplay(o);
    cb::Director& d = h().engine().director();
    while (!d.shouldQuit() && h().time() < 900) {
      autoplay.update();
      h().step();
    }
    cb::setLogSink(previous, true);
    return lines;
  }
};

TEST_F(AlbumRecords, EveryItemPaidForIsKeptWithItsAnimalAndTheDay) {
  start({1385, 768});
  const CalendarDate today = CalendarDate::today();
  const std::vector<std::string> customers = play(5);
  ASSERT_EQ(customers.size(), 5u);

  const Album album = Album::ofThisGame();
  std::vector<std::string> kept;
  for (const AlbumRecord& r : album.items()) {
    kept.push_back(cb::format("customer: %s line=%d item=%d result=happy",
                              r.animal ? animalName(*r.animal) : "NONE",
                              lineNumber(r.made.line), r.made.item));
    EXPECT_TRUE(r.date == today || r.date == CalendarDate::today()) << r.date.text();
    EXPECT_FALSE(r.made.decorations.empty());
    // The shoes keep their paint; clothes have none.
    EXPECT_EQ(r.made.colour.has_value(), r.made.line == ProductLine::Shoes);
  }
  // The order let time out made nothing.
  std::vector<std::string> happy;
  for (const std::string& c : customers)
    if (c.find("result=happy") != std::string::npos) happy.push_back(c);
  EXPECT_EQ(kept, happy);
}

TEST_F(AlbumRecords, AShopOpenedStraightIntoItsPaymentKeepsNothing) {
  start({1385, 768});
  LaunchValues v;
  v.mode = "WIN";
  v.animal = "BEAR";
  v.line = 3;
  v.item = 2;
  ASSERT_TRUE(setStartScene("Main_Level", v));
  play(1);
  EXPECT_TRUE(Album::ofThisGame().items().empty());
}

// A record that cannot be read may hold a child's album: it is never written over in this run,
// and the run says so once.
TEST(AlbumStore, AnAlbumThatCannotBeReadIsNeverWrittenOver) {
  cb::MemoryStorage storage("the album in memory");
  storage.setRecord("<plist version=\"1.0\"><dict><key>Items</key><array/></dict></plist>");
  storage.failReads(true);
  std::vector<std::string> lines;
  const cb::LogSink previous =
      cb::setLogSink([&lines](const std::string& line) { lines.push_back(line); }, false);
  Album album(storage);
  AlbumRecord r;
  r.made = {ProductLine::Clothes1, 2, std::nullopt, {{0, "G1L1_Wear2_Deco1"}}};
  EXPECT_FALSE(album.add(r));
  EXPECT_FALSE(album.add(r));
  cb::setLogSink(previous, true);
  EXPECT_EQ(storage.writeCount(), 0u);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0],
            "the album in memory: cannot be read (Permission denied); playing with an empty album, "
            "and the file is left as it is");
  // What was made stays in the album for this run.
  EXPECT_EQ(album.items().size(), 2u);
}

}  // namespace
