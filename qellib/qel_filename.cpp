/*
 * Takes names apart by finding a cut position and copying the text on one side of it.
 * lastSeparator serves Short and BasePath directly, and BaseName and Extension through
 * extensionDot; FilePartPos serves DevicePart and FilePart. The last two methods edit the name in
 * place instead.
 */
#include "qel_filename.h"

namespace
{
const int kEnd = 2147483647;

bool isSeparator(char c)
{
    return c == '\\' || c == '/';
}
} // namespace

int cFileName::lastSeparator() const
{
    int back = RFind('\\', kEnd);
    int forward = RFind('/', kEnd);
    return back > forward ? back : forward;
}

int cFileName::extensionDot() const
{
    // In "dir.x\file" the dot at 3 lies before the separator at 5, so there is no extension.
    int dot = RFind('.', kEnd);
    return dot > lastSeparator() ? dot : -1;
}

cFileName cFileName::Short()
{
    int at = lastSeparator();
    return at > 0 ? cFileName(Mid(at + 1, GetLength())) : *this;
}

cFileName cFileName::BasePath()
{
    int at = lastSeparator();
    // Uses the same test as Short, so BasePath followed by Short gives back the whole name.
    return at > 0 ? cFileName(Left(at + 1)) : cFileName();
}

cFileName cFileName::BaseName()
{
    int dot = extensionDot();
    return dot >= 0 ? cFileName(Left(dot)) : *this;
}

cFileName cFileName::Extension()
{
    int dot = extensionDot();
    return dot >= 0 ? cFileName(Mid(dot + 1, GetLength())) : cFileName();
}

// A drive is its letter, the colon and the character after it. A network
// name runs to the separator after the share name, or to the end.
int cFileName::FilePartPos() const
{
    const cString& name = *this;
    if (GetLength() < 3)
        return 0;
    if (name[1] == ':')
        return 3;
    if (name[0] != name[1] || !isSeparator(name[0]))
        return 0;
    // For "\\srv\pub\x" server is 5 and share is 9, so the file part starts at 10. Only the
    // separator that opened the name is searched for.
    int server = Find(name[0], 2);
    if (server < 0)
        return 0;
    int share = Find(name[0], server + 1);
    return share < 0 ? GetLength() : share + 1;
}

cFileName cFileName::DevicePart()
{
    return cFileName(Left(FilePartPos()));
}

cFileName cFileName::FilePart()
{
    int at = FilePartPos();
    return cFileName(Mid(at, GetLength() - at));
}

bool cFileName::IsFullPath() const
{
    const cString& name = *this;
    if (GetLength() < 4)
        return false;
    return name[1] == ':' || (name[0] == name[1] && isSeparator(name[0]));
}

void cFileName::ConvertSlashesTo(char c)
{
    for (int i = 0; i < GetLength(); i++)
        if (isSeparator((*this)[i]))
            (*this)[i] = c;
}

void cFileName::MakeSureEndsWithSlash()
{
    if (!IsEmpty() && GetLast() != '\\')
        Add('\\');
}
