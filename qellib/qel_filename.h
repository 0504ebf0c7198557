// cFileName: a cString that knows the shape of a Windows file name: an
// optional device part (a drive such as "C:\" or a share such as
// "\\server\share\"), directories separated by '\' or '/', a file name and
// an extension after the last dot. Names are taken apart purely as text;
// the file system is never touched. Every part is returned as a new name.
#pragma once

#include "qel_api.h"
#include "qel_string.h"

class QELAPI cFileName : public cString
{
public:
    cFileName() {}
    cFileName(const char* s) : cString(s) {}
    cFileName(const cString& s) : cString(s) {}
    cFileName(const cFileName& s) : cString(s) {}
    using cString::operator=;
    cFileName& operator=(const cFileName& s)
    {
        cString::operator=(s);
        return *this;
    }

    // The text after the last separator; the whole name when there is no
    // separator or the last one is the first character.
    cFileName Short();
    // The text up to and including the last separator; empty when there is
    // none or it is the first character.
    cFileName BasePath();
    // The name without its extension, directories included.
    cFileName BaseName();
    // The text after the last dot of the file name, without the dot.
    cFileName Extension();
    // Length of the device part; 0 when there is none.
    int FilePartPos() const;
    cFileName DevicePart();
    cFileName FilePart();
    // At least 4 characters and a drive colon or a leading double separator.
    bool IsFullPath() const;
    void ConvertSlashesTo(char c);
    // Appends '\' unless the name already ends with one (a '/' does not
    // count). An empty name stays empty: it names the current directory,
    // and a lone '\' would name the root instead.
    void MakeSureEndsWithSlash();

private:
    // Position of the last '\' or '/', whichever lies further right; -1.
    int lastSeparator() const;
    // Position of the extension's dot, or -1 when the last dot is not
    // behind the last separator.
    int extensionDot() const;
};
