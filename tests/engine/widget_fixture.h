#pragma once
// A small picture folder written for the widget tests, and a harness showing a plain scene.

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"
#include "engine/render/draw_list.h"
#include "engine/runtime/director.h"
#include "engine/runtime/engine.h"
#include "engine/scene/scene.h"
#include "platform/headless/harness.h"

namespace cb::widget_test {

// Writes a w x h RGBA picture of one colour as a PNG file.
inline void writePng(const std::filesystem::path& path, int w, int h, Color4B c) {
  // PNG stores its integers with the high byte first: a width of 100 becomes 0, 0, 0, 100.
  auto be32 = [](std::vector<uint8_t>& out, uint32_t v) {
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<uint8_t>(v >> s));
  };
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  // A chunk's length counts the data alone, while its checksum covers the type and the data. That
  // is why the two are joined in body before crc32 runs.
  auto chunk = [&](const char* type, const std::vector<uint8_t>& data) {
    be32(file, static_cast<uint32_t>(data.size()));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    be32(file, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  };
  std::vector<uint8_t> ihdr;
  be32(ihdr, static_cast<uint32_t>(w));
  be32(ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter, no interlace
  chunk("IHDR", ihdr);
  std::vector<uint8_t> raw;
  for (int y = 0; y < h; ++y) {
    // PNG expects one filter byte ahead of each row, so a 100 x 50 picture has 50 * (1 + 400) =
    // 20050 raw bytes.
    raw.push_back(0);  // no filter
    for (int x = 0; x < w; ++x) raw.insert(raw.end(), {c.r, c.g, c.b, c.a});
  }
  // compressBound gives the largest size the result can have. compress then sets size to the real
  // one, and the resize below keeps unused bytes out of the chunk.
  uLongf size = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(size);
  compress(packed.data(), &size, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(size);
  chunk("IDAT", packed);
  chunk("IEND", {});
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(file.data()), static_cast<std::streamsize>(file.size()));
}

// The pictures the widget tests use.
struct Pictures {
  Pictures() : folder("cb-widget-pictures-"), dir(folder.path()) {
    writePng(dir / "btn_up.png", 100, 50, {200, 200, 200, 255});
    writePng(dir / "btn_down.png", 100, 50, {100, 100, 100, 255});
    writePng(dir / "btn_big.png", 140, 70, {50, 50, 50, 255});
    writePng(dir / "btn_off.png", 100, 50, {20, 20, 20, 255});
    writePng(dir / "sheet.png", 64, 64, {255, 255, 255, 255});
    writePng(dir / "box.png", 40, 40, {255, 0, 0, 255});
    writePng(dir / "dot.png", 8, 8, {255, 255, 255, 255});
    writePng(dir / "bar.png", 20, 100, {0, 255, 0, 255});
    writePng(dir / "stencil.png", 64, 64, {255, 255, 255, 128});
  }
  test_support::TempFolder folder;
  std::filesystem::path dir;
};

// A harness on a 1024 x 768 window over the test pictures, showing an empty scene.
class WidgetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    headless::HarnessOptions o;
    o.assets = pictures_.dir.string();
    harness_ = std::make_unique<headless::Harness>(o);
    scene_ = Scene::create();
    harness_->runScene(scene_);
  }
  void TearDown() override { harness_.reset(); }

  headless::Harness& h() { return *harness_; }
  Scene* scene() { return scene_; }
  const DrawList& frame() { return h().engine().director().lastDrawList(); }

  // Declared before the harness, so it is destroyed after it.
  Pictures pictures_;
  std::unique_ptr<headless::Harness> harness_;
  // Set once in SetUp. It does not follow a test that runs another scene.
  Scene* scene_ = nullptr;
};

// The quads of the last frame drawn for one picture, on screen.
inline std::vector<headless::DrawnQuad> onScreen(const headless::Harness& h,
                                                 const std::string& label) {
  // Quads drawn into a render texture are left out, since their place is in that texture and not
  // on screen.
  std::vector<headless::DrawnQuad> out;
  for (auto& q : h.drawnNamed(label))
    if (!q.inRenderTarget) out.push_back(q);
  return out;
}

inline bool near(const Rect& a, const Rect& b, float eps = 0.01f) {
  return std::abs(a.origin.x - b.origin.x) <= eps && std::abs(a.origin.y - b.origin.y) <= eps &&
         std::abs(a.size.width - b.size.width) <= eps &&
         std::abs(a.size.height - b.size.height) <= eps;
}

}  // namespace cb::widget_test
