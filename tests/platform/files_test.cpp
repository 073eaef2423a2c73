// The files of a run on a machine with a file system: the content pack folder, the reading of a
// file that must be a regular file of a sane size (a FIFO, a folder or a device in its place is
// refused at once, never waited on), opening a trace or a screenshot for writing, and the folder
// the settings live in.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/runtime/trace.h"
#include "platform/files/file_storage.h"
#include "platform/files/file_trace_sink.h"
#include "platform/files/folder_asset_source.h"
#include "platform/files/regular_file.h"
#include "tests/engine/assets_test_support.h"

using assets_test::LogCapture;
using assets_test::TempDir;
using cb::AssetSource;
using cb::files::FileRead;
using cb::files::FolderAssetSource;

namespace {

void makeFifo(const std::string& path) {
  ASSERT_EQ(mkfifo(path.c_str(), 0644), 0) << path;
}

TEST(FolderAssetSource, AnAssetIsARegularFileInTheFolder) {
  TempDir dir;
  assets_test::writeFile(dir.file("Hi.mp3"), "sound");
  assets_test::fs::create_directory(dir.file("folder.png"));
  makeFifo(dir.file("pipe.plist"));
  FolderAssetSource source(dir.path());
  EXPECT_TRUE(source.contains("Hi.mp3"));
  EXPECT_FALSE(source.contains("folder.png"));
  EXPECT_FALSE(source.contains("pipe.plist"));
  EXPECT_FALSE(source.contains("Gone.png"));
  EXPECT_EQ(source.describe(), dir.path());

  std::vector<unsigned char> bytes;
  std::string error;
  EXPECT_EQ(source.read("Hi.mp3", bytes, error), AssetSource::Read::Ok);
  EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "sound");
  EXPECT_EQ(source.read("Gone.png", bytes, error), AssetSource::Read::Missing);

  // Asked for anyway (it was a file when the store looked), a FIFO is refused, not waited on.
  EXPECT_TRUE(assets_test::finishesWithin(10, [&] {
    std::string why;
    std::vector<unsigned char> out;
    return source.read("pipe.plist", out, why) == AssetSource::Read::Failed &&
           why == "not a regular file (a FIFO)" && out.empty();
  }));
  EXPECT_EQ(source.read("folder.png", bytes, error), AssetSource::Read::Failed);
  EXPECT_EQ(error, "not a regular file (a folder)");
}

TEST(FolderAssetSource, AGameReadsItsPackThroughIt) {
  TempDir dir;
  assets_test::writeFile(dir.file("Data_V2.plist"),
                         "<plist version=\"1.0\"><dict><key>A</key><true/></dict></plist>");
  makeFifo(dir.file("DataMap1.plist"));
  FolderAssetSource source(dir.path());
  cb::AssetStore store(source);
  EXPECT_TRUE(assets_test::finishesWithin(10, [&] {
    LogCapture log;
    const bool good = store.readPlist("Data_V2.plist").asValueMap().size() == 1;
    // A FIFO in the pack is no asset: counted as missing, in one line, and the game goes on.
    const bool empty = store.readPlist("DataMap1.plist").asValueMap().empty();
    return good && empty && store.missingCount() == 1 && log.lines().size() == 1;
  }));
}

TEST(RegularFile, ALargerFileThanAllowedIsNotRead) {
  TempDir dir;
  const std::string path = dir.file("huge.plist");
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::ftruncate(fd, FolderAssetSource::kMaxAssetBytes + 1), 0);  // sparse: no disk used
  ::close(fd);
  std::vector<unsigned char> bytes;
  std::string error;
  EXPECT_EQ(cb::files::readRegularFile(path, FolderAssetSource::kMaxAssetBytes, bytes, error),
            FileRead::Failed);
  EXPECT_EQ(error, "too large (67108865 bytes, at most 64 MB)");
  EXPECT_TRUE(bytes.empty());
  EXPECT_EQ(cb::files::readRegularFile(path, FolderAssetSource::kMaxAssetBytes + 1, bytes, error),
            FileRead::Ok);
  EXPECT_EQ(bytes.size(), FolderAssetSource::kMaxAssetBytes + 1);

  EXPECT_EQ(cb::files::readRegularFile(dir.file("none/x"), 10, bytes, error), FileRead::Missing);
  EXPECT_EQ(cb::files::readRegularFile(path + "/below", 10, bytes, error), FileRead::Missing);
}

TEST(RegularFile, WritingGoesOnlyToARegularFile) {
  TempDir dir;
  std::string error;
  // A new file is made, an old one replaced from its start.
  ASSERT_TRUE(cb::files::writeWholeFile(dir.file("shot.png"), {'a', 'b', 'c'}, error)) << error;
  ASSERT_TRUE(cb::files::writeWholeFile(dir.file("shot.png"), {'d'}, error)) << error;
  EXPECT_EQ(assets_test::readFile(dir.file("shot.png")), "d");

  makeFifo(dir.file("pipe"));
  assets_test::fs::create_directory(dir.file("folder"));
  struct Case {
    std::string path;
    const char* why;
  };
  const Case cases[] = {
      {dir.file("pipe"), "not a regular file (a FIFO)"},
      {dir.file("folder"), "Is a directory"},
      {"/dev/null", "not a regular file (a device)"},
      {dir.file("gone/shot.png"), "No such file or directory"},
  };
  for (const Case& c : cases) {
    EXPECT_TRUE(assets_test::finishesWithin(10, [&] {
      std::string why;
      const bool refused = !cb::files::writeWholeFile(c.path, {'x'}, why);
      if (why != c.why) std::fprintf(stderr, "%s: %s\n", c.path.c_str(), why.c_str());
      return refused && why == c.why;
    })) << c.path;
  }
}

TEST(FileTraceSink, TheTraceGoesToARegularFileOnly) {
  TempDir dir;
  std::string error;
  {
    auto sink = cb::files::FileTraceSink::open(dir.file("run.jsonl"), error);
    ASSERT_TRUE(sink) << error;
    cb::TraceWriter trace(std::move(sink));
    trace.write("scene", {{"name", std::string("Title_Scene")}});
  }
  EXPECT_EQ(assets_test::readFile(dir.file("run.jsonl")),
            "{\"t\":0.000,\"kind\":\"scene\",\"name\":\"Title_Scene\"}\n");

  makeFifo(dir.file("pipe"));
  EXPECT_TRUE(assets_test::finishesWithin(10, [&] {
    std::string why;
    return !cb::files::FileTraceSink::open(dir.file("pipe"), why) &&
           why ==
               "cannot write the trace file " + dir.file("pipe") + ": not a regular file (a FIFO)";
  }));
}

TEST(SettingsFolder, TheAppNamesItsFolderUnderTheUsersData) {
  const char* oldXdg = std::getenv("XDG_DATA_HOME");
  const char* oldHome = std::getenv("HOME");
  const std::string xdg = oldXdg ? oldXdg : "", home = oldHome ? oldHome : "";
  struct Case {
    const char* xdg;  // nullptr: unset
    const char* home;
    const char* dataDir;
    const char* expected;
  };
  const Case cases[] = {
      {"/x/data", "/home/kid", "", "/x/data/critter-boutique"},
      {"relative/data", "/home/kid", "", "/home/kid/.local/share/critter-boutique"},
      {nullptr, "/home/kid", "", "/home/kid/.local/share/critter-boutique"},
      {nullptr, nullptr, "", "critter-boutique"},
      {"/x/data", "/home/kid", "/tmp/mine", "/tmp/mine"},
  };
  for (const Case& c : cases) {
    c.xdg ? setenv("XDG_DATA_HOME", c.xdg, 1) : unsetenv("XDG_DATA_HOME");
    c.home ? setenv("HOME", c.home, 1) : unsetenv("HOME");
    EXPECT_EQ(cb::files::settingsFolder(c.dataDir, "critter-boutique"), c.expected);
  }
  // Without a name and a folder there is nowhere to keep settings: they last for the run.
  EXPECT_EQ(cb::files::settingsFolder("", ""), "");
  {
    LogCapture log;
    auto storage = cb::files::makeSettingsStorage("", "");
    ASSERT_TRUE(storage);
    EXPECT_EQ(storage->describe(), "settings in memory");
    EXPECT_EQ(log.countContaining("the settings last for this run only"), 1u);
  }
  oldXdg ? setenv("XDG_DATA_HOME", xdg.c_str(), 1) : unsetenv("XDG_DATA_HOME");
  oldHome ? setenv("HOME", home.c_str(), 1) : unsetenv("HOME");
}

}  // namespace
