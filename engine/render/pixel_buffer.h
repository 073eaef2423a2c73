#pragma once
// The bytes of a picture. Like a std::vector<uint8_t> for the few things pictures need, and it
// can take over a block a decoder allocated with malloc, so decoded pixels go to the upload
// without a copy.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace cb {

class PixelBuffer {
 public:
  PixelBuffer() = default;
  // `size` bytes of `value`.
  PixelBuffer(size_t size, uint8_t value) { assign(size, value); }
  ~PixelBuffer() { std::free(data_); }
  PixelBuffer(const PixelBuffer& other);
  PixelBuffer& operator=(const PixelBuffer& other);
  PixelBuffer(PixelBuffer&& other) noexcept : data_(other.data_), size_(other.size_) {
    other.data_ = nullptr;
    other.size_ = 0;
  }
  PixelBuffer& operator=(PixelBuffer&& other) noexcept;

  // Takes over `size` bytes at `data`, allocated with malloc (they are freed with free).
  static PixelBuffer adopt(uint8_t* data, size_t size);

  size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  uint8_t* data() { return data_; }
  const uint8_t* data() const { return data_; }
  uint8_t& operator[](size_t i) { return data_[i]; }
  const uint8_t& operator[](size_t i) const { return data_[i]; }
  uint8_t* begin() { return data_; }
  uint8_t* end() { return data_ + size_; }
  const uint8_t* begin() const { return data_; }
  const uint8_t* end() const { return data_ + size_; }

  void clear();
  // Keeps the first bytes; new bytes are 0. False (and unchanged) when memory runs out.
  bool resize(size_t size);
  // `size` bytes of `value`; false (and empty) when memory runs out.
  bool assign(size_t size, uint8_t value);

  friend bool operator==(const PixelBuffer& a, const PixelBuffer& b);

 private:
  uint8_t* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace cb
