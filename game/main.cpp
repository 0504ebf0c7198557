// The program's entry: drives the one application object through Init,
// Run and Finish and the ordered shutdown.
#include "shavegame.h"

#include "qel_program.h"

#include <windows.h>

// Nothing is called on it; it exists as the engine asks.
static cFastFloat gFastFloat;

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    if (!cApplication::GetInstance())
    {
        MessageBoxA(nullptr, "No application found", "Fatal Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    gRunApplication(cApplication::atGame);
    return 0;
}
