// cFileName: the parts of drive, network, relative and odd names, the
// separator rules and the in-place edits.
#include "qel_filename.h"

#include <gtest/gtest.h>

#include <string>

// Checks how cFileName splits a name into parts and edits it in place. A table pairs each name
// with the expected result of each part accessor, and PartsOfNames builds a fresh cFileName per
// row, queries it and last confirms that the name itself is unchanged. Two further tests cover the
// slash edits and copying and assignment. Parts go through text() so that gtest compares and
// prints them as std::string. The size assertion keeps cFileName free of data members that would
// enlarge it beyond cString.
static_assert(sizeof(cFileName) == sizeof(cString), "a file name is a plain string");

namespace
{
// The columns are tied together: in each row m_BasePath followed by m_Short gives back m_Name, and
// so does m_DevicePart followed by m_FilePart. A new row should keep both sums.
struct sNameCase
{
    const char* m_Name;
    const char* m_Short;
    const char* m_BasePath;
    const char* m_BaseName;
    const char* m_Extension;
    int m_FilePartPos;
    const char* m_DevicePart;
    const char* m_FilePart;
    bool m_IsFullPath;
};

const sNameCase gNames[] = {
    {R"(C:\games\data\level1.map)", "level1.map", R"(C:\games\data\)", R"(C:\games\data\level1)", "map", 3, R"(C:\)",
     R"(games\data\level1.map)", true},
    {"data/menu.cfg", "menu.cfg", "data/", "data/menu", "cfg", 0, "", "data/menu.cfg", false},
    // The last separator is whichever of '\' and '/' lies further right.
    {R"(a/b\c)", "c", R"(a/b\)", R"(a/b\c)", "", 0, "", R"(a/b\c)", false},
    {R"(a\b/c)", "c", R"(a\b/)", R"(a\b/c)", "", 0, "", R"(a\b/c)", false},
    {"readme", "readme", "", "readme", "", 0, "", "readme", false},
    {"", "", "", "", "", 0, "", "", false},
    // A separator only at the start does not split.
    {R"(\file.txt)", R"(\file.txt)", "", R"(\file)", "txt", 0, "", R"(\file.txt)", false},
    // A dot inside a directory name is no extension.
    {R"(c:\ver1.2\notes)", "notes", R"(c:\ver1.2\)", R"(c:\ver1.2\notes)", "", 3, R"(c:\)", R"(ver1.2\notes)", true},
    {"archive.tar.gz", "archive.tar.gz", "", "archive.tar", "gz", 0, "", "archive.tar.gz", false},
    {".profile", ".profile", "", "", "profile", 0, "", ".profile", false},
    {R"(\\server\share\dir\f.txt)", "f.txt", R"(\\server\share\dir\)", R"(\\server\share\dir\f)", "txt", 15,
     R"(\\server\share\)", R"(dir\f.txt)", true},
    {R"(\\server\share)", "share", R"(\\server\)", R"(\\server\share)", "", 14, R"(\\server\share)", "", true},
    {R"(\\server)", "server", R"(\\)", R"(\\server)", "", 0, "", R"(\\server)", true},
    {"//host/vol/x.y", "x.y", "//host/vol/", "//host/vol/x", "y", 11, "//host/vol/", "x.y", true},
    // A network name ends at the separator it began with.
    {R"(\\server/share)", "share", R"(\\server/)", R"(\\server/share)", "", 0, "", R"(\\server/share)", true},
    // A drive is its letter, the colon and whatever follows them.
    {"C:x", "C:x", "", "C:x", "", 3, "C:x", "", false},
    {R"(C:\)", "", R"(C:\)", R"(C:\)", "", 3, R"(C:\)", "", false},
    {R"(C:\a)", "a", R"(C:\)", R"(C:\a)", "", 3, R"(C:\)", "a", true},
};

std::string text(const cString& s)
{
    // The explicit length keeps bytes after an embedded NUL in the comparison.
    return std::string(s.GetReadPtr(), s.GetLength());
}
} // namespace

TEST(FileName, PartsOfNames)
{
    for (const sNameCase& c : gNames)
    {
        SCOPED_TRACE(c.m_Name);
        cFileName name(c.m_Name);
        EXPECT_EQ(text(name.Short()), c.m_Short);
        EXPECT_EQ(text(name.BasePath()), c.m_BasePath);
        EXPECT_EQ(text(name.BaseName()), c.m_BaseName);
        EXPECT_EQ(text(name.Extension()), c.m_Extension);
        EXPECT_EQ(name.FilePartPos(), c.m_FilePartPos);
        EXPECT_EQ(text(name.DevicePart()), c.m_DevicePart);
        EXPECT_EQ(text(name.FilePart()), c.m_FilePart);
        EXPECT_EQ(name.IsFullPath(), c.m_IsFullPath);
        // Comes after the accessors, so one that cut or changed the name in place fails here.
        EXPECT_EQ(text(name), c.m_Name) << "taking parts changed the name";
    }
}

TEST(FileName, InPlaceEdits)
{
    struct sEdit
    {
        const char* m_Name;
        void (*m_Edit)(cFileName&);
        const char* m_Result;
    };
    // Lambdas without captures convert to the plain function pointer in sEdit.
    auto toSlash = [](cFileName& n) { n.ConvertSlashesTo('/'); };
    auto toBackslash = [](cFileName& n) { n.ConvertSlashesTo('\\'); };
    auto endSlash = [](cFileName& n) { n.MakeSureEndsWithSlash(); };
    // Only a backslash counts as a closing slash, so "dir/" gains a second separator, and an empty
    // name stays empty instead of turning into a root.
    const sEdit edits[] = {
        {R"(a\b/c)", toSlash, "a/b/c"},
        {R"(a\b/c)", toBackslash, R"(a\b\c)"},
        {"no separators", toSlash, "no separators"},
        {"dir", endSlash, R"(dir\)"},
        {R"(dir\)", endSlash, R"(dir\)"},
        {"dir/", endSlash, R"(dir/\)"},
        {"", endSlash, ""},
    };
    for (const sEdit& e : edits)
    {
        SCOPED_TRACE(e.m_Name);
        cFileName name(e.m_Name);
        e.m_Edit(name);
        EXPECT_EQ(text(name), e.m_Result);
    }
}

TEST(FileName, CopiesAndAssignsLikeAString)
{
    cFileName name(cString(R"(x\y.z)"));
    cFileName copy(name);
    name = "other";
    // The copy was taken before name was overwritten and must still hold the old text.
    EXPECT_EQ(text(copy), R"(x\y.z)");
    EXPECT_EQ(text(name), "other");
    name = copy;
    EXPECT_EQ(text(name.Extension()), "z");
}
