// The game's own atlases through the real path: the content pack's folder, the asset store, the
// stb_image decoder every driver shares and the GL ES 2 renderer's upload, in a hidden window.
//
// BM_AddAllAtlases: what the first scene's Sprite_Frame pays: all 49 atlases join the frame
//   cache (every frame's name, size and offset known), each page checked and sized, no pixel
//   decoded. Goal: at most a quarter of loading them all the old way (decoding and uploading
//   every page at once, BM_LoadAllPagesAtOnce), so the start-up no longer grows with the art.
// BM_LoadAllPagesAtOnce: every page decoded (premultiplied in the decoder's one pass) and
//   uploaded, glFinish included: what a frame of each page pays once, the first time it is drawn.
//   Goal: at most 40 ms per million pixels.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/bench_support.h"
#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "game/toolkit/atlas_names.h"
#include "platform/core/stb_image_decoder.h"
#include "platform/files/folder_asset_source.h"
#include "platform/gles2/gles2_renderer.h"

namespace {

constexpr double kGoalAddShare = 0.25;
constexpr double kGoalMsPerMegapixel = 40.0;

bench::GlWindow* window(std::string& error) {
  static std::unique_ptr<bench::GlWindow> w = bench::GlWindow::open(cb::Size(64, 64), error);
  return w.get();
}

struct Pack {
  cb::files::FolderAssetSource folder{bench::packFolder()};
  cb::AssetStore store{folder};
  cb::core::StbImageDecoder decoder;
  cb::TextureCache textures;
  cb::SpriteFrameCache frames{store, textures};
  explicit Pack(cb::Renderer& renderer) : textures(store, decoder, renderer) {}
  void addAll() {
    for (const char* atlas : GAME_ATLASES) frames.addSpriteFramesWithFile(atlas);
  }
};

double addMs = -1, loadAllMs = -1;

void recordAddShare() {
  if (addMs < 0 || loadAllMs <= 0) return;
  const double share = addMs / loadAllMs;
  bench::recordFigure({"start-up: adding the 49 atlases / loading them all at once",
                       "the pack's atlases into the frame cache (pages checked and sized) against "
                       "decoding and uploading every page (" +
                           bench::fixed(addMs, 1) + " ms against " + bench::fixed(loadAllMs, 1) +
                           " ms)",
                       "at most " + bench::fixed(kGoalAddShare, 2), bench::fixed(share, 3),
                       share <= kGoalAddShare});
}

void BM_AddAllAtlases(benchmark::State& state) {
  std::string error;
  bench::GlWindow* w = window(error);
  if (!w) {
    state.SkipWithError(("no GL ES 2 context: " + error).c_str());
    return;
  }
  double total = 0;
  size_t frames = 0, pages = 0;
  for (auto _ : state) {
    const double t0 = bench::wallSeconds();
    Pack pack(*w->renderer);
    pack.addAll();
    total += bench::wallSeconds() - t0;
    frames = pack.frames.frameCount();
    pages = pack.textures.pagesAdded();
    if (pack.textures.pagesUploaded() != 0) state.SkipWithError("a page was decoded");
  }
  addMs = total / double(state.iterations()) * 1e3;
  state.counters["frames"] = double(frames);
  state.counters["pages"] = double(pages);
  state.counters["add_ms"] = addMs;
  recordAddShare();
}
BENCHMARK(BM_AddAllAtlases)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void BM_LoadAllPagesAtOnce(benchmark::State& state) {
  std::string error;
  bench::GlWindow* w = window(error);
  if (!w) {
    state.SkipWithError(("no GL ES 2 context: " + error).c_str());
    return;
  }
  double total = 0, megapixels = 0;
  for (auto _ : state) {
    const double t0 = bench::wallSeconds();
    Pack pack(*w->renderer);
    pack.addAll();
    megapixels = 0;
    for (const char* atlas : GAME_ATLASES) {
      std::string page = atlas;
      page.replace(page.size() - 6, 6, ".png");
      cb::TexturePtr t = pack.textures.getTexture(page);
      if (!t) continue;
      t->drawId();
      megapixels += double(t->width) * t->height / 1e6;
    }
    w->finish();
    total += bench::wallSeconds() - t0;
  }
  loadAllMs = total / double(state.iterations()) * 1e3;
  const double perMegapixel = loadAllMs / megapixels;
  state.counters["load_all_ms"] = loadAllMs;
  state.counters["megapixels"] = megapixels;
  state.counters["ms_per_megapixel"] = perMegapixel;
  bench::recordFigure({"atlas pages: decode + premultiply + upload, per million pixels",
                       "all 49 pages of the pack (" + bench::fixed(megapixels, 1) +
                           " million pixels) through stb_image and the GL ES 2 upload, glFinish "
                           "included",
                       "at most " + bench::fixed(kGoalMsPerMegapixel, 0) + " ms",
                       bench::fixed(perMegapixel, 1) + " ms", perMegapixel <= kGoalMsPerMegapixel});
  recordAddShare();
}
BENCHMARK(BM_LoadAllPagesAtOnce)->Unit(benchmark::kMillisecond)->MinTime(1.0);

}  // namespace
