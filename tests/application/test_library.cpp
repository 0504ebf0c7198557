/*
 * Drives a cLibrary through linking, importing and unlinking a small probe DLL, and checks the
 * outcome both by what the object reports and by asking Windows whether the module is loaded in
 * this process. The fixture opens a new log before a test and deletes it afterwards, so an error
 * found in library.html belongs to the running test. Loaded modules are shared by the whole
 * process, so a test that links the probe must also let it go, or the first check of the next one
 * fails.
 */
#include "qel_library.h"
#include "qel_log.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{
const char* kProbe = "library_probe.dll";
const std::string kErrorLine =
    "<Font Color=\"#FF0000\"><B>Error     : </B></Font><Font Color=\"#FF0000\" Size=\"+2\"><B>";

typedef int(__cdecl* ProbeEntry)();

// GetModuleHandleA takes no reference, so asking does not itself keep the DLL loaded.
bool probeLoaded()
{
    return GetModuleHandleA(kProbe) != nullptr;
}

// Each test writes to a log of its own and reads it back.
class LibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { cLog::New("library.html"); }
    void TearDown() override { cLog::Delete(); }

    // Matches the closing tags and line end too, so a longer message that merely starts with
    // errorText does not count.
    bool logged(const std::string& errorText)
    {
        return gReadFile("library.html").find(kErrorLine + errorText + "</B></Font>\r\n") != std::string::npos;
    }
};
} // namespace

TEST_F(LibraryTest, LinksImportsAndUnlinks)
{
    ASSERT_FALSE(probeLoaded());
    cLibrary library;
    EXPECT_FALSE(library.IsLinked());
    ASSERT_TRUE(library.LinkTo(kProbe));
    EXPECT_TRUE(library.IsLinked());
    EXPECT_STREQ(kProbe, library.GetFileName());
    EXPECT_TRUE(probeLoaded());

    ProbeEntry probe = reinterpret_cast<ProbeEntry>(library.Import("qelProbe"));
    ASSERT_NE(nullptr, probe);
    EXPECT_EQ(42, probe());
    EXPECT_EQ(nullptr, library.Import("qelMissing"));

    library.Unlink();
    EXPECT_FALSE(library.IsLinked());
    EXPECT_STREQ("", library.GetFileName());
    EXPECT_FALSE(probeLoaded());
    EXPECT_EQ(nullptr, library.Import("qelProbe"));
    // Both failed imports above return null without leaving an error in the log.
    EXPECT_EQ(std::string::npos, gReadFile("library.html").find("Error"));
}

TEST_F(LibraryTest, MissingFileFailsWithItsNameKept)
{
    cLibrary library;
    EXPECT_FALSE(library.LinkTo("no_such_library.dll"));
    EXPECT_FALSE(library.IsLinked());
    EXPECT_STREQ("no_such_library.dll", library.GetFileName());
    EXPECT_TRUE(logged("Exception while loading: no_such_library.dll"));
}

TEST_F(LibraryTest, SecondLinkIsRefusedAndKeepsTheFirstLibrary)
{
    cLibrary library(kProbe);
    ASSERT_TRUE(library.IsLinked());
    EXPECT_FALSE(library.LinkTo("kernel32.dll"));
    EXPECT_TRUE(logged("Unlink first"));
    // The name follows the last attempt even when it is refused, so here it no longer names the
    // library that is linked.
    EXPECT_STREQ("kernel32.dll", library.GetFileName());
    EXPECT_NE(nullptr, library.Import("qelProbe")) << "the first library must stay linked";
    EXPECT_TRUE(probeLoaded());
}

TEST_F(LibraryTest, UnlinkedObjectsStayHarmless)
{
    cLibrary library;
    library.Unlink();
    EXPECT_FALSE(library.IsLinked());
    EXPECT_STREQ("", library.GetFileName());
    EXPECT_EQ(nullptr, library.Import("qelProbe"));
}

TEST_F(LibraryTest, DestroyingALinkedObjectReleasesTheLibrary)
{
    {
        cLibrary library(kProbe);
        ASSERT_TRUE(library.IsLinked());
        ASSERT_TRUE(probeLoaded());
    }
    EXPECT_FALSE(probeLoaded());
}
