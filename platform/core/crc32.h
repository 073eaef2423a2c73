#pragma once
// The CRC-32 of PNG chunks (ISO 3309, the polynomial 0xEDB88320, as zlib and the PNG standard
// compute it).
//
// Where the build has zlib (every desktop build) it is zlib's crc32, the fastest there is; the
// browser build has no zlib and computes it eight bytes at a step with slicedCrc32, which gives
// the same value for any bytes.

#include <cstddef>
#include <cstdint>

namespace cb::core {

uint32_t crc32Of(const unsigned char* data, size_t size);

// Slice-by-8: eight table look-ups per eight bytes instead of one per byte.
uint32_t slicedCrc32(const unsigned char* data, size_t size);

}  // namespace cb::core
