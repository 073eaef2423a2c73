// The album's grown-up actions stand behind the grown-ups' gate: a card shown large offers only
// the gate's key; past the gate, Save keeps the card as a picture (a PNG in the pictures folder,
// named by its day and item, said in one line) and Delete, asked twice, takes it out of the album
// for good; the parents' corner clears the whole album, asked twice too. A child's taps reach none
// of them.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/ui/button.h"
#include "game/album/album.h"
#include "game/album/album_scene.h"
#include "game/album/card_picture.h"
#include "game/screens/parents_corner.h"
#include "game/toolkit/asked_twice.h"
#include "tests/game/adult_gate_support.h"
#include "shop_test_support.h"

namespace {

namespace fs = std::filesystem;
using shop_test::GameTest;

AlbumRecord bootsOf(Animal animal, int day) {
  AlbumRecord r;
  r.made = {ProductLine::Shoes, 2, cb::Color3B{220, 119, 4}, {{0, "Deco_PomD1"}}};
  r.animal = animal;
  r.date = {2024, 6, day};
  return r;
}

class AlbumGrownUps : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    previous_ = cb::setLogSink([this](const std::string& l) { lines_.push_back(l); }, false);
  }
  void TearDown() override {
    cb::setLogSink(previous_, true);
    GameTest::TearDown();
  }
  // An album of three pairs of boots (the newest the bear's), its first card shown large.
  AlbumScene* openLarge() {
    start({1024, 768});
    Album album = Album::ofThisGame();
    album.add(bootsOf(Animal::Cat, 1));
    album.add(bootsOf(Animal::Rabbit, 2));
    album.add(bootsOf(Animal::Bear, 3));
    AlbumScene* s = createScene<AlbumScene>();
    h().runScene(s);
    h().step();
    h().tap(s->view().cards[0]);
    h().advance(0.5f);
    return s;
  }
  AdultGate* openGate(AlbumScene* s) {
    h().tap(s->view().grownUps);
    h().advance(0.6f);
    return AdultGate::showingIn(s);
  }
  std::string pictures() { return h().options().dataDir + "/album"; }
  bool said(const std::string& part) const {
    for (const std::string& l : lines_)
      if (l.find(part) != std::string::npos) return true;
    return false;
  }

  std::vector<std::string> lines_;
  cb::LogSink previous_;
};

TEST_F(AlbumGrownUps, TheGateStandsBeforeSaveAndDelete) {
  AlbumScene* s = openLarge();
  ASSERT_NE(s->view().grownUps, nullptr);
  EXPECT_EQ(s->view().save, nullptr);
  EXPECT_EQ(s->view().erase, nullptr);
  // Closed without passing: nothing for grown-ups, and the card is still shown large.
  AdultGate* gate = openGate(s);
  ASSERT_NE(gate, nullptr);
  h().tap(gate->closeButton());
  h().advance(1.f);
  EXPECT_EQ(AdultGate::showingIn(s), nullptr);
  EXPECT_EQ(s->view().save, nullptr);
  ASSERT_NE(s->view().large, nullptr);
  // A wrong try only shakes it.
  gate = openGate(s);
  ASSERT_NE(gate, nullptr);
  h().tap(gate_test::centreOf(gate->tileOf(gate_test::wrongNumber(*gate))));
  h().advance(0.5f);
  EXPECT_EQ(s->view().save, nullptr);
  // Passed: the two buttons, and the key goes.
  gate_test::pass(h(), *AdultGate::showingIn(s));
  h().advance(1.f);
  ASSERT_NE(s->view().save, nullptr);
  ASSERT_NE(s->view().erase, nullptr);
  EXPECT_EQ(s->view().grownUps, nullptr);
  EXPECT_FALSE(fs::exists(pictures()));  // nothing saved yet
}

TEST_F(AlbumGrownUps, SaveKeepsTheCardAsAPictureNamedByItsDayAndItem) {
  AlbumScene* s = openLarge();
  gate_test::pass(h(), *openGate(s));
  h().advance(1.f);
  ASSERT_NE(s->view().save, nullptr);
  h().tap(s->view().save);
  h().advance(0.2f);
  const std::string file = pictures() + "/album-2024-06-03-boots.png";
  ASSERT_TRUE(fs::exists(file)) << (lines_.empty() ? "" : lines_.back());
  EXPECT_TRUE(said("album: a card saved as " + file));
  // Saved again: a picture of its own beside the first, never over it.
  h().tap(s->view().save);
  h().advance(0.2f);
  EXPECT_TRUE(fs::exists(pictures() + "/album-2024-06-03-boots-2.png"));
  // A PNG of the picture's size.
  std::ifstream in(file, std::ios::binary);
  std::vector<unsigned char> head(24);
  in.read(reinterpret_cast<char*>(head.data()), 24);
  EXPECT_EQ(std::string(head.begin() + 1, head.begin() + 4), "PNG");
  const auto be32 = [&head](int at) {
    return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3];
  };
  EXPECT_EQ(be32(16), CARD_PICTURE_WIDTH);
  EXPECT_EQ(be32(20), CARD_PICTURE_HEIGHT);
  // The album is as it was.
  EXPECT_EQ(Album::ofThisGame().items().size(), 3u);
}

// The grown-up hears nothing of a save but sees it on the button: "Saved!" or "Not saved" (here
// a file stands where the pictures' folder would be), then "Save" again. A card put back while
// its picture is being made is saved all the same, and nothing of the gone buttons is touched.
TEST_F(AlbumGrownUps, SaveSaysOnItsButtonWhetherTheCardWasSaved) {
  AlbumScene* s = openLarge();
  gate_test::pass(h(), *openGate(s));
  h().advance(1.f);
  h().tap(s->view().save);
  h().advance(0.2f);
  EXPECT_TRUE(h().isDrawn("Saved!"));
  h().advance(2.5f);
  EXPECT_TRUE(h().isDrawn("Save"));
  EXPECT_FALSE(h().isDrawn("Saved!"));

  fs::remove_all(pictures());
  std::ofstream(pictures()) << "not a folder";
  h().tap(s->view().save);
  h().advance(0.2f);
  EXPECT_TRUE(h().isDrawn("Not saved"));
  EXPECT_TRUE(said("album: album-2024-06-03-boots.png not saved (cannot make the folder"));
  fs::remove(pictures());

  h().tap(s->view().save);
  h().backKey();  // the card put back at once
  h().advance(0.3f);
  EXPECT_EQ(s->view().large, nullptr);
  EXPECT_EQ(s->view().save, nullptr);
  EXPECT_TRUE(fs::exists(pictures() + "/album-2024-06-03-boots.png"));
}

// Delete and Clear cannot be undone: each asks on its button first ("Sure?"), says its word
// again when no second press comes, and only a second press while it asks takes the cards away.
TEST_F(AlbumGrownUps, DeleteAsksFirstThenTakesTheCardOutOfTheAlbumForGood) {
  AlbumScene* s = openLarge();
  gate_test::pass(h(), *openGate(s));
  h().advance(1.f);
  h().tap(s->view().erase);
  EXPECT_TRUE(h().isDrawn("Sure?"));
  EXPECT_FALSE(h().isDrawn("Delete"));
  h().advance(ASKED_TWICE_SECONDS + 0.2f);
  EXPECT_TRUE(h().isDrawn("Delete"));
  EXPECT_EQ(Album::ofThisGame().items().size(), 3u);
  ASSERT_NE(s->view().large, nullptr);  // still shown, the buttons still there

  h().tap(s->view().erase);
  h().advance(0.5f);
  h().tap(s->view().erase);
  h().advance(0.3f);
  EXPECT_EQ(s->view().large, nullptr);
  EXPECT_EQ(s->view().cards.size(), 2u);
  const std::vector<AlbumRecord> left = Album::ofThisGame().items();
  EXPECT_EQ(left, (std::vector<AlbumRecord>{bootsOf(Animal::Cat, 1), bootsOf(Animal::Rabbit, 2)}));
  EXPECT_TRUE(said("album: a card deleted by a grown-up (2 left)"));
}

TEST_F(AlbumGrownUps, TheParentsCornerAsksFirstThenClearsTheWholeAlbum) {
  start({1024, 768});
  Album album = Album::ofThisGame();
  album.add(bootsOf(Animal::Cat, 1));
  album.add(bootsOf(Animal::Bear, 2));
  ParentsCornerScene* corner = createScene<ParentsCornerScene>();
  h().runScene(corner);
  h().advance(0.3f);
  EXPECT_TRUE(h().isDrawn("The album"));
  std::vector<cb::headless::DrawnQuad> words = h().drawnNamed("Clear");
  ASSERT_EQ(words.size(), 1u);
  const cb::Vec2 button = words[0].rect.center();
  h().tap(button);
  EXPECT_TRUE(h().isDrawn("Sure?"));
  h().advance(ASKED_TWICE_SECONDS + 0.2f);
  EXPECT_TRUE(h().isDrawn("Clear"));
  EXPECT_EQ(Album::ofThisGame().items().size(), 2u);

  h().tap(button);
  h().tap(button);
  EXPECT_TRUE(Album::ofThisGame().items().empty());
  EXPECT_TRUE(said("album: cleared by a grown-up (2 items)"));
  h().step();
  EXPECT_TRUE(h().isDrawn("Clear"));
}

}  // namespace
