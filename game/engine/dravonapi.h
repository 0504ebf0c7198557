// Export and import of the engine library Dravon's classes and functions.
// The portable part (pixel formats, bitmaps, blitter) also builds natively,
// where nothing is exported.
#pragma once

#if defined(DRAVON_BUILD)
#define DRAVONAPI __declspec(dllexport)
#elif defined(_WIN32)
#define DRAVONAPI __declspec(dllimport)
#else
#define DRAVONAPI
#endif
