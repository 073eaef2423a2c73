// The files a run opens must be regular files, through the game binary: a FIFO where the settings
// file should be (which used to hold the game at its start, silent) is said in one line, kept
// aside, and the game plays; a command-line file that is not a regular file (a folder given as
// --script used to be read as an empty script, and the run never ended) stops the run before it
// starts, with exit code 2.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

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
      {"--trace /dev/full", "cannot write the trace file /dev/full: not a regular file (a device)"},
      // Refused before a frame is rendered, not after the whole run.
      {"--screenshot " + folder + "/none/shot.png --at 1",
       "--screenshot " + folder + "/none/shot.png cannot be written: there is no folder " + folder +
           "/none"},
      {"--screenshot " + folder + " --at 1",
       "--screenshot " + folder + " cannot be written: it is a folder"},
      {"--contact-sheet " + folder + "/none/sheet.png",
       "--contact-sheet " + folder + "/none/sheet.png cannot be written: there is no folder " +
           folder + "/none"},
      {"--contact-sheet /dev/null",
       "--contact-sheet /dev/null cannot be written: not a regular file (a device)"},
      {"--workshop-sheet /dev/null",
       "--workshop-sheet /dev/null cannot be written: not a regular file (a device)"},
      // The second of two shots is a folder: found before the first is taken.
      {"--screenshot " + dir.path.string() + "/folder.png --at 1 --at 2",
       "--screenshot " + dir.path.string() + "/folder-2.png cannot be written: it is a folder"},
  };
  fs::create_directories(dir.path / "folder-2.png");
  for (const Case& c : cases) {
    const int code = e2e::runGame("--headless " + c.args, dir.path, kLimit);
    ASSERT_NE(code, 124) << c.args << ": the run did not stop";
    EXPECT_EQ(code, 2) << c.args;
    const std::string err = readFile(dir.path / "err.txt");
    EXPECT_NE(err.find("critter-boutique: " + c.said), std::string::npos) << c.args << "\n" << err;
    EXPECT_EQ(readFile(dir.path / "out.txt"), "") << c.args;  // nothing ran
  }
  // The null device is the usual sink for a trace nobody keeps.
  EXPECT_EQ(e2e::runGame("--headless --run-for 1 --trace /dev/null", dir.path, kLimit), 0)
      << readFile(dir.path / "err.txt");
}

// Lines of a file, and whether each is one whole JSON object of the trace.
std::vector<std::string> traceLines(const std::string& text, bool& whole) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) out.push_back(l);
  whole = !text.empty() && text.back() == '\n';
  for (const auto& l : out) whole = whole && l.size() > 2 && l.front() == '{' && l.back() == '}';
  return out;
}

// A run stopped from outside (SIGTERM from a service manager, SIGINT from Ctrl-C) keeps its trace:
// every line written before the signal is in the file, whole.
TEST(FilesTheGameOpens, TheTraceSurvivesTermAndInt) {
  for (const int signal : {SIGTERM, SIGINT}) {
    TempDir dir;
    const std::string trace = (dir.path / "run.jsonl").string();
    const std::string cmd = std::string("exec ") + CB_BINARY_DIR + "/critter-boutique --assets " +
                            CB_ASSETS + " --data-dir " + (dir.path / "data").string() +
                            " --headless --autoplay 100000 --seed 3 --trace " + trace + " >" +
                            (dir.path / "out.txt").string() + " 2>&1";
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      execl("/bin/sh", "sh", "-c", cmd.c_str(), static_cast<char*>(nullptr));
      _exit(127);
    }
    // Into the play: the title has shown, and a moment more.
    const std::string inPlay = "\"kind\":\"scene\",\"name\":\"Title_Scene\"";
    for (int i = 0; i < 600 && readFile(trace).find(inPlay) == std::string::npos; ++i)
      usleep(100000);
    usleep(300000);
    kill(pid, signal);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << signal;
    bool whole = false;
    const auto lines = traceLines(readFile(trace), whole);
    EXPECT_NE(
        std::find(lines.begin(), lines.end(), R"({"t":0.000,"kind":"scene","name":"Title_Scene"})"),
        lines.end())
        << signal << ": the trace was lost";
    EXPECT_NE(readFile(trace).find(inPlay), std::string::npos) << signal;
    EXPECT_TRUE(whole) << signal << ": the trace ends inside a line";
  }
}

// The disk fills up (here: a file size limit) while the trace is being written: the run says so
// in one line and fails, instead of ending well with half a trace.
TEST(FilesTheGameOpens, ATraceThatCannotBeWrittenFailsTheRun) {
  TempDir dir;
  const std::string trace = (dir.path / "run.jsonl").string();
  // SIGXFSZ ignored, as a shell would have it: the write then fails with EFBIG. A block of 512
  // bytes holds the settings file but not the trace of a few seconds of play.
  const std::string cmd = "trap '' XFSZ; ulimit -f 1; exec timeout -k 5 " + std::to_string(kLimit) +
                          " " + CB_BINARY_DIR + "/critter-boutique --assets " + CB_ASSETS +
                          " --data-dir " + (dir.path / "data").string() +
                          " --headless --autoplay 1 --run-for 20 --seed 3 --trace " + trace + " >" +
                          (dir.path / "out.txt").string() + " 2>" + (dir.path / "err.txt").string();
  const int status = std::system(cmd.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  const std::string err = readFile(dir.path / "err.txt");
  size_t said = 0;
  for (size_t at = err.find("cannot write the trace file " + trace + ": File too large");
       at != std::string::npos; at = err.find("cannot write the trace file", at + 1))
    ++said;
  EXPECT_EQ(said, 1u) << err;
  EXPECT_NE(readFile(dir.path / "out.txt").find("summary:"), std::string::npos);  // it played on
}

}  // namespace
