/*
 * Checks the exception class, the error and assertion helpers, the error code map and the crash
 * filter's choice of codes. Each ExceptionTest opens a log named after itself, makes or throws
 * exceptions, and then closes the log and searches the file for the lines they wrote. Message
 * boxes are caught by a cBoxWatcher, which is set up with the box's title before the call that
 * shows the box. The ErrorMap and ExceptionFilter tests at the end need no log.
 */
#include "qel_crashreport.h"
#include "qel_errormap.h"
#include "qel_exception.h"
#include "qel_log.h"

#include "box_watcher.h"
#include "child_process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>

namespace
{
const std::string kExceptionLabel = "<Font Color=\"#7F007F\"><B>Exception : </B></Font><Font Color=\"#7F007F\"><B>";

class ExceptionTest : public ::testing::Test
{
protected:
    void SetUp() override { cLog::New(m_LogName.c_str()); }
    void TearDown() override
    {
        // Empties the whole log stack, also when a test stopped early, so no log reaches the next
        // test.
        while (cLog::GetInstance())
            cLog::Delete();
    }
    std::string closeAndRead()
    {
        // The log is closed before the file is read, so the text is complete. A test can therefore
        // call this only once, after its last logged action.
        cLog::Delete();
        return gReadFile(m_LogName);
    }
    size_t count(const std::string& text, const std::string& what)
    {
        size_t n = 0;
        // Stepping by one character also counts overlapping matches: "aa" occurs twice in "aaa".
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
            n++;
        return n;
    }
    // The fixture is built anew for each test, so the running test's name is known here and every
    // test gets its own file.
    std::string m_LogName = std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".html";
};

std::string systemText(DWORD code)
{
    char* text = nullptr;
    // With ALLOCATE_BUFFER the system stores a pointer to its own buffer in text, which is why the
    // address of the pointer is passed under a cast. That buffer must go back through LocalFree.
    // On failure text stays null and the result is empty.
    FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                   code, 1024, reinterpret_cast<char*>(&text), 0, nullptr);
    std::string s = text ? text : "";
    LocalFree(text);
    return s;
}
} // namespace

TEST_F(ExceptionTest, LogsItselfWhenMade)
{
    cException e("f.cpp", 7, "boom");
    cException s("g.cpp", 8, cString("bang"));
    EXPECT_STREQ("boom", e.GetErrorMessage());
    EXPECT_STREQ("f.cpp", e.GetSourceFile());
    EXPECT_EQ(7, e.GetLine());
    std::string log = closeAndRead();
    EXPECT_NE(std::string::npos, log.find(kExceptionLabel + "File:[f.cpp] Line:[7] Message: [boom]</B></Font>\r\n"));
    EXPECT_NE(std::string::npos, log.find(kExceptionLabel + "File:[g.cpp] Line:[8] Message: [bang]</B></Font>\r\n"));
}

TEST_F(ExceptionTest, CarriesTheSystemTextWithoutLineBreak)
{
    std::string raw = systemText(2);
    ASSERT_FALSE(raw.empty());
    ASSERT_EQ('\n', raw.back()) << "Windows ends its texts with a line break";
    // Cuts after the last character that is no line break, which is the form the exception is
    // expected to hold.
    std::string trimmed = raw.substr(0, raw.find_last_not_of("\r\n") + 1);

    cException byCode("f.cpp", 1, 2);
    EXPECT_EQ(trimmed, byCode.GetErrorMessage());

    // Must stand directly before the constructor without a code, which reads the thread's last
    // error; a call in between could change it.
    SetLastError(2);
    cException byLastError("f.cpp", 2);
    EXPECT_EQ(trimmed, byLastError.GetErrorMessage());

    // This code has no system text, so the message falls back to the number in decimal: 0x2FFFFFFF
    // is 805306367.
    cException unknown("f.cpp", 3, 0x2FFFFFFF);
    EXPECT_STREQ("Unknown system error 805306367", unknown.GetErrorMessage());
}

TEST_F(ExceptionTest, CopiesOwnTheirTextsAndDoNotLog)
{
    cException* original = new cException("f.cpp", 7, "boom");
    cException copy(*original);
    cException assigned("x.cpp", 1, "other");
    assigned = *original;
    // On char pointers EXPECT_NE compares addresses, not texts, so this checks that the copy has
    // storage of its own.
    EXPECT_NE(original->GetErrorMessage(), copy.GetErrorMessage());
    EXPECT_NE(original->GetSourceFile(), assigned.GetSourceFile());
    delete original;
    // The copies still hold their own texts after the original is gone.
    EXPECT_STREQ("boom", copy.GetErrorMessage());
    EXPECT_STREQ("f.cpp", copy.GetSourceFile());
    EXPECT_EQ(7, assigned.GetLine());
    EXPECT_STREQ("boom", assigned.GetErrorMessage());
    // Two lines for three objects: "boom" and "other" were logged when made, the copy and the
    // assignment added nothing.
    EXPECT_EQ(2u, count(closeAndRead(), "Message: ["));
}

TEST_F(ExceptionTest, NullTextsAreEmpty)
{
    // A typed null selects the text overloads; a literal 0 as the third argument would be taken as
    // an error code.
    const char* none = nullptr;
    cException e(none, 0, none);
    EXPECT_STREQ("", e.GetErrorMessage());
    EXPECT_STREQ("", e.GetSourceFile());
    cException copy(e);
    EXPECT_STREQ("", copy.GetSourceFile());
    try
    {
        gFailAssert(3, none, none, none);
        FAIL() << "gFailAssert returned";
    }
    catch (cException& failed)
    {
        // The line break between the condition and the message stays even when both are empty.
        EXPECT_STREQ("Assertion failure: \n", failed.GetErrorMessage());
    }
    cBoxWatcher box("Error");
    gShowError(none);
    ASSERT_TRUE(box.Wait());
    EXPECT_EQ("", box.GetText());
    EXPECT_TRUE(box.ShowedErrorIcon());
    std::string log = closeAndRead();
    EXPECT_NE(std::string::npos, log.find(kExceptionLabel + "File:[] Line:[0] Message: []</B></Font>\r\n"));
    EXPECT_NE(std::string::npos, log.find("<Font Color=\"#FF0000\" Size=\"+2\"><B></B></Font>\r\n"));
}

TEST_F(ExceptionTest, ThrownByValueCaughtByReference)
{
    try
    {
        throw cException("t.cpp", 9, "thrown");
    }
    catch (cException& e)
    {
        EXPECT_STREQ("thrown", e.GetErrorMessage());
    }
    // Exactly one line, so neither throwing by value nor catching logs the exception again.
    EXPECT_EQ(1u, count(closeAndRead(), "Message: [thrown]"));
}

TEST_F(ExceptionTest, FailAssertThrowsTheAssertionText)
{
    try
    {
        gFailAssert(42, "a.cpp", "x > 0", "x is -1");
        FAIL() << "gFailAssert returned";
    }
    catch (cException& e)
    {
        EXPECT_STREQ("Assertion failure: x > 0\nx is -1", e.GetErrorMessage());
        EXPECT_STREQ("a.cpp", e.GetSourceFile());
        EXPECT_EQ(42, e.GetLine());
    }
}

TEST_F(ExceptionTest, LongTextsStayWithinTheirBuffers)
{
    // Longer than the formatting buffers, so each path below shows its own limit: the assertion
    // text, the log line and the box are cut at 2047 characters, while an exception made directly
    // keeps all 5000.
    std::string big(5000, 'q');
    try
    {
        gFailAssert(1, "a.cpp", big.c_str(), big.c_str());
    }
    catch (cException& e)
    {
        EXPECT_EQ(2047u, strlen(e.GetErrorMessage()));
    }
    cException e("f.cpp", 2, big.c_str());
    EXPECT_EQ(big, e.GetErrorMessage());
    std::string log = closeAndRead();
    std::string line = "File:[f.cpp] Line:[2] Message: [";
    size_t at = log.find(line);
    ASSERT_NE(std::string::npos, at);
    // The limit covers the prefix too: it has 32 characters, so 2015 of the letters remain and the
    // closing bracket is lost. The 13 are the closing tags and line break, which the log adds
    // after the cut.
    EXPECT_EQ(std::string(2047 - line.size(), 'q') + "</B></Font>\r\n",
              log.substr(at + line.size(), 2047 - line.size() + 13));

    cBoxWatcher box("Exception");
    e.ReportError();
    ASSERT_TRUE(box.Wait());
    std::string shown = "File: [f.cpp]\nLine: [2]\nMessage: [" + big;
    // The box has a longer prefix of 34 characters, which leaves 2013 letters.
    EXPECT_EQ(shown.substr(0, 2047), box.GetText());
}

TEST_F(ExceptionTest, ReportErrorShowsTheExceptionBox)
{
    cException e("f.cpp", 7, "boom");
    cBoxWatcher box("Exception");
    e.ReportError();
    ASSERT_TRUE(box.Wait());
    EXPECT_EQ("File: [f.cpp]\nLine: [7]\nMessage: [boom]", box.GetText());
    EXPECT_TRUE(box.ShowedErrorIcon());
}

// Modules built against the first interface pass char* texts; those forms
// make the same exceptions and show the same box.
TEST_F(ExceptionTest, CharPointerFormsMakeTheSameExceptions)
{
    // Writable arrays, not literals, so that overload resolution picks the char* forms.
    char file[] = "first.cpp", text[] = "made from char*", a[] = "a", b[] = "b";
    // The exceptions are made while the table is filled. In the last row the comma operator sets
    // the last error just before the constructor reads it.
    const struct
    {
        const char* m_Name;
        cException m_Made;
        std::string m_Message;
    } cases[] = {
        {"text", cException(file, 7, text), "made from char*"},
        {"cString", cException(file, 7, cString("a cString")), "a cString"},
        {"code", cException(file, 7, int(ERROR_FILE_NOT_FOUND)), systemText(ERROR_FILE_NOT_FOUND)},
        {"last error", (SetLastError(ERROR_ACCESS_DENIED), cException(file, 7)), systemText(ERROR_ACCESS_DENIED)},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        cException made = c.m_Made;
        // Only the system texts end in a line break; for the others the trimming changes nothing.
        EXPECT_EQ(c.m_Message.substr(0, c.m_Message.find_last_not_of("\r\n") + 1), made.GetErrorMessage());
        EXPECT_STREQ("first.cpp", made.GetSourceFile());
        EXPECT_EQ(7, made.GetLine());
    }
    try
    {
        gFailAssert(9, file, a, b);
        FAIL() << "gFailAssert returned";
    }
    catch (cException& e)
    {
        EXPECT_STREQ("Assertion failure: a\nb", e.GetErrorMessage());
    }
    cBoxWatcher box("Error");
    gShowError(text);
    ASSERT_TRUE(box.Wait());
    EXPECT_EQ("made from char*", box.GetText());
}

TEST_F(ExceptionTest, ShowErrorLogsAndShowsTheErrorBox)
{
    cBoxWatcher box("Error");
    // The lone percent sign at the end would be lost or misread if the text were used as a format.
    gShowError("it broke 100%");
    ASSERT_TRUE(box.Wait());
    EXPECT_EQ("it broke 100%", box.GetText());
    EXPECT_TRUE(box.ShowedErrorIcon());
    EXPECT_NE(std::string::npos,
              closeAndRead().find("<Font Color=\"#FF0000\"><B>Error     : </B></Font>"
                                  "<Font Color=\"#FF0000\" Size=\"+2\"><B>it broke 100%</B></Font>\r\n"));
}

namespace
{
// Keeps only a pointer to the table, so the table must outlive the map.
class cTestErrors : public cErrorMap
{
public:
    explicit cTestErrors(const sEntry* table) : m_Table(table) {}
    const sEntry* GetErrorTable() override { return m_Table; }

private:
    const sEntry* m_Table;
};
} // namespace

TEST(ErrorMap, LooksUpCodesAndFormatsUnknownOnes)
{
    // The entry with a null text ends the table. Code 7 is listed twice to show that the first
    // entry wins.
    const cErrorMap::sEntry table[] = {{1, "one"}, {7, "seven"}, {7, "again"}, {0, nullptr}};
    cTestErrors map(table);
    EXPECT_STREQ("one", map.Lookup(1));
    EXPECT_STREQ("seven", map.Lookup(7));
    const char* unknown = map.Lookup(42);
    EXPECT_STREQ("Unknown error code 0x0000002a", unknown);
    // Compares pointers: texts for unknown codes share one buffer, so a second lookup overwrites
    // the first. The next line reads the new text through the old pointer.
    EXPECT_EQ(unknown, map.Lookup(0xDEADBEEF));
    EXPECT_STREQ("Unknown error code 0xdeadbeef", unknown);

    // A null text ends the table even under the code asked for, so the second entry is not
    // reached.
    const cErrorMap::sEntry empty[] = {{1, nullptr}, {1, "hidden"}};
    cTestErrors none(empty);
    EXPECT_STREQ("Unknown error code 0x00000001", none.Lookup(1));
}

TEST(ExceptionFilter, LeavesOtherCodesToTheSystem)
{
    EXCEPTION_RECORD record = {};
    CONTEXT context = {};
    EXCEPTION_POINTERS info = {&record, &context};
    for (DWORD code : {DWORD(EXCEPTION_BREAKPOINT), DWORD(EXCEPTION_SINGLE_STEP), DWORD(0xE06D7363), DWORD(0)})
    {
        record.ExceptionCode = code;
        // Zero is EXCEPTION_CONTINUE_SEARCH, which passes the exception on instead of handling it.
        EXPECT_EQ(0, gExceptionFilter(&info)) << std::hex << code;
    }
}
