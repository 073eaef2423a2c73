#pragma once
// A PNG's structure checked without decoding a pixel: the signature, an IHDR first with a layout
// PNG allows, every chunk inside the file with a matching CRC, a palette before the pixels of a
// palette picture, at least one IDAT, and IEND at the end. This finds a truncated or damaged
// file (a flipped byte anywhere fails its chunk's CRC) for the cost of one CRC pass, a small
// part of what inflating and unfiltering the pixels costs. What it cannot see is a compressed
// stream that was written wrong and checksummed afterwards.

#include <cstddef>
#include <string>

#include "engine/assets/image_decoder.h"

namespace cb::core {

// True when the bytes are a sound PNG; `info` gets its size. False with `error` saying what is
// wrong ("the IDAT chunk at byte 1234 fails its CRC").
bool checkPngStructure(const unsigned char* data, size_t size, ImageInfo& info, std::string& error);

// The decoder for runs that never show a pixel (headless): the size from the header, every file
// checked as above, so a broken picture is still found and reported; no pixels.
class PngCheckDecoder : public ImageDecoder {
 public:
  bool probe(const unsigned char* data, size_t size, ImageInfo& out, std::string& error) override;
  bool decode(const unsigned char* data, size_t size, Image& out, std::string& error) override;
  bool check(const unsigned char* data, size_t size, std::string& error) override;
  bool givesPixels() const override { return false; }
  // A particle file's embedded picture is unpacked as for runs that show pixels (stb's inflate),
  // so it is sized and checked the same way.
  bool inflate(const unsigned char* data, size_t size, size_t maxBytes,
               std::vector<unsigned char>& out, std::string& error) override;
};

}  // namespace cb::core
