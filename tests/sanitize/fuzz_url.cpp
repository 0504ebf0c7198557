// cUrl parts of any text: each part is a piece of the text, and the pieces
// put together give the text again.
#include "fuzz_check.h"
#include "qel_url.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    cString text = gFuzzText(data, size);
    cUrl url(text);
    cString protocol = url.GetProtocol();
    cString fullFile = url.GetFullFile();
    cString location = url.GetLocation();
    cString file = url.GetFile();
    cString path = url.GetPath();

    FUZZ_CHECK(gSameBytes(url.GetText(), text));
    if (text.Find("://", 3, 0) >= 0)
        FUZZ_CHECK(gSameBytes(gJoined(gJoined(protocol, "://"), fullFile), text));
    else
        FUZZ_CHECK(protocol.IsEmpty() && gSameBytes(fullFile, text));
    FUZZ_CHECK(protocol.Find("://", 3, 0) < 0);
    FUZZ_CHECK(gSameBytes(gJoined(location, file), text));
    FUZZ_CHECK(file.Find('\\', 0) < 0 && file.Find('/', 0) < 0);
    FUZZ_CHECK(location.IsEmpty() || location.GetLast() == '\\' || location.GetLast() == '/');
    FUZZ_CHECK(path.GetLength() <= fullFile.GetLength());
    FUZZ_CHECK(path.IsEmpty() || text.Find(path, 0) >= 0);
    return 0;
}
