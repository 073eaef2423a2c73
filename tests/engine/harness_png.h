/*
 * Builds a single-colour PNG in memory and writes byte vectors to disk. makePng emits the
 * signature, then passes the header, the zlib-packed rows and the empty end chunk through one
 * helper that frames each of them. writeFile takes bytes of any kind, so it serves for other test
 * files as well.
 */
#pragma once
// Writes small real PNG files for tests (RGBA8, one IDAT), so pictures have true sizes.

#include <zlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace cb::testing {

inline std::vector<unsigned char> makePng(uint32_t w, uint32_t h, uint32_t rgba = 0xff0000ff) {
  auto be32 = [](std::vector<unsigned char>& out, uint32_t v) {
    // Most significant byte first, as PNG requires: 0xff0000ff becomes ff 00 00 ff, opaque red.
    for (int s = 24; s >= 0; s -= 8) out.push_back(static_cast<unsigned char>(v >> s));
  };
  // The length counts the data alone, while the CRC covers the type and the data.
  auto chunk = [&](std::vector<unsigned char>& out, const char* type,
                   const std::vector<unsigned char>& data) {
    be32(out, static_cast<uint32_t>(data.size()));
    std::vector<unsigned char> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    out.insert(out.end(), body.begin(), body.end());
    be32(out, static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size()))));
  };
  std::vector<unsigned char> png = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<unsigned char> ihdr;
  be32(ihdr, w);
  be32(ihdr, h);
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  chunk(png, "IHDR", ihdr);
  std::vector<unsigned char> raw;
  for (uint32_t y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    for (uint32_t x = 0; x < w; ++x) be32(raw, rgba);
  }
  // compressBound gives the worst case; compress then stores the real length in packedSize, and
  // the resize drops the unused tail.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  compress(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()));
  packed.resize(packedSize);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});
  return png;
}

inline void writeFile(const std::string& path, const std::vector<unsigned char>& bytes) {
  std::ofstream f(path, std::ios::binary);
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace cb::testing
