#include "platform/core/run_options.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include "engine/assets/asset_store.h"
#include "engine/assets/texture_cache.h"
#include "engine/render/frame_stats.h"
#include "engine/core/log.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/services/host_bridge.h"

namespace cb::core {

std::string screenshotPath(const std::string& file, size_t index, size_t count) {
  if (count <= 1) return file;
  size_t slash = file.find_last_of('/');
  size_t dot = file.find_last_of('.');
  std::string number = std::to_string(index + 1);
  number.insert(number.begin(), '-');
  // A dot starts an extension only after the last slash and not as the name's first character. For
  // the first of several shots, out/a.png becomes out/a-1.png, while out.d/shot becomes
  // out.d/shot-1 and .shot becomes .shot-1.
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash) ||
      dot == (slash == std::string::npos ? 0 : slash + 1)) {
    return file + number;
  }
  return file.substr(0, dot) + number + file.substr(dot);
}

void logScenesShown(Engine& engine) {
  Director& director = engine.director();
  auto previous = director.onSceneShown;
  director.onSceneShown = [previous](Scene* scene, const std::string& name) {
    cb::log("scene: %s", name.c_str());
    if (previous) previous(scene, name);
  };
}

std::string summaryLine(Engine& engine) {
  return cb::format("summary: scenes=%zu missing_assets=%zu host_calls=%zu",
                    engine.director().scenesShown(), engine.assets().unusableCount(),
                    engine.host().callCount());
}

namespace {

// A "Vm...:  1234 kB" line of /proc/self/status, in bytes.
size_t statusBytes(const char* key) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  size_t bytes = 0;
  const size_t n = std::strlen(key);
  while (std::fgets(line, sizeof line, f)) {
    // The colon test keeps the key from matching a longer name that begins the same way. strtoull
    // skips the blanks and stops at the unit, so "1234 kB" gives 1263616 bytes.
    if (std::strncmp(line, key, n) == 0 && line[n] == ':') {
      bytes = static_cast<size_t>(std::strtoull(line + n + 1, nullptr, 10)) * 1024u;
      break;
    }
  }
  std::fclose(f);
  return bytes;
}

}  // namespace

size_t residentBytes() {
  return statusBytes("VmRSS");
}

size_t peakResidentBytes() {
  return statusBytes("VmHWM");
}

size_t heapBytes() {
#if defined(__GLIBC__)
  const struct mallinfo2 m = mallinfo2();
  return m.uordblks + m.hblkhd;
#else
  return 0;
#endif
}

std::string statsLines(Engine& engine, const RunFigures& figures) {
  // make bench holds the window's first frame against a bare SDL2 + GL ES 2 program's.
  std::string out =
      figures.headless
          ? cb::format("stats: first_frame_ms=%.1f (goal: at most 15, headless)\n",
                       figures.firstFrameMs)
          : cb::format(
                "stats: first_frame_ms=%.1f (goal: at most 1.5 times a bare GL ES 2 window's, "
                "window)\n",
                figures.firstFrameMs);
  const Director& director = engine.director();
  const FrameStats frame =
      measureFrame(director.lastDrawList(), director.getWinSize(), &engine.renderer());
  out += cb::format(
      "stats: last_frame draw_calls=%d textures=%zu walls=%zu quads=%zu overdraw=%.2f "
      "blended=%.2f (goal: draw calls at most %d: one a texture, two a clip or mask, 3 more)\n",
      frame.drawCalls, frame.textures, frame.walls, frame.quads, frame.overdraw, frame.blended,
      frame.drawCallGoal());
  const TextureCache& textures = engine.textures();
  if (figures.headless) {
    out += cb::format("stats: atlas_pages sized=%zu (goal: no pixel decoded headless)\n",
                      textures.pagesAdded());
  } else {
    out += cb::format(
        "stats: atlas_pages decoded=%zu of %zu (goal: only the pages drawn from) "
        "texture_mb=%.1f\n",
        textures.pagesUploaded(), textures.pagesAdded(), textures.memoryBytes() / 1048576.0);
  }
  out += cb::format(
      "stats: rss_mb=%.1f peak_rss_mb=%.1f rss_kb=%zu peak_rss_kb=%zu heap_kb=%zu (goal: flat "
      "over a long run)",
      residentBytes() / 1048576.0, peakResidentBytes() / 1048576.0, residentBytes() / 1024,
      peakResidentBytes() / 1024, heapBytes() / 1024);
  return out;
}

}  // namespace cb::core
