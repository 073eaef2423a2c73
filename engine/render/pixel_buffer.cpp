/*
 * Owns one block from the malloc family together with its size. Copies allocate a block of their
 * own and end up empty if that fails; moves take the block and null the source, so it is not freed
 * twice.
 */
#include "engine/render/pixel_buffer.h"

#include <cstring>

namespace cb {

PixelBuffer::PixelBuffer(const PixelBuffer& other) {
  if (other.size_ && resize(other.size_)) std::memcpy(data_, other.data_, size_);
}

PixelBuffer& PixelBuffer::operator=(const PixelBuffer& other) {
  if (this == &other) return *this;
  clear();
  if (other.size_ && resize(other.size_)) std::memcpy(data_, other.data_, size_);
  return *this;
}

PixelBuffer& PixelBuffer::operator=(PixelBuffer&& other) noexcept {
  if (this == &other) return *this;
  std::free(data_);
  data_ = other.data_;
  size_ = other.size_;
  other.data_ = nullptr;
  other.size_ = 0;
  return *this;
}

PixelBuffer PixelBuffer::adopt(uint8_t* data, size_t size) {
  PixelBuffer b;
  b.data_ = data;
  b.size_ = data ? size : 0;
  return b;
}

void PixelBuffer::clear() {
  std::free(data_);
  data_ = nullptr;
  size_ = 0;
}

bool PixelBuffer::resize(size_t size) {
  if (size == size_) return true;
  if (size == 0) {
    clear();
    return true;
  }
  // The result goes into a separate pointer because a failed realloc leaves the old block
  // allocated and still owned here. With a null data_ it acts as malloc.
  auto* grown = static_cast<uint8_t*>(std::realloc(data_, size));
  if (!grown) return false;
  if (size > size_) std::memset(grown + size_, 0, size - size_);
  data_ = grown;
  size_ = size;
  return true;
}

bool PixelBuffer::assign(size_t size, uint8_t value) {
  clear();
  if (size == 0) return true;
  data_ = static_cast<uint8_t*>(std::malloc(size));
  if (!data_) return false;
  std::memset(data_, value, size);
  size_ = size;
  return true;
}

bool operator==(const PixelBuffer& a, const PixelBuffer& b) {
  // The size test keeps null pointers of empty buffers away from memcmp.
  return a.size_ == b.size_ && (a.size_ == 0 || std::memcmp(a.data_, b.data_, a.size_) == 0);
}

}  // namespace cb
