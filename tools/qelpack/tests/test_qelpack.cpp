// qelpack as a user runs it: pack, list and extract through the executable,
// its refusals, and the game archive the build packed.
#include "qel_archive.h"
#include "qel_filebytefile.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace
{

// Relative path ('/' between names) to contents; folders end in '/'.
using tFiles = std::map<std::string, std::string>;

// One finished run of the executable. The code is -1 when the process did not exit by itself,
// which matches none of the codes 0, 1 and 2 that the tests expect.
struct cRun
{
    int m_Code;
    std::string m_Out;
    std::string m_Err;
};

// Reads in binary, so no byte is translated. A file that cannot be opened gives an empty string
// and no error, so a caller that compares two results has to make sure that they are not both
// empty.
std::string readText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Makes one shell word. Between single quotes the shell takes every character as it is except the
// quote itself, which has to close the string, follow as \' and open it again: it's becomes
// 'it'\''s'. An empty argument becomes '' and still counts as an argument.
std::string quoted(const std::string& arg)
{
    std::string q = "'";
    for (char c : arg)
        q += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return q + "'";
}

// A fresh folder of the current test below the working directory.
fs::path scratch()
{
    // The folder is named after suite and test, so tests do not see each other's files. There is a
    // current test only while one runs, so this must not be called from static initialisation.
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    fs::path dir = fs::absolute("scratch") / (std::string(test->test_suite_name()) + "." + test->name());
    // Clears what an earlier run left; a folder that does not exist yet is no error here.
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

// Runs the tool through the shell and waits for it, so both output files are complete when they
// are read. Call scratch() first: it creates the "scratch" folder the shell redirects into. Each
// run overwrites the same two files, so runs in one working directory must not overlap.
cRun qelpack(const std::vector<std::string>& args)
{
    fs::path out = fs::absolute("scratch") / "stdout.txt";
    fs::path err = fs::absolute("scratch") / "stderr.txt";
    std::string command = quoted(QELPACK_EXE);
    for (const std::string& arg : args)
        command += " " + quoted(arg);
    int status = std::system((command + " >" + quoted(out.string()) + " 2>" + quoted(err.string())).c_str());
    // system() returns a wait status, not the exit code, so the code has to be taken out with
    // WEXITSTATUS, and that is valid only if WIFEXITED holds.
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, readText(out), readText(err)};
}

// Adds to whatever is already below root and replaces files of the same path. Parents are made
// when needed, so the entries may come in any order.
void writeFiles(const fs::path& root, const tFiles& files)
{
    for (const auto& [path, contents] : files)
    {
        fs::path target = root / path;
        if (path.back() == '/')
            fs::create_directories(target);
        else
        {
            fs::create_directories(target.parent_path());
            // The temporary stream is closed at the end of this statement, so the contents are on
            // disk before qelpack is started.
            std::ofstream(target, std::ios::binary) << contents;
        }
    }
}

// The reverse of writeFiles: the keys have the same form, so a tree read back can be compared with
// the map that made it. Folders get entries of their own, which is how a lost empty folder shows
// up.
tFiles readFiles(const fs::path& root)
{
    tFiles files;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
    {
        std::string path = fs::relative(entry.path(), root).generic_string();
        if (entry.is_directory())
            files[path + "/"] = "";
        else
            files[path] = readText(entry.path());
    }
    return files;
}

// The 256 bytes include NUL, CR and LF, so handling them as text or as a C string would change
// them. No byte repeats, so deflate finds nothing to save and the listing shows this file as
// stored.
std::string everyByte()
{
    std::string bytes;
    for (int i = 0; i < 256; i++)
        bytes += char(i);
    return bytes;
}

// Each folder needs its own key, even one that holds files, because readFiles reports them all.
// The set covers an empty folder, an empty file, nested folders, and contents that do and do not
// deflate.
const tFiles sampleFiles = {
    {"gfx/", ""},
    {"gfx/loading.jpg", std::string(5000, 'j')},
    {"gfx/Logo.bmp", everyByte()},
    {"sfx/", ""},
    {"sfx/sfx_fly.mp3", "buzz"},
    {"empty/", ""},
    {"deep/", ""},
    {"deep/a/", ""},
    {"deep/a/b/", ""},
    {"deep/a/b/c.txt", "abc"},
    {"zero.bin", ""},
};

// Names are sorted by their bytes, capitals first. Only the 5000 bytes of
// one letter deflate smaller.
const char sampleListing[] = "      size      stored  method    path\n"
                             "     <dir>                        deep\\\n"
                             "     <dir>                        deep\\a\\\n"
                             "     <dir>                        deep\\a\\b\\\n"
                             "         3           3  stored    deep\\a\\b\\c.txt\n"
                             "     <dir>                        empty\\\n"
                             "     <dir>                        gfx\\\n"
                             "       256         256  stored    gfx\\Logo.bmp\n"
                             "      5000          29  deflated  gfx\\loading.jpg\n"
                             "     <dir>                        sfx\\\n"
                             "         4           4  stored    sfx\\sfx_fly.mp3\n"
                             "         0           0  stored    zero.bin\n";

// An archive with one entry of each path, made through the core so that its
// names need not be possible on this file system.
void writeArchive(const fs::path& path, const std::vector<std::vector<std::string>>& entries)
{
    cFileByteFile file;
    // A failed ASSERT returns from this helper only, not from the test that called it.
    ASSERT_TRUE(file.Open(path.string(), cFileByteFile::omCreate));
    cArchive archive;
    ASSERT_TRUE(archive.Create(file));
    for (const std::vector<std::string>& names : entries)
    {
        // Every path starts again at the root; all names but the last become nested folders and
        // the last one the file. Each list needs at least one name. {"gfx", "..", "..",
        // "evil.txt"} gives three folders, two of them really named "..".
        archive.GoToRoot();
        for (size_t i = 0; i + 1 < names.size(); i++)
            ASSERT_TRUE(archive.EnterDirectory(archive.AddDirectory(names[i]))) << archive.GetError();
        cArchiveWriter writer;
        ASSERT_TRUE(archive.AddFile(names.back(), writer)) << archive.GetError();
        ASSERT_TRUE(writer.Write("evil", 4) && writer.Close());
    }
    ASSERT_TRUE(archive.Detach());
}

} // namespace

TEST(Qelpack, PackListExtractRoundTrip)
{
    fs::path dir = scratch();
    writeFiles(dir / "in", sampleFiles);
    cRun packed = qelpack({"pack", (dir / "in").string(), (dir / "game.qel").string()});
    ASSERT_EQ(packed.m_Code, 0) << packed.m_Err;
    EXPECT_FALSE(fs::exists(dir / "game.qel.part"));

    cRun listed = qelpack({"list", (dir / "game.qel").string()});
    ASSERT_EQ(listed.m_Code, 0) << listed.m_Err;
    // Compares the whole text, so column widths, order and methods are all fixed. loading.jpg
    // saves 4971 of 5000 bytes, far more than the 312.5 that a sixteenth comes to.
    EXPECT_EQ(listed.m_Out, sampleListing);

    cRun extracted = qelpack({"extract", (dir / "game.qel").string(), (dir / "out" / "new").string()});
    ASSERT_EQ(extracted.m_Code, 0) << extracted.m_Err;
    EXPECT_EQ(readFiles(dir / "out" / "new"), sampleFiles);

    // Extracting again over the same folder replaces the files.
    std::ofstream(dir / "out" / "new" / "sfx" / "sfx_fly.mp3") << "changed and longer";
    // The changed file has 18 bytes and the packed one 4, so without truncation the old tail would
    // remain. The folders exist already this time, and extract must accept them.
    ASSERT_EQ(qelpack({"extract", (dir / "game.qel").string(), (dir / "out" / "new").string()}).m_Code, 0);
    EXPECT_EQ(readFiles(dir / "out" / "new"), sampleFiles);
}

// --store keeps every file as it is; names after the archive pack only
// those entries of the folder, and a name it does not hold is refused.
TEST(Qelpack, StoreAndChosenEntries)
{
    fs::path dir = scratch();
    writeFiles(dir / "in", sampleFiles);
    // The option counts only directly after "pack"; main removes it, and the folder and archive
    // move up to their usual places.
    ASSERT_EQ(qelpack({"pack", "--store", (dir / "in").string(), (dir / "plain.qel").string()}).m_Code, 0);
    cRun listed = qelpack({"list", (dir / "plain.qel").string()});
    EXPECT_NE(listed.m_Out.find("      5000        5000  stored    gfx\\loading.jpg\n"), std::string::npos)
        << listed.m_Out;
    EXPECT_EQ(listed.m_Out.find("deflated"), std::string::npos) << listed.m_Out;
    // The version byte follows the four letters of the signature, so it has index 4.
    EXPECT_EQ(readText(dir / "plain.qel")[4], 1) << "an archive without deflated files is of version 1";

    // The names are given against the sorted order, which does not matter: they only filter the
    // sorted entries of the top folder. Below a chosen folder everything is packed.
    cRun chosen = qelpack({"pack", (dir / "in").string(), (dir / "chosen.qel").string(), "sfx", "gfx"});
    ASSERT_EQ(chosen.m_Code, 0) << chosen.m_Err;
    ASSERT_EQ(qelpack({"extract", (dir / "chosen.qel").string(), (dir / "out").string()}).m_Code, 0);
    // rfind with position 0 tests for a prefix. The keys "gfx/" and "sfx/" pass it too, so the
    // folders themselves are expected.
    tFiles expected;
    for (const auto& [path, contents] : sampleFiles)
        if (path.rfind("gfx/", 0) == 0 || path.rfind("sfx/", 0) == 0)
            expected[path] = contents;
    EXPECT_EQ(readFiles(dir / "out"), expected);

    // "gfx" exists, but pack checks all the names before it creates a file, so one unknown name is
    // enough to leave nothing behind.
    cRun missing = qelpack({"pack", (dir / "in").string(), (dir / "none.qel").string(), "gfx", "nothing"});
    EXPECT_EQ(missing.m_Code, 1);
    EXPECT_NE(missing.m_Err.find("cannot pack nothing"), std::string::npos) << missing.m_Err;
    EXPECT_FALSE(fs::exists(dir / "none.qel"));
}

// Directory order and file times depend on how a tree was made; the sorting in sortedEntries keeps
// the first of them out of the archive.
TEST(Qelpack, SameTreeGivesTheSameBytes)
{
    fs::path dir = scratch();
    writeFiles(dir / "first", sampleFiles);
    // The same tree made in the opposite order, at other times.
    for (auto file = sampleFiles.rbegin(); file != sampleFiles.rend(); ++file)
        writeFiles(dir / "second", {*file});
    ASSERT_EQ(qelpack({"pack", (dir / "first").string(), (dir / "1.qel").string()}).m_Code, 0);
    ASSERT_EQ(qelpack({"pack", (dir / "second").string(), (dir / "2.qel").string()}).m_Code, 0);
    std::string first = readText(dir / "1.qel");
    // Two missing archives would both read as empty and compare equal. The contents take only 292
    // bytes (29 + 256 + 4 + 3), so passing 500 also takes the archive's own tables.
    EXPECT_GT(first.size(), 500u);
    EXPECT_EQ(first, readText(dir / "2.qel"));
}

TEST(Qelpack, ExtractRefusesNamesThatLeadOutOfTheFolder)
{
    // The names cover a parent, the folder itself and a drive, as a file and as a folder. The last
    // case starts with a harmless entry, which must not be extracted either: the check has to
    // finish the whole archive before the first write.
    const std::vector<std::vector<std::string>> escapes[] = {
        {{"..", "evil.txt"}},
        {{"gfx", "..", "..", "evil.txt"}},
        {{".."}},
        {{"."}},
        {{"C:evil.txt"}},
        {{"c:", "evil.txt"}},
        {{"gfx", "fine.bmp"}, {"sfx", "..", "evil.txt"}},
    };
    fs::path dir = scratch();
    for (const auto& entries : escapes)
    {
        SCOPED_TRACE(entries.back().front() + "..." + entries.back().back());
        fs::remove_all(dir);
        // "target" is left out on purpose, so that its absence afterwards proves that extract
        // stopped before creating it. From there, "..\evil.txt" and "gfx\..\..\evil.txt" would
        // both land in "out".
        fs::create_directories(dir / "out");
        writeArchive(dir / "bad.qel", entries);
        cRun run = qelpack({"extract", (dir / "bad.qel").string(), (dir / "out" / "target").string()});
        EXPECT_EQ(run.m_Code, 1);
        EXPECT_NE(run.m_Err.find("refusing to extract"), std::string::npos) << run.m_Err;
        EXPECT_FALSE(fs::exists(dir / "out" / "target")) << "nothing is extracted";
        EXPECT_FALSE(fs::exists(dir / "out" / "evil.txt"));
        EXPECT_FALSE(fs::exists(dir / "evil.txt"));
    }
}

TEST(Qelpack, BadInputFailsWithAMessage)
{
    fs::path dir = scratch();
    std::ofstream(dir / "text.txt") << "just some text, long enough for a header";
    writeFiles(dir / "in", sampleFiles);
    ASSERT_EQ(qelpack({"pack", (dir / "in").string(), (dir / "good.qel").string()}).m_Code, 0);
    std::string good = readText(dir / "good.qel");
    // With its last three bytes gone the archive must be refused when it is attached, so list and
    // extract report the same message.
    std::ofstream(dir / "cut.qel", std::ios::binary) << good.substr(0, good.size() - 3);
    const std::string missing = (dir / "missing").string();

    struct cCase
    {
        std::vector<std::string> m_Args;
        int m_Code;
        std::string m_Message;
    };
    // Code 2 stands for a command line that main cannot match, code 1 for an exception from the
    // work itself. "frobnicate" has enough arguments for pack or extract, so only its name is
    // wrong. The message needs to be only a part of the error output.
    const cCase cases[] = {
        {{}, 2, "usage: qelpack pack"},
        {{"frobnicate", "a", "b"}, 2, "usage"},
        {{"pack", (dir / "in").string()}, 2, "usage"},
        {{"list"}, 2, "usage"},
        {{"list", missing + ".qel"}, 1, "qelpack: cannot open " + missing + ".qel"},
        {{"list", (dir / "text.txt").string()}, 1, "not a qel archive"},
        {{"list", (dir / "cut.qel").string()}, 1, "qelpack: " + (dir / "cut.qel").string() + ": the name block"},
        {{"extract", (dir / "cut.qel").string(), (dir / "out").string()}, 1, "the name block"},
        {{"extract", missing + ".qel", (dir / "out").string()}, 1, "cannot open"},
        {{"pack", missing, (dir / "x.qel").string()}, 1, "not a folder"},
        {{"pack", (dir / "text.txt").string(), (dir / "x.qel").string()}, 1, "not a folder"},
        {{"pack", (dir / "in").string(), (dir / "in" / "gfx" / "x.qel").string()}, 1, "inside the folder"},
        {{"pack", (dir / "in").string(), (dir / "no" / "such" / "x.qel").string()}, 1, "cannot create"},
    };
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.m_Args.empty() ? std::string("(none)") : c.m_Args[0] + " " + c.m_Args.back());
        cRun run = qelpack(c.m_Args);
        EXPECT_EQ(run.m_Code, c.m_Code);
        EXPECT_NE(run.m_Err.find(c.m_Message), std::string::npos) << run.m_Err;
        // list opens the archive before it prints its header, so a failure leaves standard output
        // empty.
        EXPECT_EQ(run.m_Out, "");
    }
    // extract opens the archive before it creates the folder, so neither the cut nor the missing
    // archive may leave one.
    EXPECT_FALSE(fs::exists(dir / "out"));
    EXPECT_FALSE(fs::exists(dir / "x.qel"));
    EXPECT_FALSE(fs::exists(dir / "in" / "gfx" / "x.qel"));
}

// A folder that cannot be packed gives no archive, and an archive already
// there keeps its bytes.
TEST(Qelpack, RefusedFolderLeavesTheOldArchive)
{
    fs::path dir = scratch();
    writeFiles(dir / "in", sampleFiles);
    fs::path archive = dir / "game.qel";
    ASSERT_EQ(qelpack({"pack", (dir / "in").string(), archive.string()}).m_Code, 0);
    const std::string old = readText(archive);

    struct cCase
    {
        const char* m_What;
        tFiles m_Files;
        const char* m_Message;
    };
    // Each case adds one bad file to the good tree. "deep" and "empty" sort before "gfx" and
    // "sfx", so the partial archive has entries by the time of the refusal, and pack has to remove
    // it. The file system must tell case apart and allow ':' and '\' in names.
    const cCase cases[] = {
        {"names differing in case", {{"gfx/LOGO.BMP", "x"}}, "differs only in case"},
        {"a colon", {{"sfx/a:b", "x"}}, "holds no '/', '\\', ':'"},
        {"a backslash", {{"sfx/a\\b", "x"}}, "holds no '/', '\\', ':'"},
    };
    for (const cCase& c : cases)
    {
        SCOPED_TRACE(c.m_What);
        fs::path in = dir / "bad";
        // A leftover LOGO.BMP would be refused first in the later cases and hide their own
        // messages.
        fs::remove_all(in);
        writeFiles(in, sampleFiles);
        writeFiles(in, c.m_Files);
        cRun run = qelpack({"pack", in.string(), archive.string()});
        EXPECT_EQ(run.m_Code, 1);
        EXPECT_NE(run.m_Err.find(c.m_Message), std::string::npos) << run.m_Err;
        EXPECT_EQ(readText(archive), old);
        EXPECT_FALSE(fs::exists(dir / "game.qel.part"));
    }

    // A link back up the tree would never end.
    fs::create_directory_symlink("..", dir / "in" / "gfx" / "up");
    // The link's target counts from the folder that holds it, so "up" leads back to "in".
    // is_directory follows links, so packFolder has to test for a link before it enters a folder.
    cRun run = qelpack({"pack", (dir / "in").string(), archive.string()});
    EXPECT_EQ(run.m_Code, 1);
    EXPECT_NE(run.m_Err.find("a link to a folder"), std::string::npos) << run.m_Err;
    EXPECT_EQ(readText(archive), old);
}

// The build packs the gfx and sfx folders of its staging folder into the
// game archive, deflated where that pays: the archive holds exactly those
// trees, and not the review sheet beside them.
// frozen/version1.qel is the archive of frozen/tree as version 1 lays it
// out: --store must still write it byte for byte, and it must stay readable.
TEST(Qelpack, StoreWritesTheFrozenVersionOneArchive)
{
    fs::path dir = scratch();
    const fs::path frozen = QEL_FROZEN_ARCHIVES;
    const std::string expected = readText(frozen / "version1.qel");
    // A missing frozen file reads as empty and fails here, before its contents are compared with
    // anything.
    ASSERT_EQ(expected.substr(0, 5), std::string("QELA\1", 5));
    cRun packed = qelpack({"pack", "--store", (frozen / "tree").string(), (dir / "packed.qel").string()});
    ASSERT_EQ(packed.m_Code, 0) << packed.m_Err;
    // Compared inside EXPECT_TRUE, a difference prints the message instead of both archives'
    // bytes.
    EXPECT_TRUE(readText(dir / "packed.qel") == expected) << "the bytes differ from the frozen archive";

    cRun extracted = qelpack({"extract", (frozen / "version1.qel").string(), (dir / "out").string()});
    ASSERT_EQ(extracted.m_Code, 0) << extracted.m_Err;
    EXPECT_EQ(readFiles(dir / "out"), readFiles(frozen / "tree"));
}

TEST(Qelpack, BuiltGameArchiveHoldsTheGameFolders)
{
    fs::path dir = scratch();
    cRun listed = qelpack({"list", QEL_GAME_ARCHIVE});
    ASSERT_EQ(listed.m_Code, 0) << listed.m_Err;
    // The two spaces are the gap before the path column, so this matches a folder at the root and
    // not one of the same name deeper down.
    EXPECT_NE(listed.m_Out.find("  gfx\\\n"), std::string::npos) << listed.m_Out;
    EXPECT_NE(listed.m_Out.find("  sfx\\\n"), std::string::npos) << listed.m_Out;
    EXPECT_NE(listed.m_Out.find("  deflated  gfx\\"), std::string::npos) << listed.m_Out;
    // The music does not deflate by a sixteenth: stored, it is read as it plays.
    for (const char* piece : {"Title", "Ingame"})
        EXPECT_NE(listed.m_Out.find(std::string("  stored    sfx\\Brassmoth_-_Tondeo_-_") + piece + ".MP3\n"),
                  std::string::npos)
            << listed.m_Out;
    EXPECT_EQ(listed.m_Out.find("contact_sheet"), std::string::npos) << listed.m_Out;
    ASSERT_EQ(qelpack({"extract", QEL_GAME_ARCHIVE, (dir / "out").string()}).m_Code, 0);
    // The keys read here are relative to gfx and sfx, so the folder names are put in front below.
    tFiles expected = readFiles(fs::path(QEL_ASSET_STAGING) / "gfx"),
           sounds = readFiles(fs::path(QEL_ASSET_STAGING) / "sfx");
    tFiles staged;
    for (const auto& [path, contents] : expected)
        staged["gfx/" + path] = contents;
    for (const auto& [path, contents] : sounds)
        staged["sfx/" + path] = contents;
    // readFiles does not report the root it is given, so the two folders need their entries added
    // by hand.
    staged["gfx/"] = staged["sfx/"] = "";
    // Equal maps also mean that the archive holds nothing at its root besides these two folders.
    EXPECT_EQ(readFiles(dir / "out"), staged);
}
