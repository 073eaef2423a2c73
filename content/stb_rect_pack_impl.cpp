// The one place the stb_rect_pack implementation is compiled.
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb_rect_pack.h>
