// The few Windows names that the headers of the plug-in system and the sound
// system declare members with, for their native build in the thread and
// memory checks. Only the types exist; the Windows-only classes behind them
// (libraries, registry, DirectSound, waveOut, ACM) are stand-ins that
// refuse (winstub.cpp), so the native build runs the portable paths: the
// silent output, WAVE sound and streams registered by the test.
#pragma once

#include <cstdint>

#define __cdecl
#define __stdcall

typedef unsigned long DWORD;
typedef int BOOL;
typedef unsigned int MMRESULT;
typedef long HRESULT;
typedef const char* LPCSTR;
typedef void* HANDLE;
typedef struct sStubInstance* HINSTANCE;
typedef HINSTANCE HMODULE;
typedef struct sStubWindow* HWND;
typedef struct sStubKey* HKEY;
typedef DWORD REGSAM;
typedef struct sStubWaveOut* HWAVEOUT;
typedef struct sStubAcmStream* HACMSTREAM;
struct IDirectSound;
struct IDirectSoundBuffer;

#define HKEY_LOCAL_MACHINE (reinterpret_cast<HKEY>(uintptr_t(0x80000002)))
#define GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT 2
#define GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS 4

// As the platform lays them out: the sound files' format chunks are read
// by this size.
#pragma pack(push, 1)
struct WAVEFORMATEX
{
    uint16_t wFormatTag;
    uint16_t nChannels;
    uint32_t nSamplesPerSec;
    uint32_t nAvgBytesPerSec;
    uint16_t nBlockAlign;
    uint16_t wBitsPerSample;
    uint16_t cbSize;
};
#pragma pack(pop)
static_assert(sizeof(WAVEFORMATEX) == 18, "WAVEFORMATEX is 18 bytes");

struct WAVEHDR
{
    char* lpData;
    DWORD dwBufferLength;
    DWORD dwFlags;
};

struct ACMSTREAMHEADER
{
    DWORD cbStruct;
};

// Finds no module: no address lies in a plug-in library natively.
BOOL GetModuleHandleExA(DWORD flags, LPCSTR address, HMODULE* module);
