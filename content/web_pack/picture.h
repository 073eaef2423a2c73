#pragma once
// The web pack's pictures: a PNG of the desktop pack read into straight RGBA, turned into a
// palette PNG with libimagequant (the library of pngquant), and the difference between two
// pictures as a child would see it (premultiplied, that is over whatever lies below).

#include <cstdint>
#include <string>
#include <vector>

namespace web_pack {

struct Rgba {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> pixels;  // straight alpha, rows from the top
};

// False with `error` when the bytes are not a PNG libpng can read.
bool readPng(const std::vector<uint8_t>& bytes, Rgba& out, std::string& error);

// How far apart two pictures of one size are. Each pixel's distance is the largest difference
// of its premultiplied red, green, blue or alpha (0 to 255): what changes on screen wherever it
// is drawn, so a change in a fully transparent pixel's colour counts for nothing.
struct Difference {
  double mean = 0;     // over all pixels
  double visible = 0;  // the share of pixels more than kVisibleStep apart
  int largest = 0;
};
inline constexpr int kVisibleStep = 24;
Difference difference(const Rgba& a, const Rgba& b);

// What the web pack accepts for a quantised picture; a picture over either is kept full-colour.
// The art is flat colours, soft shading and dark outlines: a mean below 1.0 of 255 with at most
// 1 % of pixels a step of more than 24 apart is below what the browser test already takes as the
// same picture (the shop against the desktop's: mean under 3, under 1 % more than 48 apart) and,
// looked at side by side, shows no banding on the shading.
inline constexpr double kMaxMean = 1.0;
inline constexpr double kMaxVisible = 0.01;
bool acceptable(const Difference& d);

struct Quantised {
  std::vector<uint8_t> png;  // the palette PNG
  int colours = 0;
  Difference difference;  // against the original
};
// A palette PNG of at most 256 colours (transparent ones in its tRNS), dithered, written with
// zlib's best compression; false with `error` when libimagequant or libpng fail.
bool quantise(const Rgba& picture, Quantised& out, std::string& error);

}  // namespace web_pack
