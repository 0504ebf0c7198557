/*
 * Checks the HTML log byte for byte: the layout of each line type, the formatted and finished text
 * forms, the length limits, and the stack of logs behind the global trace functions. A typical
 * test opens a log with cLog::New, writes through trace, tracel or the current instance, and
 * closes it with cLog::Delete. The file is then read with its time stamps replaced and compared
 * with a fixed header, the expected lines and a fixed footer. The footer is written at closing, so
 * Delete has to come before the reading.
 */
#include "qel_log.h"

#include "child_process.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>

namespace
{
// Compared exactly, including the order in which the tags close, so a change to the log's opening
// text must be repeated here.
const char* kHeader = "<HTML>\r\n<HEAD>\r\n"
                      "    <META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=iso-8859-1\">\r\n"
                      "    <META NAME=\"Author\" CONTENT=\"Quellan Entertainment B.V.\">\r\n"
                      "<TITLE>Automatically generated logfile</TITLE>\r\n</HEAD>\r\n\r\n"
                      "<BODY>\r\n<PRE><FONT COLOR=\"#000000\">\r\n"
                      "<Font Size=\"+2\" Color=\"#000000\"><B>---------- Log created (D, T) ----------</Font></B>\r\n"
                      "<Font Size=\"+1\" Color=\"#000000\"><B>qelLib version 1.0 build #15</Font></B>\r\n";

// The second space after "killed" belongs to the text, and no line break follows the last tag.
const char* kFooter = "<Font Size=\"+2\" Color=\"#000000\"><B>---------- Log killed  (D, T) ----------</Font></B>"
                      "</BODY>\r\n</HTML>";

// The log file with its dates and times replaced by D and T; the dates and
// times must have the runtime library's mm/dd/yy and hh:mm:ss forms.
std::string readLog(const std::string& name)
{
    // Only a complete stamp in brackets is replaced, so positions such as "main.cpp(12)" stay as
    // written. Being static, the pattern is compiled once.
    static const std::regex stamp("\\(\\d\\d/\\d\\d/\\d\\d, \\d\\d:\\d\\d:\\d\\d\\)");
    return std::regex_replace(gReadFile(name), stamp, "(D, T)");
}

// Every test leaves the stack as it found it: empty.
class LogTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Also clears logs that a failed assertion left open, because a leftover log would receive
        // the next test's traces.
        while (cLog::GetInstance())
            cLog::Delete();
    }
};
} // namespace

TEST_F(LogTest, WritesEveryLineTypeWithItsLayout)
{
    cLog::New("log_types.html");
    cLog* log = cLog::GetInstance();
    ASSERT_NE(nullptr, log);
    log->Trace(cLog::ltPlain, "plain %d", 1);
    // Debug lines are hidden until ShowType is called, so this one must be missing from the file
    // while "shown debug" appears.
    log->Trace(cLog::ltDebug, "hidden debug");
    log->Trace(cLog::ltError, cString("bad"));
    log->Trace(cLog::ltWarning, "careful");
    // Without a type, trace writes an information line to the current log.
    trace("info %s", "x");
    log->Trace(cLog::ltAssert, "assert");
    log->Trace(cLog::ltException, "exc");
    log->ShowType(cLog::ltDebug);
    trace(cLog::ltDebug, "shown debug");
    // Hiding affects later lines only: "info x" above stays, "dropped info" is not written.
    log->HideType(cLog::ltInfo);
    trace("dropped info");
    cLog::Delete();

    std::string expected =
        std::string(kHeader) +
        "plain 1\r\n"
        "<Font Color=\"#FF0000\"><B>Error     : </B></Font><Font Color=\"#FF0000\" Size=\"+2\"><B>bad</B></Font>\r\n"
        "<Font Color=\"#FF7F00\"><B>Warning   : </B></Font><B>careful</B>\r\n"
        "<Font Color=\"#0000FF\">Info      : </Font>info x\r\n"
        "<Font Color=\"#7F007F\"><B>Assert    : </B></Font><Font Color=\"#7F007F\"><B>assert</B></Font>\r\n"
        "<Font Color=\"#7F007F\"><B>Exception : </B></Font><Font Color=\"#7F007F\"><B>exc</B></Font>\r\n"
        "<Font Color=\"#326496\">Debug     : </Font>shown debug\r\n" +
        kFooter;
    EXPECT_EQ(expected, readLog("log_types.html"));
}

TEST_F(LogTest, FinishedTextsAreWrittenVerbatim)
{
    cLog::New("log_verbatim.html");
    // A cString is a finished text and is not formatted, so its percent signs reach the file
    // unchanged.
    trace(cString("100% sure %s %d"));
    trace("%s", "50% off");
    tracel("main.cpp", 12, "n=%d", 3);
    tracel("f.cpp", 1, cString("%d"));
    tracel(cLog::ltError, "g.cpp", 2, cString("e"));
    // The layout texts must not act as formats either. The third goes before the message and the
    // fourth after it, giving "<%n>layout%s"; the first two do not show, as a plain line has no
    // label.
    cLog::GetInstance()->SetTypeLayout(cLog::ltPlain, "%s%d", "", "<%n>", "%s");
    cLog::GetInstance()->Trace(cLog::ltPlain, cString("layout"));
    cLog::Delete();

    std::string expected =
        std::string(kHeader) +
        "<Font Color=\"#0000FF\">Info      : </Font>100% sure %s %d\r\n"
        "<Font Color=\"#0000FF\">Info      : </Font>50% off\r\n"
        "<Font Color=\"#0000FF\">Info      : </Font>main.cpp(12): n=3\r\n"
        "<Font Color=\"#0000FF\">Info      : </Font>f.cpp(1): %d\r\n"
        "<Font Color=\"#FF0000\"><B>Error     : </B></Font><Font Color=\"#FF0000\" Size=\"+2\"><B>g.cpp(2): e</B></Font>\r\n"
        "<%n>layout%s\r\n" +
        kFooter;
    EXPECT_EQ(expected, readLog("log_verbatim.html"));
}

// Modules built against the first interface pass char* texts; those forms
// write the same lines.
TEST_F(LogTest, CharPointerFormsWriteTheSameLines)
{
    // Writable arrays make the calls below choose the char* overloads instead of the const ones.
    char format[] = "n=%d", file[] = "main.cpp", start[] = "<", end[] = ">", none[] = "";
    cLog::New("log_charforms.html");
    trace(format, 1);
    trace(cLog::ltError, format, 2);
    tracel(file, 3, format, 4);
    tracel(file, 5, cString("t"));
    tracel(cLog::ltWarning, file, 6, cString("w"));
    cLog::GetInstance()->SetTypeLayout(cLog::ltPlain, none, none, start, end);
    // Formats with the new layout in place: "n=%d" with 7 between "<" and ">" gives "<n=7>".
    cLog::GetInstance()->Trace(cLog::ltPlain, format, 7);
    cLog::Delete();

    std::string expected =
        std::string(kHeader) +
        "<Font Color=\"#0000FF\">Info      : </Font>n=1\r\n"
        "<Font Color=\"#FF0000\"><B>Error     : </B></Font><Font Color=\"#FF0000\" Size=\"+2\"><B>n=2</B></Font>\r\n"
        "<Font Color=\"#0000FF\">Info      : </Font>main.cpp(3): n=4\r\n"
        "<Font Color=\"#0000FF\">Info      : </Font>main.cpp(5): t\r\n"
        "<Font Color=\"#FF7F00\"><B>Warning   : </B></Font><B>main.cpp(6): w</B>\r\n"
        "<n=7>\r\n" +
        kFooter;
    EXPECT_EQ(expected, readLog("log_charforms.html"));
}

TEST_F(LogTest, LongLayoutTextsAreCutTo35Characters)
{
    cLog::New("log_layout.html");
    std::string longText(50, 'x');
    cLog::GetInstance()->SetTypeLayout(cLog::ltPlain, "", "", longText.c_str(), "");
    cLog::GetInstance()->Trace(cLog::ltPlain, cString("m"));
    cLog::Delete();
    // Of the 50 characters 35 remain, and the message follows directly. The line breaks on both
    // sides prove that nothing else is on the line.
    EXPECT_NE(std::string::npos, readLog("log_layout.html").find("\r\n" + std::string(35, 'x') + "m\r\n"));
}

TEST_F(LogTest, OverlongFormattedTraceIsCutToItsBuffer)
{
    cLog::New("log_long.html");
    std::string big(5000, 'a');
    trace("%s", big.c_str());
    tracel("f.cpp", 3, "%s", big.c_str());
    cLog::GetInstance()->Trace(cLog::ltPlain, "%s", big.c_str());
    cLog::Delete();

    std::string content = readLog("log_long.html");
    const std::string info = "<Font Color=\"#0000FF\">Info      : </Font>";
    EXPECT_NE(std::string::npos, content.find(info + std::string(1023, 'a') + "\r\n"));
    // The limit of 1023 characters applies to the formatted message alone; the "f.cpp(3): " in
    // front is not counted.
    EXPECT_NE(std::string::npos, content.find(info + "f.cpp(3): " + std::string(1023, 'a') + "\r\n"));
    // The log's own formatting form has no limit.
    EXPECT_NE(std::string::npos, content.find("\r\n" + big + "\r\n"));
}

TEST_F(LogTest, TraceWithoutLogDoesNothing)
{
    // The test means something only with an empty stack, so a log left over from elsewhere stops
    // it here.
    ASSERT_EQ(nullptr, cLog::GetInstance());
    trace("%s", static_cast<const char*>(nullptr) + 1); // would crash if it formatted
    trace(cString("x"));
    tracel("a.cpp", 1, "%s", static_cast<const char*>(nullptr) + 1);
    SUCCEED();
}

// Missing texts on every path into the log are written as empty texts.
TEST_F(LogTest, NullTextsAreWrittenAsEmpty)
{
    cLog::New("log_null.html");
    // The typed pointer leads to the text overloads, which a bare nullptr might not settle.
    const char* none = nullptr;
    cLog* log = cLog::GetInstance();
    // Null layout texts remove the type's markup but not its label, hence "Warning   : w" without
    // tags in the expected text.
    log->SetTypeLayout(cLog::ltWarning, none, none, none, none);
    log->Trace(cLog::ltWarning, cString("w"));
    log->Trace(cLog::ltPlain, none);
    trace(none);
    trace(cLog::ltError, none);
    // A missing file name leaves only the line number, so the line reads "(4): n".
    tracel(none, 4, "n");
    tracel("f.cpp", 5, none);
    cLog::Delete();

    std::string expected =
        std::string(kHeader) +
        "Warning   : w\r\n"
        "\r\n"
        "<Font Color=\"#0000FF\">Info      : </Font>\r\n"
        "<Font Color=\"#FF0000\"><B>Error     : </B></Font><Font Color=\"#FF0000\" Size=\"+2\"><B></B></Font>\r\n"
        "<Font Color=\"#0000FF\">Info      : </Font>(4): n\r\n"
        "<Font Color=\"#0000FF\">Info      : </Font>f.cpp(5): \r\n" +
        kFooter;
    EXPECT_EQ(expected, readLog("log_null.html"));
}

TEST_F(LogTest, InvalidTypesAreIgnored)
{
    cLog::New("log_invalid.html");
    cLog* log = cLog::GetInstance();
    // The casts produce values on both sides of the valid types. The log has to check them itself,
    // and the file must end up with nothing but header and footer.
    log->ShowType(cLog::ELogType(7));
    log->HideType(cLog::ELogType(-1));
    log->Trace(cLog::ELogType(9), cString("never"));
    cLog::Delete();
    EXPECT_EQ(std::string(kHeader) + kFooter, readLog("log_invalid.html"));
}

TEST_F(LogTest, StackOfFiveMakesTheNewestCurrent)
{
    cLog::New("log_a.html");
    cLog* first = cLog::GetInstance();
    cLog::New("log_b.html");
    EXPECT_NE(first, cLog::GetInstance());
    trace("to b");
    // Delete closes the newest log and makes the one below it current again, so the next trace
    // goes to the first file.
    cLog::Delete();
    EXPECT_EQ(first, cLog::GetInstance());
    trace("to a");

    // With log_a still open these four fill the stack to its limit of five.
    cLog::New("log_c.html");
    cLog::New("log_d.html");
    cLog::New("log_e.html");
    cLog::New("log_f.html");
    cLog* fifth = cLog::GetInstance();
    // Made directly, as there is no free place. It is no longer reached through GetInstance, so
    // the test owns it and must delete it, yet it writes its own complete file.
    cLog* sixth = new cLog("log_g.html");
    EXPECT_EQ(fifth, cLog::GetInstance());
    trace("to f");
    sixth->Trace(cLog::ltPlain, cString("to g"));
    delete sixth; // was never registered: the fifth stays current
    EXPECT_EQ(fifth, cLog::GetInstance());
    // Five calls for the five registered logs; a sixth entry, or one lost with the sixth log,
    // would show in the check for null.
    for (int i = 0; i < 5; i++)
        cLog::Delete();
    EXPECT_EQ(nullptr, cLog::GetInstance());

    EXPECT_NE(std::string::npos, readLog("log_b.html").find("to b"));
    EXPECT_EQ(std::string::npos, readLog("log_b.html").find("to a"));
    EXPECT_NE(std::string::npos, readLog("log_a.html").find("to a"));
    EXPECT_NE(std::string::npos, readLog("log_f.html").find("to f"));
    EXPECT_EQ(std::string(kHeader) + "to g\r\n" + kFooter, readLog("log_g.html"));
}

TEST_F(LogTest, DestroyingALowerLogRemovesOnlyItsOwnEntry)
{
    cLog::New("log_low.html");
    cLog* low = cLog::GetInstance();
    cLog::New("log_high.html");
    cLog* high = cLog::GetInstance();
    // Deletes a registered log from below the current one. Its entry must leave the stack with it,
    // or a later Delete would bring back a dangling pointer.
    delete low;
    EXPECT_EQ(high, cLog::GetInstance());
    trace("still high");
    // A single call now empties the stack, which shows that the lower entry is gone.
    cLog::Delete();
    EXPECT_EQ(nullptr, cLog::GetInstance());
    EXPECT_NE(std::string::npos, readLog("log_high.html").find("still high"));
}

TEST_F(LogTest, UnwritableFileGivesASilentRegisteredLog)
{
    cLog::New("no_such_dir\\x.html");
    // The log is registered even though its directory does not exist. Callers therefore can't tell
    // failure from a null instance, and each New still needs its Delete.
    ASSERT_NE(nullptr, cLog::GetInstance());
    // Without a file the line is dropped silently; the test is that this does no harm.
    trace("lost");
    cLog::Delete();
    EXPECT_EQ(nullptr, cLog::GetInstance());
}
