// The one place stb_image_write is compiled: PNG into memory only (the driver saves the bytes).
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image_write.h>
