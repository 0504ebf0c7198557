// Programs built on the library, run as child processes: the command line as
// the system passes it, the log named after it, the entry protocol, the
// exit paths and the single-instance lock.
#include "box_watcher.h"
#include "child_process.h"
#include "child_process.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace
{
// Markup that precedes a message of each kind. An information line ends right after its text,
// while an error also gets closing tags, which info() and error() below add. kException is used as
// a bare prefix, because the tests match only the start of such a line.
const std::string kInfo = "<Font Color=\"#0000FF\">Info      : </Font>";
const std::string kError = "<Font Color=\"#FF0000\"><B>Error     : </B></Font><Font Color=\"#FF0000\" Size=\"+2\"><B>";
const std::string kException = "<Font Color=\"#7F007F\"><B>Exception : </B></Font><Font Color=\"#7F007F\"><B>";

std::string info(const std::string& text)
{
    return kInfo + text + "\r\n";
}

std::string error(const std::string& text)
{
    return kError + text + "</B></Font>\r\n";
}

// True when every text appears in log, in the order given.
bool inOrder(const std::string& log, const std::vector<std::string>& texts)
{
    // The search resumes behind the last match, so a text listed twice must occur twice. With the
    // log "AB" and the texts "B", "A", the first is found at 0-based position 1, the second is
    // sought from 2 on, and the result is false.
    size_t at = 0;
    for (const std::string& t : texts)
    {
        at = log.find(t, at);
        if (at == std::string::npos)
            return false;
        at += t.size();
    }
    return true;
}

// A null mode removes the variable. A child gets its copy of the environment when it is created,
// so the mode must be set before the child starts.
void setMode(const char* mode)
{
    SetEnvironmentVariableA("QEL_CHILD_MODE", mode);
}

// Runs app_child with a command line in dir, after removing the log a
// previous run may have left there.
long runChild(const std::string& commandLine, const std::string& dir, const std::string& log = "app_child.html")
{
    // The result is ignored, since on a first run there is no log to delete.
    DeleteFileA((dir + "\\" + log).c_str());
    return gRunExact("app_child.exe", commandLine, dir);
}

// The quotes keep a path with spaces together as one token.
std::string quotedChild()
{
    return "\"" + gBesideTests("app_child.exe") + "\"";
}

class ProgramTest : public ::testing::Test
{
protected:
    // Without this the next test's child would inherit the mode of this one.
    void TearDown() override { setMode(nullptr); }
};
} // namespace

TEST_F(ProgramTest, CommandLinesSplitAsTheSystemPassesThem)
{
    struct sCase
    {
        const char* m_CommandLine;
        const char* m_Log;
        const char* m_Executable;
        std::vector<std::string> m_Params;
    };
    // Outside quotes each single space separates, so "-a  b" yields an empty parameter between the
    // two, but leading and trailing blanks yield none. Quotes may open within a token: x"y z"w
    // becomes "xy zw". An unclosed quote runs to the end of the line, and "" gives an empty
    // parameter. The log name drops the directory and the last extension only: a.b.exe logs to
    // a.b.html, and the dot in my.dir is left alone.
    const sCase cases[] = {
        {"\"C:\\Program Files\\game.exe\" -a  b", "game.html", "C:\\Program Files\\game.exe", {"-a", "", "b"}},
        {"game.exe x\"y z\"w", "game.html", "game.exe", {"xy zw"}},
        {"game.exe \"x y", "game.html", "game.exe", {"x y"}},
        {"   C:\\dir\\game -q   ", "game.html", "C:\\dir\\game", {"-q"}},
        {"C:\\my.dir\\tool a", "tool.html", "C:\\my.dir\\tool", {"a"}},
        {"mygame", "mygame.html", "mygame", {}},
        {"D:\\x\\a.b.exe \"\" last", "a.b.html", "D:\\x\\a.b.exe", {"", "last"}},
    };
    int n = 0;
    for (const sCase& c : cases)
    {
        // Several cases log to game.html, so each gets a directory of its own.
        std::string dir = "cmdline_" + std::to_string(n++);
        EXPECT_EQ(0, runChild(c.m_CommandLine, dir, c.m_Log)) << c.m_CommandLine;
        std::string log = gReadFile(dir + "\\" + c.m_Log);
        // The lines are searched for as one block, so the parameters must follow the count
        // directly and in order.
        std::string expected = info("Executable: [" + std::string(c.m_Executable) + "]") +
                               info("Params: " + std::to_string(c.m_Params.size()));
        for (size_t i = 0; i < c.m_Params.size(); i++)
            expected += info("Param " + std::to_string(i) + ": [" + c.m_Params[i] + "]");
        EXPECT_NE(std::string::npos, log.find(expected)) << c.m_CommandLine << "\n" << log;
    }
}

TEST_F(ProgramTest, CommandLineWithoutTokensNamesTheLogAfterTheProgram)
{
    EXPECT_EQ(0, runChild("   ", "cmdline_blank"));
    std::string log = gReadFile("cmdline_blank\\app_child.html");
    // Only the end of the path is compared, because the directory depends on where the tests were
    // built.
    EXPECT_NE(std::string::npos, log.find("app_child.exe]")) << log;
    EXPECT_NE(std::string::npos, log.find(info("Params: 0"))) << log;
}

TEST_F(ProgramTest, EntryRunsInitRunFinishThenShutdownAndStaticDestruction)
{
    ASSERT_EQ(0, runChild(quotedChild() + " x", "protocol_normal"));
    std::string log = gReadFile("protocol_normal\\app_child.html");
    // A normal end runs the critical exit functions as well, before the plain ones. The
    // application object is destroyed after both, and the log closes last so that it can still
    // record that.
    EXPECT_TRUE(inOrder(log, {info("Init, type 2"), info("Run"), info("Finish"), info("exit: critical"),
                              info("exit: plain"), info("~cChildApp"), "Log killed"}))
        << log;
}

TEST_F(ProgramTest, FailedInitSkipsRunAndFinishButShutsDown)
{
    setMode("init-false");
    ASSERT_EQ(0, runChild(quotedChild(), "protocol_init"));
    std::string log = gReadFile("protocol_init\\app_child.html");
    EXPECT_TRUE(inOrder(log, {info("Init, type 2"), info("exit: critical"), info("exit: plain")})) << log;
    EXPECT_EQ(std::string::npos, log.find(info("Run")));
    EXPECT_EQ(std::string::npos, log.find(info("Finish")));
}

// A cException, and any other std::exception, escaping Run.
TEST_F(ProgramTest, ExceptionLeadsToCriticalShutdownAndTheReport)
{
    struct sCase
    {
        const char* m_Mode;
        std::string m_Box;
        std::string m_Logged;
    };
    // The second case leaves the line number open, since it lies in the library's own source and
    // moves with edits there.
    const sCase cases[] = {
        {"throw", "File: [app_child]\nLine: [7]\nMessage: [run failed]",
         "File:[app_child] Line:[7] Message: [run failed]"},
        {"bad-alloc", "Message: [Unexpected exception: std::bad_alloc]", "File:[qel_program] Line:["},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.m_Mode);
        setMode(c.m_Mode);
        // The watcher has to exist before the child starts, because runChild returns only once the
        // child has ended, and the child shows its box before that.
        cBoxWatcher box("Exception");
        std::string dir = std::string("protocol_") + c.m_Mode;
        long code = runChild(quotedChild(), dir);
        ASSERT_TRUE(box.Wait());
        EXPECT_NE(std::string::npos, box.GetText().find(c.m_Box)) << box.GetText();
        // An escaped exception still ends with code 0, so only the box and the log tell such a run
        // from a good one.
        EXPECT_EQ(0, code);
        std::string log = gReadFile(dir + "\\app_child.html");
        EXPECT_TRUE(
            inOrder(log, {info("Run"), kException + c.m_Logged, error("ShutdownCritical start, 2 exit functions."),
                          info("exit: critical"), info("~cChildApp")}))
            << log;
        // Cuts the part from "Message: [" on out of the box text, such as "Message: [run failed]",
        // and expects the same words in the log.
        EXPECT_NE(std::string::npos, log.find(c.m_Box.substr(c.m_Box.find("Message: ["))));
        EXPECT_EQ(std::string::npos, log.find("exit: plain"));
        EXPECT_EQ(std::string::npos, log.find(info("Finish")));
    }
}

TEST_F(ProgramTest, HardExitLogsVerbatimShutsDownAndEndsWithZero)
{
    setMode("hardexit");
    EXPECT_EQ(0, runChild(quotedChild(), "protocol_hardexit"));
    std::string log = gReadFile("protocol_hardexit\\app_child.html");
    // The %s and %d must arrive unchanged, which shows that the text is not used as a format
    // string. Unlike the exception path, this exit also runs the plain exit functions.
    EXPECT_TRUE(inOrder(
        log, {error("bye %s %d"), info("exit: critical"), info("exit: plain"), info("~cChildApp"), "Log killed"}))
        << log;
    EXPECT_EQ(std::string::npos, log.find(info("Run")));
}

TEST_F(ProgramTest, NoApplicationObjectIsReported)
{
    cBoxWatcher box("Error");
    long code = gRunExact("noapp_child.exe", "noapp_child.exe", "protocol_noapp");
    ASSERT_TRUE(box.Wait());
    EXPECT_EQ("No application object exists.", box.GetText());
    EXPECT_EQ(1, code);
}

// The application name holds a backslash, as the game's does.
TEST_F(ProgramTest, SecondProcessWithTheSameNameSeesTheLock)
{
    // The process id in the event names keeps test runs going on at the same time from signalling
    // each other.
    std::string tag = std::to_string(GetCurrentProcessId());
    std::string readyName = "QelTestsReady" + tag, releaseName = "QelTestsRelease" + tag;
    // Both events are manual-reset and start unsignalled, so a signal given before the other side
    // waits is not lost.
    HANDLE ready = CreateEventA(nullptr, TRUE, FALSE, readyName.c_str());
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, releaseName.c_str());
    SetEnvironmentVariableA("QEL_CHILD_READY", readyName.c_str());
    SetEnvironmentVariableA("QEL_CHILD_RELEASE", releaseName.c_str());

    setMode("check");
    // The exit code carries the answer: 0 when no other instance was found, 1 when one was.
    EXPECT_EQ(0, runChild(quotedChild(), "lock_alone")) << "nobody holds the lock yet";

    setMode("hold");
    cChild holder;
    ASSERT_TRUE(holder.Start("app_child.exe", quotedChild(), "lock_holder"));
    // The second child may start only after the holder has reported ready, or it could ask before
    // the lock is taken.
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(ready, 30000));
    setMode("check");
    EXPECT_EQ(1, runChild(quotedChild(), "lock_second"));
    SetEvent(release);
    // Waiting for the holder to end is also what makes the next check meaningful, since its lock
    // must be gone by then.
    EXPECT_EQ(0, holder.Wait()) << "the first instance found no other";

    EXPECT_EQ(0, runChild(quotedChild(), "lock_after")) << "the lock ends with its process";
    CloseHandle(ready);
    CloseHandle(release);
}
