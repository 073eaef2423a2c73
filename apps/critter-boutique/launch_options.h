#pragma once
// The command line of critter-boutique: one binary for playing and for checking.
//
//   --assets DIR        the content pack (default: the "assets" folder next to the binary)
//   --data-dir DIR      the folder of the settings file and the album
//   --album-export DIR  where a card of the album a grown-up saves goes (default: DATA_DIR/album)
//   --seed N            a repeatable random source instead of arc4random
//   --headless          no window, no sound device: fixed 1/60 s steps as fast as the machine goes
//   --run-for SECONDS   seconds of game time, then exit
//   --window WxH        the window's size (any, portrait too); --fullscreen the desktop's size
//   --start SCENE       open that scene (its name: Main_Level, Level_Scene, G1_LVL1, ...)
//     --line N --item K --mode BEGIN|WIN|FAIL --animal NAME   with those game-state values
//   --screenshot FILE --at SECONDS   render that moment to a PNG (several --at: FILE-1.png, ...)
//   --boxes FILE --at SECONDS   the box of every picture shown at that moment, one JSON line each
//                       (window pixels, origin top left; "touch" for what a child may touch);
//                       with --screenshot or alone, headless too
//   --autoplay N  --trace FILE  --script FILE  --contact-sheet FILE
//   --workshop-sheet FILE [--line N]   the workshop art at every stage (line 1, 2, both, or 3)
//   --album-sheet FILE  every kind of card the album draws
//   --stats             print the run's figures at the end (start-up, the last frame's draw
//                       calls, quads and overdraw, atlas pages decoded, memory), each beside its
//                       goal
//
// Options take their value as the next argument or after '='. Bad arguments: one usage line on
// stderr and exit code 2.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct LaunchOptions {
  std::string assets;   // "" = the default next to the binary
  std::string dataDir;  // "" = the user's data folder
  std::string albumExport;  // "" = "album" in the data folder
  std::optional<uint64_t> seed;
  bool headless = false;
  double runFor = -1;  // < 0: until the game ends or the window closes
  int windowWidth = 1280;
  int windowHeight = 720;
  bool fullscreen = false;
  bool stats = false;

  std::string startScene;  // "" = the title
  std::optional<int> line;
  std::optional<int> item;
  std::optional<std::string> mode;
  std::optional<std::string> animal;

  std::string screenshot;
  std::vector<double> screenshotAt;  // in the order given; the moments of --boxes too
  std::string boxes;

  std::optional<int> autoplay;
  std::string trace;
  std::string script;
  std::string contactSheet;
  std::string workshopSheet;
  std::string albumSheet;
};

struct ParseResult {
  bool ok = false;    // go on and run with `options`
  bool help = false;  // --help / -h: print the usage and exit 0
  std::string error;  // what is wrong, when neither
  LaunchOptions options;
  // The exit code when the program should stop now (0 help, 2 bad arguments), else -1.
  int exitCode() const { return ok ? -1 : (help ? 0 : 2); }
};

// `args` without the program name.
ParseResult parseLaunchOptions(const std::vector<std::string>& args);
std::string usageLine();

// main's side: parses argv; prints the usage on --help (stdout) or with what is wrong on a bad
// argument (stderr, one line). Returns the exit code when the program should stop, else -1.
int parseCommandLine(int argc, char** argv, LaunchOptions& out);

// The "assets" folder next to the running binary (found through /proc/self/exe).
std::string defaultAssetsDir();
