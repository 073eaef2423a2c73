// The settings store on the desktop's file storage: bools by key in one plist file, written
// atomically on every set. A first launch starts empty, a re-open reads what was set, a corrupt
// file (or a FIFO, a folder) is kept aside, a write that fails leaves the old file intact, and a
// kill at any moment never leaves a broken file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/time.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/core/value.h"
#include "engine/services/key_value_store.h"
#include "platform/files/file_storage.h"
#include "tests/engine/assets_test_support.h"

using assets_test::LogCapture;
using assets_test::TempDir;
using cb::KeyValueStore;

namespace {

// The key-value store over the settings file in `folder`, as a desktop run makes it.
struct SettingsFile {
  explicit SettingsFile(const std::string& folder) : file(folder), store(file) {}
  cb::files::FileStorage file;
  KeyValueStore store;
};

bool exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

TEST(SettingsStore, FirstLaunchThenReopen) {
  TempDir dir;
  const std::string folder = dir.file("critter-boutique");
  {
    SettingsFile storeFile(folder);
    KeyValueStore& store = storeFile.store;
    EXPECT_FALSE(store.getBoolForKey("ONE_TIME_LOAD"));
    EXPECT_TRUE(store.getBoolForKey("ONE_TIME_LOAD", true));  // the default when never written
    EXPECT_FALSE(exists(store.where()));                      // nothing written yet
    store.setBoolForKey("ONE_TIME_LOAD", true);
    store.setBoolForKey("SOUND_IS", true);
    store.setBoolForKey("MUSIC_IS", true);
    EXPECT_TRUE(store.lastWriteOk());
    EXPECT_EQ(store.where(), folder + "/settings.plist");
    EXPECT_TRUE(exists(store.where()));
  }
  {
    SettingsFile storeFile(folder);
    KeyValueStore& store = storeFile.store;
    EXPECT_TRUE(store.getBoolForKey("ONE_TIME_LOAD"));
    EXPECT_TRUE(store.getBoolForKey("SOUND_IS"));
    store.setBoolForKey("SOUND_IS", false);  // the player switches sound off
  }
  SettingsFile storeFile(folder);
  KeyValueStore& store = storeFile.store;
  EXPECT_TRUE(store.getBoolForKey("ONE_TIME_LOAD"));
  EXPECT_FALSE(store.getBoolForKey("SOUND_IS"));
  EXPECT_FALSE(store.getBoolForKey("SOUND_IS", true));  // written false: not the default
  EXPECT_TRUE(store.getBoolForKey("MUSIC_IS"));
}

TEST(SettingsStore, TheFileIsAnXmlPlistOfBools) {
  TempDir dir;
  SettingsFile storeFile(dir.path());
  KeyValueStore& store = storeFile.store;
  store.setBoolForKey("SOUND_IS", true);
  store.setBoolForKey("MUSIC_IS", false);
  const std::string bytes = assets_test::readFile(store.where());
  EXPECT_NE(bytes.find("<plist"), std::string::npos);
  cb::Value v;
  std::string error;
  ASSERT_TRUE(cb::parsePlistBytes(bytes.data(), bytes.size(), "settings.plist", v, error)) << error;
  EXPECT_EQ(v.at("SOUND_IS"), cb::Value(true));
  EXPECT_EQ(v.at("MUSIC_IS"), cb::Value(false));
  EXPECT_EQ(v.asValueMap().size(), 2u);
}

TEST(SettingsStore, ACorruptFileIsKeptAsideAndReadAsEmpty) {
  const std::string good =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>SOUND_IS</key><true/>"
      "</dict></plist>";
  struct Case {
    const char* what;
    std::string bytes;
  };
  const Case cases[] = {
      {"garbage", "\x01\x02 not a plist"},
      {"cut short", good.substr(0, 30)},
      {"binary", std::string("bplist00\xd1\x01\x02", 11)},
      {"not a dictionary", "<plist version=\"1.0\"><array><true/></array></plist>"},
      {"empty", ""},
  };
  for (const Case& c : cases) {
    TempDir dir;
    assets_test::writeFile(dir.file("settings.plist"), c.bytes);
    LogCapture log;
    SettingsFile storeFile(dir.path());
    KeyValueStore& store = storeFile.store;
    EXPECT_FALSE(store.getBoolForKey("SOUND_IS")) << c.what;
    ASSERT_EQ(log.lines().size(), 1u) << c.what;
    EXPECT_NE(log.lines()[0].find("settings.plist"), std::string::npos) << log.lines()[0];
    EXPECT_NE(log.lines()[0].find(".corrupt"), std::string::npos) << log.lines()[0];
    // The unreadable bytes are kept, untouched, for a human to look at.
    EXPECT_EQ(assets_test::readFile(dir.file("settings.plist.corrupt")), c.bytes) << c.what;
    EXPECT_FALSE(exists(dir.file("settings.plist"))) << c.what;

    store.setBoolForKey("SOUND_IS", true);
    EXPECT_TRUE(store.lastWriteOk());
    SettingsFile againFile(dir.path());
    KeyValueStore& again = againFile.store;
    EXPECT_TRUE(again.getBoolForKey("SOUND_IS")) << c.what;
    EXPECT_EQ(assets_test::readFile(dir.file("settings.plist.corrupt")), c.bytes) << c.what;
  }
}

TEST(SettingsStore, OtherKindsInTheFileAreIgnored) {
  TempDir dir;
  assets_test::writeFile(dir.file("settings.plist"),
                         "<plist version=\"1.0\"><dict><key>A</key><true/><key>B</key>"
                         "<string>yes</string><key>C</key><integer>1</integer></dict></plist>");
  LogCapture log;
  SettingsFile storeFile(dir.path());
  KeyValueStore& store = storeFile.store;
  EXPECT_TRUE(store.getBoolForKey("A"));
  EXPECT_FALSE(store.getBoolForKey("B"));
  EXPECT_TRUE(store.getBoolForKey("C"));
  EXPECT_FALSE(exists(dir.file("settings.plist.corrupt")));
  // One line for each value of the wrong kind, none for the bool.
  EXPECT_EQ(log.countContaining("B holds a text, not a bool; left out"), 1u);
  EXPECT_EQ(log.countContaining("C holds an integer, not a bool; read as true"), 1u);
  EXPECT_EQ(log.countContaining("A holds"), 0u);

  // A file full of them says the first few by key, and how many more.
  std::string many = "<plist version=\"1.0\"><dict>";
  for (int i = 0; i < 1000; ++i) many += "<key>K" + std::to_string(i) + "</key><string/>";
  assets_test::writeFile(dir.file("settings.plist"), many + "</dict></plist>");
  LogCapture manyLog;
  SettingsFile manyFile(dir.path());
  ASSERT_EQ(manyLog.lines().size(), 4u);
  EXPECT_EQ(manyLog.lines()[3], dir.file("settings.plist") +
                                    ": 997 more values are not bools (integers read as bools, "
                                    "the others left out)");
}

// The temp files of the folder a write makes beside the settings file.
std::vector<std::string> tempFiles(const std::string& dir) {
  std::vector<std::string> out;
  for (const auto& e : assets_test::fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    if (name.rfind("settings.plist.tmp", 0) == 0) out.push_back(name);
  }
  std::sort(out.begin(), out.end());
  return out;
}

void makeOld(const std::string& path) {
  struct timeval old[2] = {{1000, 0}, {1000, 0}};
  ASSERT_EQ(::utimes(path.c_str(), old), 0) << path;
}

TEST(SettingsStore, ALeftoverTempFileIsNotTheState) {
  TempDir dir;
  {
    SettingsFile storeFile(dir.path());
    KeyValueStore& store = storeFile.store;
    store.setBoolForKey("SOUND_IS", true);
  }
  EXPECT_TRUE(tempFiles(dir.path()).empty());  // a write leaves none behind
  // What writes killed before their rename leave behind (an older run's name too)...
  const char* cutShort = "<plist version=\"1.0\"><dict><key>SO";
  for (const char* name : {"settings.plist.tmp", "settings.plist.tmp-99-abc-0"}) {
    assets_test::writeFile(dir.file(name), cutShort);
    makeOld(dir.file(name));
  }
  // ...and what another run is writing this very moment: locked by its writer, or so new that
  // its writer has not locked it yet. Those stay.
  assets_test::writeFile(dir.file("settings.plist.tmp-7-busy-0"), cutShort);
  makeOld(dir.file("settings.plist.tmp-7-busy-0"));
  const int busy = ::open(dir.file("settings.plist.tmp-7-busy-0").c_str(), O_RDONLY);
  ASSERT_GE(busy, 0);
  ASSERT_EQ(::flock(busy, LOCK_EX), 0);
  assets_test::writeFile(dir.file("settings.plist.tmp-8-new-0"), cutShort);

  SettingsFile storeFile(dir.path());
  KeyValueStore& store = storeFile.store;
  EXPECT_TRUE(store.getBoolForKey("SOUND_IS"));
  EXPECT_EQ(tempFiles(dir.path()), (std::vector<std::string>{"settings.plist.tmp-7-busy-0",
                                                             "settings.plist.tmp-8-new-0"}));
  EXPECT_FALSE(exists(dir.file("settings.plist.corrupt")));
  ::close(busy);
}

// Two runs of the game on one data folder (two windows, a window and a headless check) each save
// on every change and read the file at every start. Neither may break the other's saves: each
// write has a temp file of its own, and whichever rename comes last wins whole.
TEST(SettingsStore, TwoRunsOnOneFolderDoNotBreakEachOthersSaves) {
  TempDir dir;
  constexpr int kRounds = 150;
  auto run = [&](int who) {
    int failures = 0;
    LogCapture log;
    for (int i = 0; i < kRounds; ++i) {
      SettingsFile storeFile(dir.path());  // a start reads the file (and tidies up)
      KeyValueStore& store = storeFile.store;
      store.setBoolForKey("K" + std::to_string(who), i % 2 == 0);
      store.setBoolForKey("SOUND_IS", true);
      if (!store.lastWriteOk()) ++failures;
    }
    return failures == 0 && log.countContaining("cannot save") == 0 &&
           log.countContaining("kept aside") == 0;
  };
  pid_t children[2];
  for (int who = 0; who < 2; ++who) {
    children[who] = fork();
    ASSERT_GE(children[who], 0);
    if (children[who] == 0) _exit(run(who) ? 0 : 1);
  }
  for (pid_t pid : children) {
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0)
        << "a run could not save, or found the file broken";
  }
  LogCapture log;
  SettingsFile storeFile(dir.path());
  EXPECT_TRUE(storeFile.store.getBoolForKey("SOUND_IS"));
  EXPECT_TRUE(log.lines().empty());
  EXPECT_FALSE(exists(dir.file("settings.plist.corrupt")));
}

// Something kept aside is never replaced by the next thing kept aside: each stays for a human.
TEST(SettingsStore, ACorruptFileNeverReplacesOneKeptAsideBefore) {
  TempDir dir;
  const std::string bad[] = {"first garbage", "second garbage", "third garbage"};
  for (const std::string& bytes : bad) {
    assets_test::writeFile(dir.file("settings.plist"), bytes);
    SettingsFile storeFile(dir.path());
    EXPECT_FALSE(storeFile.store.getBoolForKey("SOUND_IS"));
  }
  EXPECT_EQ(assets_test::readFile(dir.file("settings.plist.corrupt")), bad[0]);
  EXPECT_EQ(assets_test::readFile(dir.file("settings.plist.corrupt-2")), bad[1]);
  EXPECT_EQ(assets_test::readFile(dir.file("settings.plist.corrupt-3")), bad[2]);
}

// With a hundred copies kept aside already, an unreadable file has nowhere to go: it stays in its
// place and no save writes over it, until a later save finds room to keep it aside.
TEST(SettingsStore, AFileThatCannotBeKeptAsideIsNeverWrittenOver) {
  TempDir dir;
  for (int n = 1; n <= cb::files::FileStorage::kMaxKeptAside; ++n) {
    assets_test::writeFile(
        dir.file("settings.plist.corrupt" + (n == 1 ? std::string() : "-" + std::to_string(n))),
        "kept before");
  }
  const std::string garbage = "the player's settings, unreadable";
  assets_test::writeFile(dir.file("settings.plist"), garbage);
  LogCapture log;
  SettingsFile storeFile(dir.path());
  KeyValueStore& store = storeFile.store;
  EXPECT_FALSE(store.getBoolForKey("ONE_TIME_LOAD"));
  store.setBoolForKey("ONE_TIME_LOAD", true);
  store.setBoolForKey("SOUND_IS", true);
  EXPECT_FALSE(store.lastWriteOk());
  EXPECT_TRUE(store.getBoolForKey("SOUND_IS"));  // kept for this run
  EXPECT_EQ(assets_test::readFile(dir.file("settings.plist")), garbage);
  ASSERT_EQ(log.lines().size(), 1u);
  EXPECT_EQ(log.lines()[0],
            dir.file("settings.plist") +
                ": unreadable (not an XML plist (it does not start with '<')), and it could not "
                "be kept aside (there are already 100 settings files kept aside); starting with "
                "empty settings, not saved until it can be kept aside");
  EXPECT_TRUE(tempFiles(dir.path()).empty());

  // The player makes room: the next save keeps the file aside first.
  ASSERT_EQ(::unlink(dir.file("settings.plist.corrupt-37").c_str()), 0);
  store.setBoolForKey("MUSIC_IS", true);
  EXPECT_TRUE(store.lastWriteOk());
  EXPECT_EQ(assets_test::readFile(dir.file("settings.plist.corrupt-37")), garbage);
  ASSERT_EQ(log.lines().size(), 2u);
  EXPECT_EQ(log.lines()[1], dir.file("settings.plist") +
                                ": the unreadable file is kept aside as settings.plist.corrupt-37 "
                                "now; saving again");
  SettingsFile reopened(dir.path());
  for (const char* key : {"ONE_TIME_LOAD", "SOUND_IS", "MUSIC_IS"})
    EXPECT_TRUE(reopened.store.getBoolForKey(key)) << key;
}

// Runs `fn` in a child process as a user who is not root (root reads and writes anything), so
// a file or folder the player may not touch is refused as it would be for them: true when `fn`
// returned true.
bool asPlainUser(const std::function<bool()>& fn) {
  const pid_t pid = fork();
  if (pid < 0) return false;
  if (pid == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) _exit(2);
    _exit(fn() ? 0 : 1);
  }
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A good settings file the run may not read (its permissions were changed, a backup tool holds
// it) is not corrupt: it stays as it is, nothing is kept aside, nothing is written over it, and
// the run plays with the default settings.
TEST(SettingsStore, AFileThatCannotBeReadIsLeftAlone) {
  TempDir dir;
  const std::string good =
      "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>ONE_TIME_LOAD</key><true/>"
      "<key>SOUND_IS</key><false/></dict></plist>";
  assets_test::writeFile(dir.file("settings.plist"), good);
  ASSERT_EQ(::chmod(dir.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(dir.file("settings.plist").c_str(), 0), 0);
  EXPECT_TRUE(asPlainUser([&] {
    LogCapture log;
    SettingsFile storeFile(dir.path());
    KeyValueStore& store = storeFile.store;
    const bool defaults = !store.getBoolForKey("ONE_TIME_LOAD");
    store.setBoolForKey("ONE_TIME_LOAD", true);  // the first-launch writes of the game
    store.setBoolForKey("SOUND_IS", true);
    const bool said =
        log.lines().size() == 1 &&
        log.lines()[0] == dir.file("settings.plist") +
                              ": cannot be read (Permission denied); playing with the default "
                              "settings, and the file is left as it is";
    for (const auto& l : log.lines()) std::fprintf(stderr, "%s\n", l.c_str());
    return defaults && said && !store.lastWriteOk() && store.getBoolForKey("SOUND_IS");
  }));
  ::chmod(dir.file("settings.plist").c_str(), 0644);
  EXPECT_EQ(assets_test::readFile(dir.file("settings.plist")), good);
  EXPECT_FALSE(exists(dir.file("settings.plist.corrupt")));
  EXPECT_TRUE(tempFiles(dir.path()).empty());
}

// The folder cannot be made because the player may not write where it goes: the line says so
// (not a later step's "No such file or directory").
TEST(SettingsStore, AFolderThatCannotBeMadeSaysWhy) {
  TempDir dir;
  assets_test::fs::create_directory(dir.file("locked"));
  ASSERT_EQ(::chmod(dir.path().c_str(), 0755), 0);
  ASSERT_EQ(::chmod(dir.file("locked").c_str(), 0555), 0);
  const std::string folder = dir.file("locked/critter-boutique");
  EXPECT_TRUE(asPlainUser([&] {
    LogCapture log;
    SettingsFile storeFile(folder);
    storeFile.store.setBoolForKey("SOUND_IS", true);
    for (const auto& l : log.lines()) std::fprintf(stderr, "%s\n", l.c_str());
    return log.lines().size() == 1 &&
           log.lines()[0] == folder +
                                 "/settings.plist: cannot save (make the folder: Permission "
                                 "denied); the previous file is kept";
  }));
}

class FailedWrite : public ::testing::Test {
 protected:
  void SetUp() override {
    SettingsFile storeFile(dir.path());
    KeyValueStore& store = storeFile.store;
    store.setBoolForKey("SOUND_IS", true);
    before = assets_test::readFile(store.where());
    ASSERT_FALSE(before.empty());
  }
  void expectOldFileIntact() {
    EXPECT_EQ(assets_test::readFile(dir.file("settings.plist")), before);
    SettingsFile rereadFile(dir.path());
    KeyValueStore& reread = rereadFile.store;
    EXPECT_TRUE(reread.getBoolForKey("SOUND_IS"));
    EXPECT_FALSE(reread.getBoolForKey("MUSIC_IS"));
  }
  TempDir dir;
  std::string before;
};

TEST_F(FailedWrite, TheDiskIsFull) {
  // A child process with a 16-byte file size limit: the write of the temp file fails (EFBIG),
  // as it would on a full disk.
  const pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    signal(SIGXFSZ, SIG_IGN);
    struct rlimit lim {
      16, 16
    };
    setrlimit(RLIMIT_FSIZE, &lim);
    SettingsFile storeFile(dir.path());
    KeyValueStore& store = storeFile.store;
    store.setBoolForKey("MUSIC_IS", true);
    const bool keptInMemory = store.getBoolForKey("MUSIC_IS");
    _exit(!store.lastWriteOk() && keptInMemory ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the write should have failed and been reported";
  expectOldFileIntact();
}

// No temp file can be made (here: no file descriptor is left to the run). Every change is kept
// in memory and the old file stays; the failure is said once, not on every change, and once a
// save goes through again that is said too.
TEST_F(FailedWrite, TheTempFileCannotBeMade) {
  EXPECT_TRUE(assets_test::finishesWithin(20, [&] {
    LogCapture log;
    SettingsFile storeFile(dir.path());
    KeyValueStore& store = storeFile.store;
    struct rlimit old {};
    ::getrlimit(RLIMIT_NOFILE, &old);
    struct rlimit none = old;
    none.rlim_cur = 3;  // stdin, stdout and stderr: nothing more can be opened
    ::setrlimit(RLIMIT_NOFILE, &none);
    store.setBoolForKey("MUSIC_IS", true);
    store.setBoolForKey("MUSIC_IS", false);
    store.setBoolForKey("MUSIC_IS", true);
    const bool failed = !store.lastWriteOk() && store.getBoolForKey("MUSIC_IS");
    ::setrlimit(RLIMIT_NOFILE, &old);
    const bool saidOnce = log.countContaining(
                              "cannot save (make a temporary file in the folder: Too many open "
                              "files); the previous file is kept") == 1 &&
                          log.lines().size() == 1;
    const std::string kept = assets_test::readFile(dir.file("settings.plist"));
    store.setBoolForKey("MUSIC_IS", true);
    const bool again = store.lastWriteOk() && log.countContaining("saved again") == 1;
    for (const auto& l : log.lines()) std::fprintf(stderr, "%s\n", l.c_str());
    return failed && saidOnce && kept == before && again;
  }));
}

TEST_F(FailedWrite, TheFolderCannotBeWritten) {
  // The settings folder is reached through a path whose first part stops being a folder while
  // the game runs: the data folder then lies below a regular file, and no write lands there,
  // whoever runs the game (root too).
  const std::string via = dir.file("via");
  assets_test::fs::create_directory_symlink(dir.path(), via);
  SettingsFile storeFile(via);
  KeyValueStore& store = storeFile.store;
  EXPECT_TRUE(store.getBoolForKey("SOUND_IS"));  // the old file, read through it
  assets_test::fs::remove(via);
  assets_test::writeFile(via, "a regular file");
  {
    LogCapture log;
    store.setBoolForKey("MUSIC_IS", true);
    EXPECT_FALSE(store.lastWriteOk());
    EXPECT_TRUE(store.getBoolForKey("MUSIC_IS"));  // the game goes on with the new value
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_NE(log.lines()[0].find(via + "/settings.plist: cannot save (make the folder: Not a "
                                        "directory); the previous file is kept"),
              std::string::npos)
        << log.lines()[0];
  }
  EXPECT_EQ(assets_test::readFile(via), "a regular file");
  expectOldFileIntact();
}

TEST(SettingsStore, AFolderThatIsNotAFolder) {
  struct Case {
    const char* what;
    const char* blocker;  // made a regular file
    const char* folder;   // the settings folder
  };
  const Case cases[] = {
      {"the folder is a regular file", "data", "data"},
      {"the folder lies below a regular file", "data", "data/critter-boutique"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    assets_test::writeFile(dir.file(c.blocker), "not a folder");
    LogCapture log;
    SettingsFile storeFile(dir.file(c.folder));
    KeyValueStore& store = storeFile.store;
    EXPECT_FALSE(store.getBoolForKey("SOUND_IS")) << c.what;  // nothing was ever written
    EXPECT_TRUE(log.lines().empty()) << c.what;               // and that is no fault
    store.setBoolForKey("SOUND_IS", true);
    EXPECT_FALSE(store.lastWriteOk()) << c.what;
    EXPECT_TRUE(store.getBoolForKey("SOUND_IS")) << c.what;
    EXPECT_EQ(log.countContaining("cannot save"), 1u) << c.what;
    EXPECT_EQ(assets_test::readFile(dir.file(c.blocker)), "not a folder") << c.what;
  }
}

// What stands where the settings file should be is not a regular file: a FIFO (which would hold
// a plain open() until something writes into it), a folder, a link to a device. The store says so
// in one line, keeps it aside, starts empty and writes a real file next time, without waiting.
TEST(SettingsStore, SomethingOtherThanAFileIsKeptAsideWithoutWaiting) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> make;
    const char* kind;
  };
  const Case cases[] = {
      {"a FIFO", [](const std::string& p) { ASSERT_EQ(mkfifo(p.c_str(), 0644), 0); }, "a FIFO"},
      {"a folder", [](const std::string& p) { assets_test::fs::create_directory(p); }, "a folder"},
      {"a device", [](const std::string& p) { assets_test::fs::create_symlink("/dev/zero", p); },
       "a device"},
  };
  for (const Case& c : cases) {
    TempDir dir;
    c.make(dir.file("settings.plist"));
    const bool ok = assets_test::finishesWithin(10, [&] {
      LogCapture log;
      SettingsFile storeFile(dir.path());
      KeyValueStore& store = storeFile.store;
      const bool empty = !store.getBoolForKey("SOUND_IS");
      const bool said =
          log.lines().size() == 1 &&
          log.lines()[0].find(std::string("not a regular file (") + c.kind + ")") !=
              std::string::npos &&
          log.lines()[0].find("kept aside as settings.plist.corrupt") != std::string::npos;
      if (!said)
        for (const auto& l : log.lines()) std::fprintf(stderr, "%s\n", l.c_str());
      store.setBoolForKey("SOUND_IS", true);
      return empty && said && store.lastWriteOk();
    });
    EXPECT_TRUE(ok) << c.what << " in place of settings.plist";
    EXPECT_TRUE(assets_test::fs::is_regular_file(dir.file("settings.plist"))) << c.what;
    EXPECT_TRUE(exists(dir.file("settings.plist.corrupt"))) << c.what;
  }
}

// ---------------------------------------------------------------- kill safety

// The eight keys K0..K7 are set in order to one value, then in order to the other, round after
// round, one atomic write per set. Every state the file can hold is then a run of one value
// followed by a run of the other: K0..Kj-1 = v, Kj..K7 = !v.
constexpr int kKeys = 8;

std::string key(int i) {
  return "K" + std::to_string(i);
}

[[noreturn]] void writeForever(const std::string& dir) {
  SettingsFile storeFile(dir);
  KeyValueStore& store = storeFile.store;
  // Carry on from where the last child was killed.
  bool v = store.getBoolForKey(key(0));
  int start = 0;
  while (start < kKeys && store.getBoolForKey(key(start)) == v) ++start;
  if (start == kKeys) {
    v = !v;
    start = 0;
  }
  for (;;) {
    for (int i = start; i < kKeys; ++i) store.setBoolForKey(key(i), v);
    v = !v;
    start = 0;
  }
}

// Waits (2 s at most) until a child has replaced the file once: on a busy machine (two cores and
// the whole suite at once) a child may not even be scheduled before its kill comes, and a kill
// before any write tests nothing.
void waitForAWrite(const std::string& file, const std::string& before) {
  for (int i = 0; i < 4000 && assets_test::readFile(file) == before; ++i) usleep(500);
}

// From a child's start to its first whole write (a set that changes nothing), the slowest of three.
int firstWriteMicroseconds(const std::string& dir) {
  int worst = 0;
  for (int i = 0; i < 3; ++i) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid < 0) return 0;
    if (pid == 0) {
      SettingsFile storeFile(dir);
      storeFile.store.setBoolForKey(key(0), storeFile.store.getBoolForKey(key(0)));
      _exit(0);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    const auto us = std::chrono::duration_cast<std::chrono::microseconds>(
                        std::chrono::steady_clock::now() - start)
                        .count();
    worst = std::max(worst, static_cast<int>(us));
  }
  return worst;
}

TEST(SettingsKillSafety, AKillAtAnyMomentLeavesAWholeFile) {
  TempDir dir;
  {
    SettingsFile storeFile(dir.path());
    KeyValueStore& store = storeFile.store;
    store.setBoolForKey("SOUND_IS", false);  // the player's choice, set before any of it
    for (int i = 0; i < kKeys; ++i) store.setBoolForKey(key(i), false);
  }
  std::mt19937 rng(20240607);
  // The kills are spread over a few times what a child takes to its first whole write on this
  // machine now (a loaded machine takes longer), so most come after some writes and many inside
  // one.
  const int firstWriteUs = firstWriteMicroseconds(dir.path());
  std::uniform_int_distribution<int> delayUs(0, std::max(15000, 4 * firstWriteUs));
  std::string previous;
  std::string lastBytes = assets_test::readFile(dir.file("settings.plist"));
  int changes = 0;
  int midWrite = 0;  // kills that landed between the temp file's creation and its rename
  const int kKills = 200;
  for (int n = 0; n < kKills; ++n) {
    const size_t tempsBefore = tempFiles(dir.path()).size();
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) writeForever(dir.path());
    waitForAWrite(dir.file("settings.plist"), lastBytes);
    usleep(static_cast<useconds_t>(delayUs(rng)));
    kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));
    if (tempFiles(dir.path()).size() > tempsBefore) ++midWrite;

    // The file parses on its own...
    const std::string bytes = assets_test::readFile(dir.file("settings.plist"));
    lastBytes = bytes;
    cb::Value v;
    std::string error;
    ASSERT_TRUE(cb::parsePlistBytes(bytes.data(), bytes.size(), "settings.plist", v, error))
        << "kill " << n << ": " << error;
    // ...and the store reads it without keeping anything aside.
    LogCapture log;
    SettingsFile storeFile(dir.path());
    KeyValueStore& store = storeFile.store;
    EXPECT_TRUE(log.lines().empty()) << log.lines()[0];
    ASSERT_FALSE(exists(dir.file("settings.plist.corrupt"))) << "kill " << n;
    EXPECT_FALSE(store.getBoolForKey("SOUND_IS", true)) << "kill " << n;

    std::string state;
    int runs = 1;
    for (int i = 0; i < kKeys; ++i) {
      state += store.getBoolForKey(key(i)) ? '1' : '0';
      if (i > 0 && state[i] != state[i - 1]) ++runs;
    }
    ASSERT_LE(runs, 2) << "kill " << n << " left the mixed state " << state;
    if (state != previous) ++changes;
    previous = state;
  }
  // The children did get to write between the kills, and many kills hit a write half done.
  EXPECT_GT(changes, kKills / 4);
  EXPECT_GT(midWrite, 0);
  std::printf("kill safety: %d kills, %d changed the state, %d landed inside a write\n", kKills,
              changes, midWrite);
}

}  // namespace
