// The contact sheet through the game binary: one PNG of every animal in every expression and every
// item icon, rendered by the real renderer in a hidden window, with nothing missing from the pack.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "e2e/e2e_support.h"
#include "tests/support/png_file.h"

namespace fs = std::filesystem;

using e2e::readFile;
using e2e::TempDir;

TEST(ContactSheet, OnePictureOfEveryAnimalAndIconWithNothingMissing) {
  TempDir dir;
  const fs::path sheet = dir.path / "sheet.png";
  ASSERT_EQ(e2e::runGame("--contact-sheet " + sheet.string(), dir.path), 0)
      << readFile(dir.path / "err.txt");

  const std::string out = readFile(dir.path / "out.txt");
  std::smatch m;
  ASSERT_TRUE(std::regex_search(out, m, std::regex(R"(summary: .*missing_assets=(\d+))"))) << out;
  EXPECT_EQ(m[1], "0") << readFile(dir.path / "err.txt");

  std::string error;
  const cb::Image s = test_support::readPngFile(sheet.string(), &error);
  ASSERT_GT(s.width, 0) << error;
  EXPECT_EQ(s.width, 2560);
  EXPECT_EQ(s.height, 1600);

  // Every place on the sheet shows a picture: four rows of animals (five front looks, three side
  // looks), then a row of sixteen icons. A cell counts the pixels that differ from the paper in
  // its corner.
  auto pixel = [&](int x, int y) {
    return s.pixels.data() + (size_t(y) * size_t(s.width) + size_t(x)) * 4;
  };
  auto drawnIn = [&](int x0, int y0, int w, int h) {
    const uint8_t* paper = pixel(x0 + 4, y0 + 4);
    int count = 0;
    for (int y = y0; y < y0 + h; y += 2) {
      for (int x = x0; x < x0 + w; x += 2) {
        const uint8_t* p = pixel(x, y);
        count +=
            std::abs(p[0] - paper[0]) + std::abs(p[1] - paper[1]) + std::abs(p[2] - paper[2]) > 60;
      }
    }
    return count;
  };
  if (s.width == 2560 && s.height == 1600) {
    const int iconRow = 256, row = (1600 - iconRow) / 4, cell = 2560 / 8;
    for (int a = 0; a < 4; ++a) {
      for (int c = 0; c < 8; ++c) {
        EXPECT_GT(drawnIn(c * cell, a * row, cell, row * 4 / 5), 1000)
            << "nothing in the animal cell of row " << a << ", column " << c;
      }
    }
    for (int k = 0; k < 16; ++k) {
      EXPECT_GT(drawnIn(k * 160, 1600 - iconRow, 160, iconRow * 3 / 4), 500)
          << "nothing in icon cell " << k;
    }
  }
}
