// The CRC-32 the PNG checks use: zlib's on the desktop, the sliced one in the browser build.
// Both must give zlib's value for any bytes: every file of the content pack, and random bytes of
// every length around the eight-byte steps, starting at every alignment.

#include <gtest/gtest.h>
#include <zlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <vector>

#include "platform/core/crc32.h"

namespace {

uint32_t zlibCrc(const unsigned char* p, size_t n) {
  return static_cast<uint32_t>(crc32(crc32(0L, Z_NULL, 0), p, static_cast<uInt>(n)));
}

}  // namespace

TEST(PngCrc, BothGiveZlibsValueOverThePackAndRandomBytes) {
  size_t files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(CB_ASSETS)) {
    if (!entry.is_regular_file()) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::vector<unsigned char> bytes{std::istreambuf_iterator<char>(in), {}};
    SCOPED_TRACE(entry.path().filename().string());
    EXPECT_EQ(cb::core::slicedCrc32(bytes.data(), bytes.size()),
              zlibCrc(bytes.data(), bytes.size()));
    EXPECT_EQ(cb::core::crc32Of(bytes.data(), bytes.size()), zlibCrc(bytes.data(), bytes.size()));
    ++files;
  }
  EXPECT_GT(files, 49u);  // the atlases' pages at least

  std::mt19937 random(23);
  std::vector<unsigned char> bytes(1 << 20);
  for (unsigned char& b : bytes) b = static_cast<unsigned char>(random());
  for (size_t start = 0; start < 8; ++start) {
    for (size_t length = 0; length <= 67; ++length) {
      SCOPED_TRACE(::testing::Message() << "start " << start << ", length " << length);
      ASSERT_EQ(cb::core::slicedCrc32(&bytes[start], length), zlibCrc(&bytes[start], length));
    }
  }
  EXPECT_EQ(cb::core::slicedCrc32(bytes.data(), bytes.size()),
            zlibCrc(bytes.data(), bytes.size()));
  EXPECT_EQ(cb::core::slicedCrc32(nullptr, 0), 0u);
}
