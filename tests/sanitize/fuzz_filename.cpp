// cFileName parts of any text: the device part and the file part, the base
// path and the short name, the base name and the extension each put
// together give the name again; the slash conversions keep the length.
#include "fuzz_check.h"
#include "qel_filename.h"

namespace
{
bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}

int lastSeparator(const cString& name)
{
    int back = name.RFind('\\', 2147483647);
    int forward = name.RFind('/', 2147483647);
    return back > forward ? back : forward;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cFileName name(gFuzzText(data, size));
    const int length = name.GetLength();

    int device = name.FilePartPos();
    FUZZ_CHECK(device >= 0 && device <= length);
    FUZZ_CHECK(gSameBytes(gJoined(name.DevicePart(), name.FilePart()), name));

    int separator = lastSeparator(name);
    if (separator > 0)
        FUZZ_CHECK(gSameBytes(gJoined(name.BasePath(), name.Short()), name));
    else
        FUZZ_CHECK(name.BasePath().IsEmpty() && gSameBytes(name.Short(), name));

    cFileName extension = name.Extension();
    cFileName base = name.BaseName();
    if (base.GetLength() < length)
        FUZZ_CHECK(gSameBytes(gJoined(gJoined(base, "."), extension), name));
    else
        FUZZ_CHECK(extension.IsEmpty() && gSameBytes(base, name));
    for (int i = 0; i < extension.GetLength(); i++)
        FUZZ_CHECK(!isSeparator(extension[i]));

    FUZZ_CHECK(!name.IsFullPath() || length >= 4);

    cFileName slashes(name);
    slashes.ConvertSlashesTo('/');
    FUZZ_CHECK(slashes.GetLength() == length && slashes.Find('\\', 0) < 0);
    cFileName ended(name);
    ended.MakeSureEndsWithSlash();
    FUZZ_CHECK(length == 0 ? ended.IsEmpty() : ended.GetLast() == '\\');
    FUZZ_CHECK(ended.GetLength() - length == (length > 0 && name.GetLast() != '\\' ? 1 : 0));
    return 0;
}
