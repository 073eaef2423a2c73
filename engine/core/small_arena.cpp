#include "engine/core/small_arena.h"

#include <algorithm>
#include <array>
#include <memory>
#include <vector>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define CB_PLAIN_PIECES 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define CB_PLAIN_PIECES 1
#endif

namespace cb::small_arena {

#ifndef CB_PLAIN_PIECES
namespace {

constexpr size_t kGrain = 16;  // every piece is a multiple of this, aligned to it
constexpr size_t kClasses = kLargest / kGrain;
constexpr size_t kBlock = 64 * 1024;

struct FreePiece {
  FreePiece* next;
};

struct Arena {
  std::array<FreePiece*, kClasses> free{};
  std::vector<std::unique_ptr<unsigned char[]>> blocks;
  unsigned char* at = nullptr;  // the unused rest of the newest block
  size_t left = 0;

  void* take(size_t cls) {
    if (FreePiece* p = free[cls]) {
      free[cls] = p->next;
      return p;
    }
    const size_t size = (cls + 1) * kGrain;
    if (left < size) {
      // The rest of the old block is small: it goes on the free lists piece by piece.
      while (left >= kGrain) {
        const size_t c = std::min(left / kGrain, kClasses) - 1;
        give(at, c);
        at += (c + 1) * kGrain;
        left -= (c + 1) * kGrain;
      }
      blocks.emplace_back(new unsigned char[kBlock]);
      at = blocks.back().get();
      left = kBlock;
    }
    void* p = at;
    at += size;
    left -= size;
    return p;
  }
  void give(void* p, size_t cls) {
    auto* piece = static_cast<FreePiece*>(p);
    piece->next = free[cls];
    free[cls] = piece;
  }
};

Arena& arena() {
  // Never destroyed: pieces may be freed by static objects' destructors at exit.
  static Arena* a = new Arena;
  return *a;
}

size_t classOf(size_t bytes) {
  return (bytes + kGrain - 1) / kGrain - 1;
}

}  // namespace
#endif

void* allocate(size_t bytes) {
#ifdef CB_PLAIN_PIECES
  return ::operator new(bytes);
#else
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) return ::operator new(bytes);
  return arena().take(classOf(bytes));
#endif
}

void release(void* p, size_t bytes) noexcept {
  if (!p) return;
#ifdef CB_PLAIN_PIECES
  ::operator delete(p);
#else
  if (bytes == 0) bytes = 1;
  if (bytes > kLargest) {
    ::operator delete(p);
    return;
  }
  arena().give(p, classOf(bytes));
#endif
}

}  // namespace cb::small_arena
