/*
 * Cuts URLs of many shapes into their parts and compares each part as text, then checks that a URL
 * object keeps its own copy of the text it was made from.
 */
#include "qel_url.h"

#include <gtest/gtest.h>

TEST(Url, CutsItsParts)
{
    struct sCase
    {
        const char* m_Url;
        const char* m_Protocol;
        const char* m_FullFile;
        const char* m_Location;
        const char* m_File;
        const char* m_Path;
    };
    const sCase cases[] = {
        {"file://poodle.qel", "file", "poodle.qel", "file://", "poodle.qel", "poodle.qel"},
        {"chunk://gfx\\loading.jpg", "chunk", "gfx\\loading.jpg", "chunk://gfx\\", "loading.jpg", "gfx"},
        {"c:\\games\\tondeo.exe", "", "c:\\games\\tondeo.exe", "c:\\games\\", "tondeo.exe", "c:\\games"},
        {"tondeo.exe", "", "tondeo.exe", "", "tondeo.exe", "tondeo.exe"},
        {"chunk://gfx\\", "chunk", "gfx\\", "chunk://gfx\\", "", "gfx"},
        {"chunk://a/b\\c.bmp", "chunk", "a/b\\c.bmp", "chunk://a/b\\", "c.bmp", "a/b"},
        {"chunk://a\\b/c.bmp", "chunk", "a\\b/c.bmp", "chunk://a\\b/", "c.bmp", "a\\b"},
        {"FILE://x", "FILE", "x", "FILE://", "x", "x"},
        {"http://host/a://b", "http", "host/a://b", "http://host/a://", "b", "host/a:/"},
        {"chunk://", "chunk", "", "chunk://", "", ""},
        {"", "", "", "", "", ""},
    };
    for (const sCase& c : cases)
    {
        cUrl url(c.m_Url);
        EXPECT_STREQ(c.m_Protocol, url.GetProtocol()) << c.m_Url;
        EXPECT_STREQ(c.m_FullFile, url.GetFullFile()) << c.m_Url;
        EXPECT_STREQ(c.m_Location, url.GetLocation()) << c.m_Url;
        EXPECT_STREQ(c.m_File, url.GetFile()) << c.m_Url;
        EXPECT_STREQ(c.m_Path, url.GetPath()) << c.m_Url;
    }
}

TEST(Url, CopiesItsText)
{
    cString text("file://a.txt");
    cUrl a(text);
    // The source text and then the first object are changed, and b must still show the old text.
    text = "changed";
    cUrl b = a;
    a = cUrl("memory://x");
    EXPECT_STREQ("file://a.txt", b.GetText());
    EXPECT_STREQ("memory://x", a.GetText());
    EXPECT_STREQ("", cUrl().GetText());
}
