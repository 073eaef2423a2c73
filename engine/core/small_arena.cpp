#include "engine/core/small_arena.h"

#include <array>
#include <cstdint>
#include <cstdlib>
#include <new>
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
// Blocks are aligned to their size, so a piece finds its block from its own address.
constexpr size_t kBlock = 64 * 1024;

struct FreePiece {
  FreePiece* next;
};

// A block hands out pieces from its unused rest in order, then the pieces freed back to it. When
// its last piece comes back it starts again from the beginning, so the objects of a scene made
// after the last one's went lie in order again (a list of freed pieces shared by all blocks would
// hand them out in the order they died, scattered over the heap).
struct Block {
  size_t live = 0;
  unsigned char* at = nullptr;
  unsigned char* end = nullptr;
  std::array<FreePiece*, kClasses> free{};

  unsigned char* first() { return reinterpret_cast<unsigned char*>(this) + kHeader; }
  bool canTake(size_t cls) const {
    return free[cls] || size_t(end - at) >= (cls + 1) * kGrain;
  }
  void* take(size_t cls) {
    ++live;
    const size_t size = (cls + 1) * kGrain;
    if (size_t(end - at) >= size) {
      void* p = at;
      at += size;
      return p;
    }
    FreePiece* p = free[cls];
    free[cls] = p->next;
    return p;
  }
  void give(void* p, size_t cls) {
    if (--live == 0) {
      at = first();
      free.fill(nullptr);
      return;
    }
    auto* piece = static_cast<FreePiece*>(p);
    piece->next = free[cls];
    free[cls] = piece;
  }
  static constexpr size_t kHeader = (sizeof(size_t) + 2 * sizeof(void*) +
                                     kClasses * sizeof(void*) + kGrain - 1) / kGrain * kGrain;
};

struct Arena {
  std::vector<Block*> blocks;
  Block* current = nullptr;

  void* take(size_t cls) {
    if (current && current->canTake(cls)) return current->take(cls);
    // Another block with room at its end (a fresh or emptied one) first, then one with a freed
    // piece of this size, then a new block.
    Block* room = nullptr;
    for (Block* b : blocks) {
      if (size_t(b->end - b->at) >= (cls + 1) * kGrain) {
        room = b;
        break;
      }
      if (!room && b->free[cls]) room = b;
    }
    if (!room) {
      void* memory = std::aligned_alloc(kBlock, kBlock);
      if (!memory) throw std::bad_alloc();
      room = new (memory) Block;
      room->at = room->first();
      room->end = static_cast<unsigned char*>(memory) + kBlock;
      blocks.push_back(room);
    }
    current = room;
    return room->take(cls);
  }
  static void give(void* p, size_t cls) {
    auto* block = reinterpret_cast<Block*>(reinterpret_cast<uintptr_t>(p) & ~(kBlock - 1));
    block->give(p, cls);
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
  Arena::give(p, classOf(bytes));
#endif
}

}  // namespace cb::small_arena
