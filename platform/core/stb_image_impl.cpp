// The one place stb_image is compiled: PNG only (every picture of ours is a PNG), from memory
// only (the decoders take bytes; no file is opened here). Its allocations are malloc's, so a
// decoded picture's buffer can be handed on as it is (PixelBuffer::adopt).
#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_PNG
#define STBI_NO_STDIO
#define STBI_MALLOC(size) std::malloc(size)
#define STBI_REALLOC(p, size) std::realloc(p, size)
#define STBI_FREE(p) std::free(p)
#include <stb_image.h>
