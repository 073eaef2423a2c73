// contentgen: writes the whole content pack of Critter Boutique into one folder.
//
//   contentgen OUT_DIR          the pack: atlases, pictures, sounds, music, font
//   contentgen --part-boxes FILE where every character part was drawn in its animal's layout box
//
// The output is the same bytes on every run: no clocks, fixed seeds, files written in full.
#include "content/album_art.h"
#include "content/atlas.h"
#include "content/audio.h"
#include "content/characters.h"
#include "content/scene_art.h"
#include "content/workshop_art.h"
#include "content/clothes_content.h"
#include "content/level_data.h"
#include "content/shoe_content.h"
#include "content/web_icon.h"

#include <sched.h>
#include <zlib.h>

#include <atomic>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "game/toolkit/atlas_names.h"

namespace fs = std::filesystem;
using namespace content;

namespace {

// The frames of an atlas; each workshop fills its own atlases.
std::vector<Frame> atlasFrames(const std::string& atlas) {
  if (atlas == "Main_Sprite1") return mainFrames();
  if (atlas == "LVLS_Sprite1") return pickerFrames();
  if (atlas == "Common_Sprite1") {
    std::vector<Frame> frames = commonFrames();
    for (Frame& f : albumFrames()) frames.push_back(std::move(f));
    return frames;
  }
  if (atlas == "Char_Sprite1") return frontFrames();
  if (atlas == "Char_Sprite2") return sideFrames();
  if (isClothesAtlas(atlas)) return clothesAtlasFrames(atlas);
  std::vector<Frame> frames =
      isShoeAtlas(atlas) ? shoeAtlasFrames(atlas) : placeholderFrames(atlas);
  for (Frame& f : clothesFramesForOtherAtlas(atlas)) frames.push_back(std::move(f));
  return frames;
}

void writeBytes(const fs::path& path, const void* data, size_t size) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
  // Closing before the test flushes the buffer, so a full disk shows up in the stream state. A
  // failed open is caught by the same test.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

std::string readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readGzip(const fs::path& path) {
  gzFile f = gzopen(path.c_str(), "rb");
  if (!f) throw std::runtime_error("cannot read " + path.string());
  std::string text;
  char buf[8192];
  // Declared outside the loop because its last value tells the two endings apart: 0 is the end of
  // the data, a negative number a read error.
  int n;
  while ((n = gzread(f, buf, sizeof buf)) > 0) text.append(buf, static_cast<size_t>(n));
  // Closed before the check so that the error path releases the file too.
  gzclose(f);
  if (n < 0) throw std::runtime_error("cannot unpack " + path.string());
  return text;
}

void writeFont(const fs::path& dir) {
  const std::string font = readFile(CB_PACK_FONT);
  writeBytes(dir / "ARLRDBD.ttf", font.data(), font.size());
  const fs::path doc = CB_PACK_FONT_DOC;
  std::string licence =
      "ARLRDBD.ttf in this content pack is the font Comfortaa Bold, copied unchanged from the\n"
      "Debian package fonts-comfortaa and stored under the file name the game loads. It is\n"
      "licensed under the SIL Open Font License 1.1; the font's copyright notice and the\n"
      "licence follow.\n\n"
      "==================================================================== copyright\n\n";
  licence += readFile(doc / "copyright");
  licence += "\n==================================================================== OFL.txt\n\n";
  // The licence text is stored compressed, so it is unpacked here to leave one plain text file
  // beside the font.
  licence += readGzip(doc / "OFL.txt.gz");
  writeBytes(dir / "ARLRDBD_LICENSE.txt", licence.data(), licence.size());
}

void writeSound(const fs::path& dir, const NamedSound& s) {
  const std::vector<uint8_t> mp3 = encodeMp3(s.sound, s.kbps);
  writeBytes(dir / s.file, mp3.data(), mp3.size());
}

void writePicture(const fs::path& dir, const std::string& file, const Picture& picture) {
  Rgba image = picture.rgba();
  // Works on the finished pixels, so it has to come before the write.
  bleedEdges(image, 1);
  writePng((dir / file).string(), image);
}

// Counts the processors this process is allowed to run on, not those of the machine: limited to 2
// of 16, it gives 2.
unsigned workerCount() {
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0) {
    const int n = CPU_COUNT(&set);
    if (n > 0) return static_cast<unsigned>(n);
  }
  // hardware_concurrency() may return 0 when the count is unknown; the result must be at least 1.
  return std::max(1u, std::thread::hardware_concurrency());
}

// Runs the tasks on as many threads as this process may use. Each task writes its own files,
// so the order they finish in changes nothing in the output.
void runAll(std::vector<std::function<void()>>& tasks) {
  // Shared by all threads: fetch_add hands out each index once, so no task runs twice and a thread
  // that finishes early simply takes the next one.
  std::atomic<size_t> next{0};
  std::mutex errorMutex;
  std::string error;
  auto worker = [&] {
    for (;;) {
      const size_t i = next.fetch_add(1);
      if (i >= tasks.size()) return;
      try {
        tasks[i]();
      } catch (const std::exception& e) {
        // Only the first failure to get here keeps its message. The thread then goes on with
        // further tasks, so one failure does not stop the rest.
        std::lock_guard<std::mutex> lock(errorMutex);
        if (error.empty()) error = e.what();
      }
    }
  };
  // No more threads than tasks: with 8 processors and 3 tasks, n is 3.
  const unsigned n = std::min<unsigned>(workerCount(), static_cast<unsigned>(tasks.size()));
  std::vector<std::thread> threads;
  // Starts at 1 because the calling thread works as well: n = 3 starts two threads, and n = 1
  // none.
  for (unsigned t = 1; t < n; ++t) threads.emplace_back(worker);
  worker();
  for (auto& t : threads) t.join();
  // Read without the lock, which is fine only after every thread has been joined. Throwing here
  // brings a task's failure back to the caller's thread.
  if (!error.empty()) throw std::runtime_error(error);
}

void writePack(const fs::path& dir) {
  fs::create_directories(dir);
  std::vector<std::function<void()>> tasks;
  // The slow ones first, so the threads finish together.
  tasks.emplace_back([dir] {
    for (const auto& v : makeVoices()) writeSound(dir, v);
  });
  tasks.emplace_back([dir] { writeSound(dir, makeMusic()); });
  for (auto& prepare : clothesPreparation()) tasks.push_back(std::move(prepare));
  // Every atlas the game loads, named without its ".plist".
  for (std::string atlas : GAME_ATLASES) {
    atlas.resize(atlas.size() - 6);
    tasks.emplace_back([dir, name = atlas] {
      std::vector<Frame> frames = atlasFrames(name);
      writeAtlas(dir.string(), name, frames);
    });
  }
  for (const auto& file : pictureFileNames()) {
    tasks.emplace_back([dir, file] { writePicture(dir, file, drawPictureFile(file)); });
  }
  for (const auto& file : albumPictureFileNames()) {
    tasks.emplace_back([dir, file] { writePicture(dir, file, drawAlbumPicture(file)); });
  }
  for (const auto& file : clothesPictureFileNames()) {
    tasks.emplace_back([dir, file] { writePicture(dir, file, drawClothesPicture(file)); });
  }
  for (const auto& file : shoePictureFileNames()) {
    tasks.emplace_back([dir, file] { writePicture(dir, file, drawShoePicture(file)); });
  }
  tasks.emplace_back([dir] {
    std::vector<NamedParticle> particles = clothesParticles();
    for (NamedParticle& p : shoeParticles()) particles.push_back(std::move(p));
    for (const NamedParticle& p : particles) {
      writeTextFile((dir / p.file).string(), particlePlist(p.design).toXml());
    }
  });
  tasks.emplace_back([dir] { writeLevelData(dir.string()); });
  for (const auto& name : effectNames()) {
    tasks.emplace_back([dir, name] { writeSound(dir, makeEffect(name)); });
  }
  tasks.emplace_back([dir] { writeFont(dir); });
  // The browser build's icons (its site takes them out of the pack).
  for (const WebIcon& icon : webIcons()) {
    tasks.emplace_back([dir, icon] { writePicture(dir, icon.file, drawWebIcon(icon.size)); });
  }
  runAll(tasks);
}

// One line per placed part: frame name, then x, y, width, height in its animal's layout box.
void writePartBoxes(const fs::path& file) {
  std::ostringstream out;
  // Ten significant digits instead of the default six, so 123.45678 is not shortened to 123.457.
  out.precision(10);
  std::vector<PartBox> boxes = frontPartBoxes();
  for (PartBox& b : sidePartBoxes()) boxes.push_back(std::move(b));
  for (const PartBox& b : boxes) {
    out << b.frame << ' ' << b.box.x << ' ' << b.box.y << ' ' << b.box.w << ' ' << b.box.h << '\n';
  }
  const std::string text = out.str();
  writeBytes(file, text.data(), text.size());
}

int usage() {
  std::fprintf(stderr,
               "usage: contentgen OUT_DIR        write the content pack into OUT_DIR\n"
               "       contentgen --part-boxes FILE  list where each character part was drawn\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  try {
    // A leading dash is never taken for a folder, so "--part-boxes" without its FILE ends in the
    // usage text instead of creating a folder of that name.
    if (argc == 2 && argv[1][0] != '-') {
      writePack(argv[1]);
      return 0;
    }
    if (argc == 3 && std::string(argv[1]) == "--part-boxes") {
      writePartBoxes(argv[2]);
      return 0;
    }
    // Exit codes: 0 for success, 1 for a failure while working, 2 for a wrong command line.
    return usage();
  } catch (const std::exception& e) {
    // Failures inside the tasks arrive here too, through runAll(). Files written before or beside
    // the failed one stay in the folder.
    std::fprintf(stderr, "contentgen: %s\n", e.what());
    return 1;
  }
}
