// The implementations of stb_image (BMP and JPEG, from memory only) and
// stb_image_write, compiled once for the plug-in library. The build realigns
// the stack for SSE2 (-mstackrealign), so the JPEG decoder may use it on
// 32-bit MinGW too. stb_image gets zeroed memory: a damaged JPEG (a
// progressive one without its first DC scan) decodes blocks it never
// filled, which are then zeros rather than what an earlier picture left.
#include <cstdlib>
#define STBI_MALLOC(size) calloc(1, size)
#define STBI_REALLOC(pointer, size) realloc(pointer, size)
#define STBI_FREE(pointer) free(pointer)
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_BMP
#define STBI_ONLY_JPEG
#define STBI_NO_STDIO
#define STBI_MINGW_ENABLE_SSE2
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STBI_WRITE_NO_STDIO
#include <stb_image.h>
#include <stb_image_write.h>
