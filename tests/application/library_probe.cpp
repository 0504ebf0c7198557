// A library with one export, for the dynamic-library tests.
extern "C" __declspec(dllexport) int __cdecl qelProbe()
{
    return 42;
}
