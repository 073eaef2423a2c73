// The files a run opens must be regular files, through the game binary: a FIFO where the settings
// file should be (which used to hold the game at its start, silent) is said in one line, kept
// aside, and the game plays; a command-line file that is not a regular file (a folder given as
// --script used to be read as an empty script, and the run never ended) stops the run before it
// starts, with exit code 2.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "e2e/e2e_support.h"

namespace fs = std::filesystem;

using e2e::readFile;
using e2e::TempDir;

namespace {

constexpr int kLimit = 60;  // seconds; a run that hangs is killed and the test fails

TEST(FilesTheGameOpens, AFifoAsTheSettingsFileDoesNotHoldTheStart) {
  TempDir dir;
  fs::create_directories(dir.path / "data");
  ASSERT_EQ(mkfifo((dir.path / "data" / "settings.plist").c_str(), 0644), 0);
  const int code = e2e::runGame("--headless --run-for 2", dir.path, kLimit);
  ASSERT_NE(code, 124) << "the run hung at its start";
  EXPECT_EQ(code, 0) << readFile(dir.path / "err.txt");
  const std::string err = readFile(dir.path / "err.txt");
  EXPECT_NE(err.find("settings.plist: unreadable (not a regular file (a FIFO)); kept aside as "
                     "settings.plist.corrupt"),
            std::string::npos)
      << err;
  EXPECT_NE(readFile(dir.path / "out.txt").find("summary: scenes=1"), std::string::npos);
  // The first launch's settings went to a real file in its place.
  EXPECT_TRUE(fs::is_regular_file(dir.path / "data" / "settings.plist"));
  EXPECT_NE(readFile(dir.path / "data" / "settings.plist").find("ONE_TIME_LOAD"),
            std::string::npos);
}

TEST(FilesTheGameOpens, ACommandLineFileThatIsNotARegularFileStopsTheRunAtOnce) {
  TempDir dir;
  fs::create_directories(dir.path / "folder");
  ASSERT_EQ(mkfifo((dir.path / "pipe").c_str(), 0644), 0);
  const std::string folder = (dir.path / "folder").string(), pipe = (dir.path / "pipe").string();
  struct Case {
    std::string args;
    std::string said;
  };
  const Case cases[] = {
      {"--script " + folder,
       "cannot read the script file " + folder + ": not a regular file (a folder)"},
      {"--script " + pipe, "cannot read the script file " + pipe + ": not a regular file (a FIFO)"},
      {"--script " + folder + "/none.txt",
       "cannot read the script file " + folder + "/none.txt: there is no such file"},
      {"--trace " + pipe, "cannot write the trace file " + pipe + ": not a regular file (a FIFO)"},
      {"--trace " + folder, "cannot write the trace file " + folder + ": Is a directory"},
  };
  for (const Case& c : cases) {
    const int code = e2e::runGame("--headless " + c.args, dir.path, kLimit);
    ASSERT_NE(code, 124) << c.args << ": the run did not stop";
    EXPECT_EQ(code, 2) << c.args;
    const std::string err = readFile(dir.path / "err.txt");
    EXPECT_NE(err.find("critter-boutique: " + c.said), std::string::npos) << c.args << "\n" << err;
    EXPECT_EQ(readFile(dir.path / "out.txt"), "") << c.args;  // nothing ran
  }
}

}  // namespace
