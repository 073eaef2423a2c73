// The browser's pack against the desktop's it was made from (content/web_pack): every picture
// the browser gets, palette or full-colour, within the difference web_pack::acceptable allows of
// the desktop's; every sound as loud; and nothing of the desktop pack left out.

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/web_pack/picture.h"
#include "content/web_pack/sound.h"

namespace fs = std::filesystem;

namespace {

std::vector<uint8_t> bytesOf(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

const fs::path kDesktop = CB_ASSETS;
const fs::path kWeb = fs::path(CB_BINARY_DIR) / "web-pack" / "files";

}  // namespace

TEST(WebPack, EveryPictureLooksAsOnTheDesktopAndEverySoundIsAsLoud) {
  ASSERT_TRUE(fs::is_directory(kWeb)) << kWeb << ": build the web_pack target";
  int pictures = 0, palettes = 0, sounds = 0;
  double worstMean = 0;
  std::string worst;
  for (const auto& f : fs::directory_iterator(kDesktop)) {
    const std::string name = f.path().filename().string();
    if (name.rfind("Web_Icon", 0) == 0) continue;  // the site's icons, not the pack's
    const fs::path web = kWeb / name;
    ASSERT_TRUE(fs::is_regular_file(web)) << name << " is not in the browser's pack";
    const std::vector<uint8_t> a = bytesOf(f.path()), b = bytesOf(web);
    const std::string ext = f.path().extension().string();
    if (ext == ".png") {
      web_pack::Rgba desktop, browser;
      std::string error;
      ASSERT_TRUE(web_pack::readPng(a, desktop, error)) << name << ": " << error;
      ASSERT_TRUE(web_pack::readPng(b, browser, error)) << name << " (browser): " << error;
      const web_pack::Difference d = web_pack::difference(desktop, browser);
      EXPECT_TRUE(web_pack::acceptable(d)) << name << ": mean " << d.mean << ", " << d.visible * 100
                                           << " % of pixels past " << web_pack::kVisibleStep;
      if (d.mean > worstMean) worstMean = d.mean, worst = name;
      ++pictures;
      palettes += b != a;
    } else if (ext == ".mp3") {
      web_pack::Sound desktop, browser;
      std::string error;
      ASSERT_TRUE(web_pack::decodeMp3(a, desktop, error)) << name << ": " << error;
      ASSERT_TRUE(web_pack::decodeMp3(b, browser, error)) << name << " (browser): " << error;
      EXPECT_LE(
          std::abs(web_pack::loudnessDb(browser.samples) - web_pack::loudnessDb(desktop.samples)),
          web_pack::kMaxLoudnessChange)
          << name;
      ++sounds;
    } else {
      EXPECT_EQ(a, b) << name << " changed on its way to the browser";
    }
  }
  EXPECT_GT(pictures, 50);
  EXPECT_GT(palettes, pictures / 2) << "most pictures go as palettes";
  EXPECT_GT(sounds, 20);
  std::printf("%d pictures (%d as palettes), worst mean difference %.2f (%s); %d sounds\n",
              pictures, palettes, worstMean, worst.c_str(), sounds);
}

// The difference measure itself: a transparent pixel's colour is nothing, a visible one counts
// by its premultiplied channels.
TEST(WebPack, TheDifferenceIsWhatShowsOnScreen) {
  web_pack::Rgba a;
  a.width = 4;
  a.height = 1;
  a.pixels = {10, 20, 30, 0, 200, 0, 0, 255, 100, 100, 100, 128, 0, 0, 0, 255};
  web_pack::Rgba b = a;
  b.pixels[0] = 250;  // under alpha 0: unseen
  EXPECT_EQ(web_pack::difference(a, b).mean, 0);
  b.pixels[4] = 150;  // 50 on an opaque pixel
  b.pixels[8] = 160;  // 60 at half alpha: 30 on screen
  const web_pack::Difference d = web_pack::difference(a, b);
  EXPECT_EQ(d.largest, 50);
  EXPECT_DOUBLE_EQ(d.mean, (50 + 30) / 4.0);
  EXPECT_DOUBLE_EQ(d.visible, 2 / 4.0);
  EXPECT_FALSE(web_pack::acceptable(d));
  b.width = 2;
  EXPECT_EQ(web_pack::difference(a, b).largest, 255);  // sizes differ
}
