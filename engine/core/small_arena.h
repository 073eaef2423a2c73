#pragma once
// Memory for the many small objects a frame walks (actions and the action manager's entries),
// handed out from big blocks in the order they are asked for: objects made one after another lie
// one after another, so a frame that steps them in that order reads memory straight through
// instead of jumping around the heap. Each 64 KB block hands out its unused rest in order, then
// the pieces freed back to it, and starts again from its beginning once all of its pieces are
// back; blocks are kept for reuse, never given back.
//
// Main thread only, like everything that makes and frees actions. Under AddressSanitizer every
// piece is a plain new/delete, so use after free is still caught.

#include <cstddef>

namespace cb::small_arena {

// The largest piece served from the blocks; anything larger is plain new.
constexpr size_t kLargest = 256;

void* allocate(size_t bytes);
void release(void* p, size_t bytes) noexcept;

}  // namespace cb::small_arena
