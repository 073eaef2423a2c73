// Loading one 2048 x 2048 sprite atlas (its PNG and its plist) the way a scene's first
// Sprite_Frame call does: read and parse the plist, decode the PNG with stb_image (the decoder
// every driver shares), make the texture, register the frames. Reports the time per atlas and the
// texture bytes it holds.
//
// The atlas is made in the set-up, in a temporary folder: 256 frames of 128 x 128 on a 16 x 16
// grid, every fourth one rotated and every third one trimmed, over soft shaded art (so the PNG
// compresses like drawn art does, not like noise or a flat colour).

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/assets/asset_store.h"
#include "engine/assets/sprite_frame_cache.h"
#include "engine/assets/texture_cache.h"
#include "engine/core/value.h"
#include "engine/runtime/null_backends.h"
#include "platform/core/png_writer.h"
#include "platform/core/stb_image_decoder.h"
#include "platform/files/folder_asset_source.h"
#include "platform/files/regular_file.h"

namespace {

constexpr int kSide = 2048;
constexpr int kCell = 128;
constexpr int kGrid = kSide / kCell;

struct AtlasFiles {
  std::string dir;
  size_t pngBytes = 0;
  size_t plistBytes = 0;
  int frames = 0;
  bool ok = false;
};

std::string makeAtlasPlist(int& frames) {
  std::string s =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
      "<plist version=\"1.0\">\n<dict>\n<key>frames</key>\n<dict>\n";
  frames = 0;
  char buf[512];
  for (int gy = 0; gy < kGrid; ++gy) {
    for (int gx = 0; gx < kGrid; ++gx) {
      const int n = gy * kGrid + gx;
      const bool rotated = n % 4 == 0;
      const bool trimmed = n % 3 == 0;
      const int w = trimmed ? 120 : 128, h = trimmed ? 110 : 128;
      const int srcW = 128, srcH = 128;  // a rotated frame takes h x w pixels: still inside
      std::snprintf(buf, sizeof buf,
                    "<key>Frame_%03d.png</key>\n<dict>\n"
                    "<key>frame</key><string>{{%d,%d},{%d,%d}}</string>\n"
                    "<key>offset</key><string>{%d,%d}</string>\n"
                    "<key>rotated</key><%s/>\n"
                    "<key>sourceColorRect</key><string>{{%d,%d},{%d,%d}}</string>\n"
                    "<key>sourceSize</key><string>{%d,%d}</string>\n</dict>\n",
                    n, gx * kCell, gy * kCell, w, h, trimmed ? 1 : 0, trimmed ? -2 : 0,
                    rotated ? "true" : "false", (srcW - w) / 2, (srcH - h) / 2, w, h, srcW, srcH);
      s += buf;
      ++frames;
    }
  }
  s += "</dict>\n<key>metadata</key>\n<dict>\n<key>format</key><integer>2</integer>\n"
       "<key>realTextureFileName</key><string>Bench_Atlas.png</string>\n"
       "<key>size</key><string>{2048,2048}</string>\n"
       "<key>textureFileName</key><string>Bench_Atlas.png</string>\n</dict>\n</dict>\n</plist>\n";
  return s;
}

AtlasFiles& atlas() {
  // Made once and never destroyed, so the clean-up at exit can still read the folder's name.
  static AtlasFiles& files = *[] {
    auto* made = new AtlasFiles;
    AtlasFiles& f = *made;
    char templ[] = "/tmp/cb-atlas-bench-XXXXXX";
    if (!mkdtemp(templ)) return made;
    f.dir = templ;

    cb::Image page;
    page.width = page.height = kSide;
    if (!page.pixels.assign(page.expectedBytes(), 0)) return made;
    uint8_t* px = page.pixels.data();
    unsigned noise = 12345;
    for (int y = 0; y < kSide; ++y) {
      for (int x = 0; x < kSide; ++x) {
        const int cx = x % kCell - kCell / 2, cy = y % kCell - kCell / 2;
        const float d = std::sqrt(static_cast<float>(cx * cx + cy * cy)) / (kCell / 2);
        noise = noise * 1103515245u + 12345u;
        const int grain = static_cast<int>((noise >> 16) & 7);
        uint8_t* p = px + (static_cast<size_t>(y) * kSide + static_cast<size_t>(x)) * 4;
        p[0] = static_cast<uint8_t>(std::min(255, (x / kCell) * 16 + grain + 40));
        p[1] = static_cast<uint8_t>(std::min(255, (y / kCell) * 16 + grain + 60));
        p[2] = static_cast<uint8_t>(std::min(255.f, 200.f * (1.f - d * 0.5f) + grain));
        p[3] = d < 0.9f ? 255 : (d < 1.0f ? static_cast<uint8_t>(255 * (1.0f - d) * 10) : 0);
      }
    }
    const std::string png = f.dir + "/Bench_Atlas.png";
    std::vector<unsigned char> encoded;
    std::string error;
    if (!cb::core::encodePng(page, encoded, error) ||
        !cb::files::writeWholeFile(png, encoded, error))
      return made;

    const std::string plist = makeAtlasPlist(f.frames);
    std::ofstream(f.dir + "/Bench_Atlas.plist", std::ios::binary) << plist;
    std::error_code ec;
    f.pngBytes = std::filesystem::file_size(png, ec);
    f.plistBytes = plist.size();
    f.ok = true;
    std::atexit([] {
      std::error_code e;
      std::filesystem::remove_all(atlas().dir, e);
    });
    return made;
  }();
  return files;
}

// The whole first load of one atlas: plist + PNG + frames.
void BM_AtlasLoad(benchmark::State& state) {
  AtlasFiles& f = atlas();
  if (!f.ok) {
    state.SkipWithError("could not make the atlas");
    return;
  }
  cb::core::StbImageDecoder loader;
  cb::NullRenderer renderer;
  size_t bytes = 0, frames = 0;
  for (auto _ : state) {
    cb::files::FolderAssetSource folder(f.dir);
    cb::AssetStore store(folder);
    cb::TextureCache textures(store, loader, renderer);
    cb::SpriteFrameCache cache(store, textures);
    cache.addSpriteFramesWithFile("Bench_Atlas.plist");
    bytes = textures.memoryBytes();
    frames = cache.frameCount();
    benchmark::DoNotOptimize(cache.getSpriteFrameByName("Frame_000.png"));
  }
  state.counters["texture_bytes_per_atlas"] = static_cast<double>(bytes);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["png_file_bytes"] = static_cast<double>(f.pngBytes);
  state.counters["plist_file_bytes"] = static_cast<double>(f.plistBytes);
  if (frames != static_cast<size_t>(f.frames)) state.SkipWithError("not every frame loaded");
}
BENCHMARK(BM_AtlasLoad)->Unit(benchmark::kMillisecond);

// The parts: reading the plist into values and frames, and decoding the PNG.
void BM_AtlasPlistOnly(benchmark::State& state) {
  AtlasFiles& f = atlas();
  if (!f.ok) {
    state.SkipWithError("could not make the atlas");
    return;
  }
  cb::files::FolderAssetSource folder(f.dir);
  cb::AssetStore store(folder);
  for (auto _ : state) {
    const cb::Value root = store.readPlist("Bench_Atlas.plist");
    const cb::AtlasData data = cb::parseAtlas(root);
    benchmark::DoNotOptimize(data.frames.size());
  }
}
BENCHMARK(BM_AtlasPlistOnly)->Unit(benchmark::kMillisecond);

void BM_AtlasPngDecodeOnly(benchmark::State& state) {
  AtlasFiles& f = atlas();
  if (!f.ok) {
    state.SkipWithError("could not make the atlas");
    return;
  }
  cb::core::StbImageDecoder loader;
  cb::files::FolderAssetSource folder(f.dir);
  for (auto _ : state) {
    cb::Image image;
    std::string error;
    std::vector<unsigned char> bytes;
    if (folder.read("Bench_Atlas.png", bytes, error) != cb::AssetSource::Read::Ok ||
        !loader.decode(bytes.data(), bytes.size(), image, error)) {
      state.SkipWithError(error.c_str());
      break;
    }
    benchmark::DoNotOptimize(image.pixels.data());
  }
}
BENCHMARK(BM_AtlasPngDecodeOnly)->Unit(benchmark::kMillisecond);

// A second add of an atlas already held: what every scene after the first pays per atlas.
void BM_AtlasSecondAdd(benchmark::State& state) {
  AtlasFiles& f = atlas();
  if (!f.ok) {
    state.SkipWithError("could not make the atlas");
    return;
  }
  cb::core::StbImageDecoder loader;
  cb::NullRenderer renderer;
  cb::files::FolderAssetSource folder(f.dir);
  cb::AssetStore store(folder);
  cb::TextureCache textures(store, loader, renderer);
  cb::SpriteFrameCache cache(store, textures);
  cache.addSpriteFramesWithFile("Bench_Atlas.plist");
  for (auto _ : state) cache.addSpriteFramesWithFile("Bench_Atlas.plist");
  state.counters["files_read"] = static_cast<double>(cache.atlasFilesRead());
}
BENCHMARK(BM_AtlasSecondAdd);

}  // namespace
