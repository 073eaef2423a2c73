// The album on the desktop's file storage: album.plist beside the settings, written atomically
// on every change. Its items survive a relaunch, the newest 200 stay, a damaged entry is skipped
// and named while the rest is kept, a file that is no album is kept aside, and a kill at any
// moment of a write leaves the album whole, as before or as after.

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/plist_reader.h"
#include "engine/core/value.h"
#include "game/album/album.h"
#include "platform/files/file_storage.h"
#include "tests/engine/assets_test_support.h"

using assets_test::LogCapture;
using assets_test::TempDir;

namespace {

// The album in `folder`, as a desktop run opens it.
struct AlbumFile {
  explicit AlbumFile(const std::string& folder) : file(folder, "album.plist"), album(file) {}
  cb::files::FileStorage file;
  Album album;
};

// A pair of shoes whose second decoration carries `n` in its name, so that a record tells which
// write made it.
AlbumRecord numbered(int n) {
  AlbumRecord r;
  r.made.line = ProductLine::Shoes;
  r.made.item = 2;
  r.made.colour = cb::Color3B{220, 119, 4};
  r.made.decorations = {{0, "Deco_WingD1"}, {3, "K" + std::to_string(n)}};
  r.animal = Animal::Bear;
  r.date = {2024, 6, 7};
  return r;
}

int numberOf(const AlbumRecord& r) {
  return std::stoi(r.made.decorations.at(1).name.substr(1));
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

std::string albumText(const std::vector<std::string>& entries) {
  std::string s = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>Items</key><array>";
  for (const std::string& e : entries) s += e;
  return s + "</array></dict></plist>";
}

const char* const kGoodGarment =
    "<dict><key>Line</key><integer>1</integer><key>Item</key><integer>3</integer>"
    "<key>Decorations</key><array><dict><key>Place</key><integer>0</integer><key>Name</key>"
    "<string>G1L1_Wear3_Deco2</string></dict></array><key>Animal</key><string>CATE</string>"
    "<key>Date</key><string>2024-02-29</string></dict>";

TEST(AlbumFile, ItemsSurviveARelaunchInTheirOrder) {
  TempDir dir;
  AlbumRecord garment;
  garment.made = {ProductLine::Clothes2, 6, std::nullopt, {{0, "G1L2_Wear6_Deco3"}}};
  garment.animal = Animal::Rabbit;
  garment.date = {2025, 12, 31};
  AlbumRecord nobodyWaiting = numbered(7);
  nobodyWaiting.animal.reset();  // a shop opened straight into its payment
  nobodyWaiting.made.decorations.clear();
  {
    AlbumFile a(dir.path());
    EXPECT_TRUE(a.album.items().empty());
    EXPECT_FALSE(exists(dir.file("album.plist")));  // nothing written before the first item
    for (const AlbumRecord& r : {garment, numbered(1), nobodyWaiting})
      ASSERT_TRUE(a.album.add(r));
  }
  LogCapture log;
  AlbumFile again(dir.path());
  EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
  ASSERT_EQ(again.album.items().size(), 3u);
  EXPECT_EQ(again.album.items()[0], garment);
  EXPECT_EQ(again.album.items()[1], numbered(1));
  EXPECT_EQ(again.album.items()[2], nobodyWaiting);
  // The other file of the folder is not touched.
  EXPECT_FALSE(exists(dir.file("settings.plist")));
}

TEST(AlbumFile, TheNewest200StayAndThe201stPushesTheOldestOut) {
  TempDir dir;
  {
    // 200 items, as a long time of play leaves them.
    cb::ValueVector items;
    for (int n = 1; n <= 200; ++n) items.push_back(albumEntry(numbered(n)));
    const std::string text =
        cb::plistXml(cb::buildPlistReader(), cb::Value(cb::ValueMap{{"Items", cb::Value(items)}}));
    assets_test::writeFile(dir.file("album.plist"), text);
  }
  {
    AlbumFile a(dir.path());
    ASSERT_EQ(a.album.items().size(), 200u);
    ASSERT_TRUE(a.album.add(numbered(201)));
    ASSERT_EQ(a.album.items().size(), 200u);
    EXPECT_EQ(numberOf(a.album.items().front()), 2);
    EXPECT_EQ(numberOf(a.album.items().back()), 201);
  }
  AlbumFile again(dir.path());
  ASSERT_EQ(again.album.items().size(), Album::kMaxItems);
  EXPECT_EQ(numberOf(again.album.items().front()), 2);
  EXPECT_EQ(numberOf(again.album.items().back()), 201);
}

// Every kind of damage an entry may have: each is skipped, all of them are named in one line,
// every whole item is kept, and the damaged ones stay in the file as they were.
TEST(AlbumFile, DamagedEntriesAreSkippedAndNamedInOneLineTheRestKept) {
  struct Case {
    const char* entry;
    const char* said;
  };
  const Case cases[] = {
      {"<string>a shoe</string>", "Items[1]: a text, not a dictionary"},
      {"<dict><key>Line</key><integer>9</integer></dict>", "Items[2]: Line: 9 is not within 1 to 3"},
      {"<dict><key>Line</key><integer>3</integer><key>Item</key><integer>5</integer></dict>",
       "Items[3]: Item: 5 is not within 1 to 4"},
      {"<dict><key>Line</key><integer>3</integer><key>Item</key><integer>1</integer></dict>",
       "Items[4]: no Colour"},
      {"<dict><key>Line</key><string>2</string></dict>", "Items[5]: Line: a text, not an integer"},
      {"<dict><key>Line</key><integer>1</integer><key>Item</key><integer>1</integer>"
       "<key>Decorations</key><array><dict><key>Place</key><integer>0</integer><key>Name</key>"
       "<string>../../x</string></dict></array><key>Date</key><string>2024-06-07</string></dict>",
       "Items[6]: Decorations[0]/Name: \"../../x\" is not a decoration's name"},
      {"<dict><key>Line</key><integer>1</integer><key>Item</key><integer>1</integer>"
       "<key>Decorations</key><array/><key>Animal</key><string>DOG</string></dict>",
       "Items[7]: Animal: \"DOG\" is not one of the animals"},
      {"<dict><key>Line</key><integer>1</integer><key>Item</key><integer>1</integer>"
       "<key>Decorations</key><array/><key>Date</key><string>2023-02-29</string></dict>",
       "Items[8]: Date: \"2023-02-29\" is not a day (YYYY-MM-DD)"},
  };
  std::vector<std::string> entries = {kGoodGarment};
  for (const Case& c : cases) entries.push_back(c.entry);
  entries.push_back(kGoodGarment);
  TempDir dir;
  assets_test::writeFile(dir.file("album.plist"), albumText(entries));

  LogCapture log;
  {
    AlbumFile a(dir.path());
    ASSERT_EQ(log.lines().size(), 1u);
    const std::string& line = log.lines()[0];
    EXPECT_NE(line.find(dir.file("album.plist") + ": 8 of its 10 items skipped"), std::string::npos)
        << line;
    // The first five by name, the rest counted.
    for (size_t i = 0; i < 5; ++i) EXPECT_NE(line.find(cases[i].said), std::string::npos) << line;
    EXPECT_NE(line.find("and 3 more"), std::string::npos) << line;
    ASSERT_EQ(a.album.items().size(), 2u);
    EXPECT_EQ(a.album.items()[0].date, (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(a.album.items()[0].animal, Animal::Cat);
    ASSERT_TRUE(a.album.add(numbered(1)));
    EXPECT_FALSE(exists(dir.file("album.plist.corrupt")));
  }
  // Still there after the save; the new item after them.
  log.clear();
  AlbumFile again(dir.path());
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_NE(log.lines()[0].find("8 of its 11 items skipped"), std::string::npos) << log.lines()[0];
  ASSERT_EQ(again.album.items().size(), 3u);
  EXPECT_EQ(again.album.items()[2], numbered(1));
  // Clearing the album takes them out too.
  ASSERT_TRUE(again.album.clear());
  log.clear();
  AlbumFile cleared(dir.path());
  EXPECT_TRUE(log.lines().empty());
  EXPECT_TRUE(cleared.album.items().empty());
}

TEST(AlbumFile, AFileThatIsNoAlbumIsKeptAsideAndTheAlbumStartsAfresh) {
  const std::string whole = albumText({kGoodGarment});
  struct Case {
    const char* what;
    std::string bytes;
    const char* said;
  };
  const Case cases[] = {
      {"cut short", whole.substr(0, whole.size() / 2), "unreadable"},
      {"not a plist", "PNG\x89 not an album", "not an XML plist"},
      {"an array at its root", "<plist version=\"1.0\"><array/></plist>", "expected a dictionary"},
      {"no items", "<plist version=\"1.0\"><dict/></plist>", "no Items"},
      {"items of the wrong kind",
       "<plist version=\"1.0\"><dict><key>Items</key><string>x</string></dict></plist>",
       "Items is a text, not an array"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    assets_test::writeFile(dir.file("album.plist"), c.bytes);
    LogCapture log;
    AlbumFile a(dir.path());
    EXPECT_TRUE(a.album.items().empty()) << c.what;
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_NE(log.lines()[0].find(c.said), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find("kept aside as album.plist.corrupt"), std::string::npos)
        << log.lines()[0];
    EXPECT_EQ(assets_test::readFile(dir.file("album.plist.corrupt")), c.bytes) << c.what;
    ASSERT_TRUE(a.album.add(numbered(1))) << c.what;
    EXPECT_EQ(AlbumFile(dir.path()).album.items().size(), 1u) << c.what;
  }
}

// ---------------------------------------------------------------- kill safety
// The settings' method: children add numbered items one after another until they are killed, at
// random moments spread over a few times a child's first write. After every kill the file reads
// as an album with nothing skipped, and its items are a run of consecutive numbers: the album as
// it was after some whole write, never half of one.

// The temp files of writes cut short, still in the folder (a read removes them only once they
// are a few seconds old).
size_t tempFiles(const std::string& dir) {
  size_t n = 0;
  for (const auto& e : assets_test::fs::directory_iterator(dir))
    if (e.path().filename().string().rfind("album.plist.tmp", 0) == 0) ++n;
  return n;
}

[[noreturn]] void addForever(const std::string& dir) {
  AlbumFile a(dir);
  int n = a.album.items().empty() ? 0 : numberOf(a.album.items().back());
  for (;;) a.album.add(numbered(++n));
}

TEST(AlbumKillSafety, AKillDuringAWriteLeavesTheAlbumWhole) {
  TempDir dir;
  ASSERT_TRUE(AlbumFile(dir.path()).album.add(numbered(1)));
  std::mt19937 rng(20240607);
  std::uniform_int_distribution<int> delayUs(0, 30000);
  const int kKills = 60;
  int grew = 0;
  int midWrite = 0;  // kills that left a temp file: they landed inside a write
  int last = 1;
  for (int n = 0; n < kKills; ++n) {
    const std::string before = assets_test::readFile(dir.file("album.plist"));
    const size_t tempsBefore = tempFiles(dir.path());
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) addForever(dir.path());
    // A kill before the child's first write tests nothing: wait (2 s at most) for one.
    for (int i = 0; i < 4000 && assets_test::readFile(dir.file("album.plist")) == before; ++i)
      usleep(500);
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    if (tempFiles(dir.path()) > tempsBefore) ++midWrite;

    LogCapture log;
    AlbumFile a(dir.path());
    ASSERT_TRUE(log.lines().empty()) << "kill " << n << ": " << log.lines()[0];
    ASSERT_FALSE(exists(dir.file("album.plist.corrupt"))) << "kill " << n;
    const std::vector<AlbumRecord>& items = a.album.items();
    ASSERT_FALSE(items.empty()) << "kill " << n;
    ASSERT_LE(items.size(), Album::kMaxItems);
    for (size_t i = 1; i < items.size(); ++i)
      ASSERT_EQ(numberOf(items[i]), numberOf(items[i - 1]) + 1) << "kill " << n << " at " << i;
    ASSERT_GE(numberOf(items.back()), last) << "kill " << n;
    if (numberOf(items.back()) > last) ++grew;
    last = numberOf(items.back());
  }
  EXPECT_GT(grew, kKills / 2);
  EXPECT_GT(midWrite, 0);
  std::printf("album kill safety: %d kills, %d landed inside a write, %d items written\n", kKills,
              midWrite, last);
}

}  // namespace
