/*
 * Opens streams by URL through the stream manager and checks what comes back. The first tests
 * register a made-up archive class that logs the calls it gets, clear the shared log, open a URL
 * and compare the log, so the order of calls is the result under test. The later ones use memory,
 * file and resource streams and the real game archive, and compare bytes, stream pointers and the
 * count of spawned objects. Archives are asked in the order they were registered. Where log text
 * matters, cLog::Delete is called before the log file is read.
 */
#include "stream_fixture.h"

#include "child_process.h"

#include "qel_chunksys.h"
#include "qel_crc.h"
#include "qel_object.h"

#include <windows.h>

#include <algorithm>
#include <map>
#include <string>
#include <thread>
#include <vector>

namespace
{
// Each test archive records the calls the manager makes and answers from a
// small tree: paths such as "a\\b" are its directories, names after the
// last backslash its entries.
std::vector<std::string> gCalls;

// An entry's index is its place in m_Paths, and the directory reached so far is kept as plain
// text. OpenChunk and CreateChunk return null, so Open has no stream to hand back and the recorded
// calls alone show what was done.
class cChunkSystem : public cObject, public iChunkSys
{
    QEL_DECLARE_CLASS(cChunkSystem)

public:
    std::string m_Name;
    std::vector<std::string> m_Paths; // every directory and entry, full path
    // Full path of the directory opened last, empty at the root; FindChunk looks for names
    // directly below it.
    std::string m_Current;

    bool Attach(iIOStream*) override { return true; }
    void Detach() override { gCalls.push_back(m_Name + " Detach"); }
    // Opening a directory is how a lookup descends: the path at that index becomes the current
    // one. The result is null for a directory too, and the manager is expected to go on from
    // there. An index of 0 or more must be below the size of m_Paths, as the results of FindChunk
    // are.
    iIOStream* OpenChunk(int index) override
    {
        gCalls.push_back(m_Name + " OpenChunk " + std::to_string(index));
        // A name that was not found arrives here as -1; it is logged but must not index the
        // vector.
        if (index >= 0)
            m_Current = m_Paths[index];
        return nullptr;
    }
    // An archive can be searched several times in one test. Without the reset, a search for gfx
    // after a lookup that ended in gfx\old would look for gfx\old\gfx.
    void GoToRoot() override
    {
        gCalls.push_back(m_Name + " GoToRoot");
        m_Current.clear();
    }
    iIOStream* CreateChunk(int type, int flags, const cString& name) override
    {
        gCalls.push_back(m_Name + " CreateChunk " + std::to_string(type) + " " + std::to_string(flags) + " " +
                         name.GetReadPtr());
        return nullptr;
    }
    // Joins the current directory and the name and returns the place of the first exact match, or
    // -1. With the paths gfx and gfx\old and the current directory gfx, the name old gives 1. Case
    // matters here, and the flags are logged but do not change the search.
    int FindChunk(const cString& name, int flags) override
    {
        gCalls.push_back(m_Name + " FindChunk " + name.GetReadPtr() + " " + std::to_string(flags));
        // At the root the name stands alone, since the stored paths have no leading backslash.
        std::string path = m_Current.empty() ? name.GetReadPtr() : m_Current + "\\" + name.GetReadPtr();
        for (size_t i = 0; i < m_Paths.size(); i++)
            if (m_Paths[i] == path)
                return int(i);
        return -1;
    }
    // A lookup that misses a directory ends with AbortLookup; one that gets to the last name ends
    // with OpenChunk or CreateChunk and no abort, as the expected logs below show.
    void BeginLookup() override { gCalls.push_back(m_Name + " BeginLookup"); }
    void AbortLookup() override { gCalls.push_back(m_Name + " AbortLookup"); }
    // These three leave no trace in gCalls, so the expected logs say nothing about calls to them.
    int GetChunkCount() override { return 0; }
    cString GetChunkName(int) override { return cString(); }
    bool IsDirectory(int) override { return false; }
};
} // namespace

// The macro stands at global scope and can still name the class, because the names of an unnamed
// namespace are visible in the rest of the translation unit.
QEL_DEFINE_CLASS(cChunkSystem, cObject, "recording archive", idiChunkSys, true)

namespace
{
class RecordingArchives : public StreamTest
{
protected:
    // Makes the recording class known to the plugin manager, so that Register in add can yield an
    // object of it.
    void RegisterBeforeLink() override { m_Plugins->Register(cChunkSystem::Descriptor()); }

    // Stores a one-byte memory file under the name, so that there is something to open, and
    // registers it for reading. The tests add A before B because the order of registration decides
    // who is asked first.
    cChunkSystem* add(const char* name, std::vector<std::string> paths)
    {
        std::string url = std::string("memory://") + name;
        put(url.c_str(), "x");
        cChunkSystem* archive = dynamic_cast<cChunkSystem*>(m_Streams->Register(url.c_str(), 2));
        // The name is set after Register has returned, so a call logged during registration would
        // carry an empty name; the tests clear gCalls after their last add.
        archive->m_Name = name;
        archive->m_Paths = paths;
        return archive;
    }
};
} // namespace

TEST_F(RecordingArchives, ChunkPathsAreResolvedArchiveByArchive)
{
    // A has both directories but not the picture, while B has all three paths; this shows that B
    // is not asked once A has the directories.
    add("A", {"gfx", "gfx\\old"});
    add("B", {"gfx", "gfx\\old", "gfx\\old\\pic.bmp"});
    gCalls.clear();
    // The URL holds two backslashes in a row and then a slash. Both signs separate, and the empty
    // piece between the backslashes is dropped, which leaves gfx, old and pic.bmp.
    EXPECT_EQ(nullptr, m_Streams->Open("chunk://gfx\\\\old/pic.bmp", 2));
    const std::vector<std::string> expected = {
        "A BeginLookup",     "A GoToRoot",    "A FindChunk gfx 0",     "A OpenChunk 0",
        "A FindChunk old 0", "A OpenChunk 1", "A FindChunk pic.bmp 0", "A OpenChunk -1",
    };
    EXPECT_EQ(expected, gCalls) << "the first archive with every directory answers, even without the entry";

    // Neither archive has gfx\new, so each lookup gets as far as gfx, is aborted at new, and the
    // next archive starts again from its root. The name x.bmp is never searched for.
    gCalls.clear();
    m_Streams->Open("chunk://gfx/new\\x.bmp", 2);
    const std::vector<std::string> missing = {
        "A BeginLookup", "A GoToRoot", "A FindChunk gfx 0", "A OpenChunk 0", "A FindChunk new 0", "A AbortLookup",
        "B BeginLookup", "B GoToRoot", "B FindChunk gfx 0", "B OpenChunk 0", "B FindChunk new 0", "B AbortLookup",
    };
    EXPECT_EQ(missing, gCalls);
}

TEST_F(RecordingArchives, OnlyTheSecondArchiveHoldsTheDirectories)
{
    add("A", {"sfx"});
    add("B", {"gfx", "gfx\\old"});
    gCalls.clear();
    // Mode 1 opens for writing: the directories are searched as before, but the last name goes to
    // CreateChunk without a FindChunk. A misses gfx, so the entry is made in B, below gfx\old.
    m_Streams->Open("chunk://gfx\\old\\pic.bmp", 1);
    const std::vector<std::string> expected = {
        "A BeginLookup",     "A GoToRoot",    "A FindChunk gfx 0",         "A AbortLookup",
        "B BeginLookup",     "B GoToRoot",    "B FindChunk gfx 0",         "B OpenChunk 0",
        "B FindChunk old 0", "B OpenChunk 1", "B CreateChunk 2 0 pic.bmp",
    };
    EXPECT_EQ(expected, gCalls);
}

TEST_F(RecordingArchives, EntryWithoutDirectoryAndEmptyPaths)
{
    // A path without a directory has nothing an archive could lack, so even the empty A counts as
    // the match. Its FindChunk gives -1, that goes on to OpenChunk, and B is not asked although it
    // holds x.
    add("A", {});
    add("B", {"x"});
    gCalls.clear();
    m_Streams->Open("chunk://x", 2);
    const std::vector<std::string> expected = {"A BeginLookup", "A GoToRoot", "A FindChunk x 0", "A OpenChunk -1"};
    EXPECT_EQ(expected, gCalls);

    // A path without a last name is refused before an archive is touched: nothing at all,
    // separators alone, or a separator at the end. The third is tried in mode 1, so no entry
    // without a name gets created either.
    gCalls.clear();
    EXPECT_EQ(nullptr, m_Streams->Open("chunk://", 2));
    EXPECT_EQ(nullptr, m_Streams->Open("chunk://\\/", 2));
    EXPECT_EQ(nullptr, m_Streams->Open("chunk://x\\", 1));
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(RecordingArchives, UnregisterDetachesOnceAndLogsAStranger)
{
    cChunkSystem* a = add("A", {});
    // Counted after add, so the archive object and the stream it was registered from are both
    // included; that is why the count falls by 2.
    int spawned = m_Plugins->Spawned();
    gCalls.clear();
    m_Streams->Unregister(a);
    EXPECT_EQ(std::vector<std::string>{"A Detach"}, gCalls);
    EXPECT_EQ(spawned - 2, m_Plugins->Spawned()) << "the archive and its stream are destroyed";
    m_Streams->Unregister(a);
    cLog::Delete();
    char line[64];
    // The object has two bases, so the address of its iChunkSys part can differ from that of the
    // whole object. The log prints the former, and the conversion yields it.
    iChunkSys* asArchive = a;
    // The address is cut to 32 bits and filled up to eight hex digits, so 0x12ab34 would read
    // 0012ab34.
    snprintf(line, sizeof line, "ChunkSystem(%08x) not found", unsigned(reinterpret_cast<uintptr_t>(asArchive)));
    EXPECT_NE(std::string::npos, gReadFile(m_LogName).find(line));
}

TEST_F(StreamTest, ProtocolsAreServedByTheirClasses)
{
    // The protocol is matched without regard to case. The text "(null)" stands for a URL that
    // gives no stream, which differs from an empty stream.
    put("memory://note", "hello");
    EXPECT_EQ("hello", get("MEMORY://note"));
    EXPECT_EQ("(null)", get("memory://absent"));
    EXPECT_EQ("(null)", get("note"));
    EXPECT_EQ("(null)", get("ftp://host/file"));
    EXPECT_EQ("(null)", get("http://host/file"));
    EXPECT_EQ("(null)", get("gopher://host/file"));
    EXPECT_EQ("(null)", get("resource://NOSUCH"));

    // Removes what an earlier run may have left, so that the bytes read back come from this put.
    DeleteFileA("stream_file.bin");
    int spawned = m_Plugins->Spawned();
    // The length is given because a string made from the literal alone would end at the zero byte;
    // the test needs all three bytes to survive.
    put("file://stream_file.bin", std::string("a\0b", 3));
    EXPECT_EQ(std::string("a\0b", 3), get("File://stream_file.bin"));
    EXPECT_EQ(spawned, m_Plugins->Spawned()) << "closed file streams are destroyed";
    EXPECT_EQ("(null)", get("file://no_such_dir\\x.bin"));
    EXPECT_EQ(spawned, m_Plugins->Spawned()) << "a stream that refuses its URL is destroyed";
}

TEST_F(StreamTest, StreamsSeekAndTellTheirSize)
{
    put("memory://seek", "0123456789");
    iIOStream* s = m_Streams->Open("memory://seek", 2);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(10, s->GetSize());
    // From position 7 of 10 bytes, three are left, which drain returns without closing the stream.
    // A seek to 11 is past the end and is refused.
    EXPECT_TRUE(s->Seek(7));
    EXPECT_EQ(7, s->GetPosition());
    EXPECT_EQ("789", drain(s));
    EXPECT_FALSE(s->Seek(11));
    EXPECT_EQ(0, s->Write("x", 1)) << "opened for reading only";
    m_Streams->Close(s);
}

// The RCDATA resource NOTE of this test program (streams_tests.rc).
TEST_F(StreamTest, ResourcesOfTheProgramAreReadOnlyStreams)
{
    const std::string note = "A note kept in the program.\nSecond line.";
    EXPECT_EQ(note, get("resource://NOTE"));
    EXPECT_EQ(note, get("Resource://note")) << "resource names ignore case";
    // Modes 1 and 3 both ask for writing, which a resource does not offer, so no stream is made;
    // mode 2 is the one that opens.
    EXPECT_EQ(nullptr, m_Streams->Open("resource://NOTE", 1));
    EXPECT_EQ(nullptr, m_Streams->Open("resource://NOTE", 3));
    iIOStream* s = m_Streams->Open("resource://NOTE", 2);
    ASSERT_NE(nullptr, s);
    EXPECT_EQ(int(note.size()), s->GetSize());
    // The note has 40 bytes, so the seek goes to 35 and leaves the five of "line."; 41 is one past
    // the end and is refused.
    EXPECT_TRUE(s->Seek(int(note.size()) - 5));
    EXPECT_EQ(int(note.size()) - 5, s->GetPosition());
    EXPECT_EQ("line.", drain(s));
    EXPECT_FALSE(s->Seek(int(note.size()) + 1));
    EXPECT_EQ(0, s->Write("x", 1));
    m_Streams->Close(s);
}

// A reader whose block another stream empties (mode 1) or shortens keeps
// its position within the block as it is now.
TEST_F(StreamTest, ReadersFollowABlockThatAnotherStreamEmptied)
{
    put("memory://shared", "0123456789");
    iIOStream* reader = m_Streams->Open("memory://shared", 2);
    ASSERT_NE(nullptr, reader);
    ASSERT_TRUE(reader->Seek(6));
    // Opening in mode 1 empties the block at once, before anything is written. The reader at 6
    // then reads nothing and finds itself at 0, so it sees "abc" from its first byte.
    iIOStream* writer = m_Streams->Open("memory://shared", 1);
    ASSERT_NE(nullptr, writer);
    char buffer[16] = {};
    EXPECT_EQ(0, reader->Read(buffer, sizeof buffer));
    EXPECT_EQ(0, reader->GetPosition());
    EXPECT_EQ(3, writer->Write("abc", 3));
    EXPECT_EQ("abc", drain(reader));
    EXPECT_EQ(3, reader->GetPosition());
    m_Streams->Close(writer);

    iIOStream* rewriter = m_Streams->Open("memory://shared", 1);
    ASSERT_NE(nullptr, rewriter);
    EXPECT_EQ(1, rewriter->Write("z", 1));
    EXPECT_EQ(1, rewriter->GetPosition());
    // Mode 3 keeps the content: "z" stays, and "yy" written from position 1 makes the block three
    // bytes long again.
    iIOStream* both = m_Streams->Open("memory://shared", 3);
    ASSERT_NE(nullptr, both);
    ASSERT_TRUE(both->Seek(1));
    EXPECT_EQ(2, both->Write("yy", 2));
    // The reader was not used while the block was shorter than 3, so its position was not cut
    // down. A position cut at the moment of emptying would be 0, and drain would give "zyy".
    EXPECT_EQ("", drain(reader)) << "the reader at 3 is at the end of 'zyy'";
    m_Streams->Close(both);
    m_Streams->Close(rewriter);
    m_Streams->Close(reader);
    EXPECT_EQ("zyy", get("memory://shared"));
}

namespace
{
// Reads a file below the build directory, either the packed archive or an asset whose bytes its
// entry must match.
std::string hostFile(const std::string& path)
{
    return gReadFile(std::string(QEL_HOST_BUILD) + "/" + path);
}
} // namespace

TEST_F(StreamTest, TheGameArchiveReadsThroughChunkUrls)
{
    iChunkSys* archive = m_Streams->Register(("file://" + std::string(QEL_HOST_BUILD) + "/poodle.qel").c_str(), 2);
    ASSERT_NE(nullptr, archive);
    std::string expected = hostFile("assets/sfx/sfx_keyclick.mp3");
    // Stops here if the asset gave no bytes, since an empty text would prove little in the
    // comparisons below.
    ASSERT_FALSE(expected.empty());
    EXPECT_EQ(expected, get("chunk://sfx\\sfx_keyclick.mp3"));
    EXPECT_EQ(expected, get("chunk://SFX/SFX_KEYCLICK.MP3")) << "names ignore case";
    EXPECT_EQ("(null)", get("chunk://sfx\\missing.mp3"));
    EXPECT_EQ("(null)", get("chunk://nodir\\sfx_keyclick.mp3"));

    // Taken while the archive is registered, so the check below covers the opening and closing of
    // one entry and nothing else.
    int spawned = m_Plugins->Spawned();
    iIOStream* entry = m_Streams->Open("chunk://sfx\\sfx_keyclick.mp3", 2);
    ASSERT_NE(nullptr, entry);
    EXPECT_EQ(int(expected.size()), entry->GetSize());
    m_Streams->Close(entry);
    EXPECT_EQ(spawned, m_Plugins->Spawned()) << "entry streams belong to the archive";
    EXPECT_EQ(expected, drain(m_Streams->Open("chunk://sfx\\sfx_keyclick.mp3", 2))) << "closed entries are reused";
    m_Streams->Unregister(archive);
}

// A path piece that names a file is no directory: the lookup ends with null
// and the file's stream, opened on the way, is closed again and reused.
TEST_F(StreamTest, AFileInThePathEndsTheLookup)
{
    iChunkSys* archive = m_Streams->Register(("file://" + std::string(QEL_HOST_BUILD) + "/poodle.qel").c_str(), 2);
    ASSERT_NE(nullptr, archive);
    const std::string click = hostFile("assets/sfx/sfx_keyclick.mp3");
    // Opened and closed once so that a closed stream for this entry exists; its pointer is
    // compared at the end. Had a failed lookup left that stream open, the last Open would have to
    // return another one.
    iIOStream* first = m_Streams->Open("chunk://sfx\\sfx_keyclick.mp3", 2);
    ASSERT_NE(nullptr, first);
    m_Streams->Close(first);
    struct sPath
    {
        const char* m_Url;
        std::string m_Bytes;
    };
    const sPath paths[] = {
        {"chunk://sfx\\sfx_fly.mp3\\sfx_keyclick.mp3", "(null)"},
        {"chunk://sfx\\sfx_keyclick.mp3", click},
        {"chunk://gfx\\loading.jpg\\sfx\\sfx_keyclick.mp3", "(null)"},
    };
    // The good path between the two bad ones shows that a failed lookup does not disturb the next.
    // Comparing inside EXPECT_TRUE keeps a failure from printing whole sound files.
    for (const sPath& path : paths)
        EXPECT_TRUE(path.m_Bytes == get(path.m_Url)) << path.m_Url << " gives other bytes";
    iIOStream* again = m_Streams->Open("chunk://sfx\\sfx_keyclick.mp3", 2);
    EXPECT_EQ(first, again) << "no stream was left open by the lookups";
    m_Streams->Close(again);
    m_Streams->Unregister(archive);
}

TEST_F(StreamTest, WrittenEntriesSurviveANewAttach)
{
    // Mode 3 must start from no file here, or entries of an earlier run would spoil the count of 2
    // below.
    DeleteFileA("written.qel");
    iChunkSys* archive = m_Streams->Register("file://written.qel", 3);
    ASSERT_NE(nullptr, archive);
    put("chunk://first.txt", "one");
    put("chunk://second.txt", "two");
    EXPECT_EQ("one", get("chunk://first.txt"));
    m_Streams->Unregister(archive);

    // Registering the file again makes the names and bytes come from what was written to disk, not
    // from the archive object that wrote them.
    archive = m_Streams->Register("file://written.qel", 2);
    EXPECT_EQ("one", get("chunk://first.txt"));
    EXPECT_EQ("two", get("chunk://Second.TXT"));
    EXPECT_EQ(2, archive->GetChunkCount());
    m_Streams->Unregister(archive);
}

TEST_F(StreamTest, DamagedArchivesAreRefusedWithALogLine)
{
    std::string archive = hostFile("poodle.qel");
    // The loop below overwrites bytes 8 to 23, so the archive must be longer than that.
    ASSERT_GT(archive.size(), 100u);
    struct sDamage
    {
        const char* m_Name;
        std::string m_Bytes;
    };
    std::string bad = archive;
    for (size_t i = 8; i < 24; i++)
        bad[i] = char(0xFF);
    const sDamage damages[] = {
        {"truncated", archive.substr(0, archive.size() / 2)},
        {"garbage header", bad},
        {"tiny", "QEL"},
    };
    for (const sDamage& d : damages)
    {
        // The same URL serves all three damages, each put replacing the last, so the refusals log
        // the same text.
        put("memory://damaged.qel", d.m_Bytes);
        int spawned = m_Plugins->Spawned();
        EXPECT_EQ(nullptr, m_Streams->Register("memory://damaged.qel", 2)) << d.m_Name;
        EXPECT_EQ(spawned, m_Plugins->Spawned()) << d.m_Name << ": the archive and its stream are gone";
        EXPECT_EQ("(null)", get("chunk://sfx\\sfx_keyclick.mp3")) << d.m_Name;
    }
    cLog::Delete();
    std::string log = gReadFile(m_LogName);
    for (const char* line :
         {"cannot attach the archive", "Register: memory://damaged.qel is not registered: a damaged archive"})
    {
        // Counts the places where the text occurs, searching on from one past the last hit. Three
        // refusals must give exactly 3, neither a missing line nor a doubled one.
        size_t lines = 0;
        for (size_t at = log.find(line); at != std::string::npos; at = log.find(line, at + 1))
            lines++;
        EXPECT_EQ(3u, lines) << line;
    }
}

// Entries are written where the archive's file can take them: into its
// directories when it is open for reading and writing, nowhere when it is
// open for reading only.
TEST_F(StreamTest, ArchiveWritesGoIntoDirectoriesAndNeverIntoAReadOnlyArchive)
{
    const std::string game = hostFile("poodle.qel");
    const std::string click = hostFile("assets/sfx/sfx_keyclick.mp3");
    ASSERT_FALSE(game.empty());
    DeleteFileA("subdirs.qel");
    // Works on a copy, so that the writes leave the archive of the build as it was for the other
    // tests.
    put("file://subdirs.qel", game);
    iChunkSys* archive = m_Streams->Register("file://subdirs.qel", 3);
    ASSERT_NE(nullptr, archive);
    put("chunk://sfx\\written.txt", "in a directory");
    put("chunk://top.txt", "at the root");
    m_Streams->Unregister(archive);

    archive = m_Streams->Register("file://subdirs.qel", 2);
    ASSERT_NE(nullptr, archive);
    EXPECT_EQ("in a directory", get("chunk://sfx\\written.txt"));
    EXPECT_EQ("at the root", get("chunk://top.txt"));
    EXPECT_EQ("(null)", get("chunk://written.txt")) << "the entry is in sfx only";
    EXPECT_EQ(click, get("chunk://sfx\\sfx_keyclick.mp3"));
    EXPECT_EQ(nullptr, m_Streams->Open("chunk://sfx\\lost.txt", 1)) << "the file is open for reading";
    EXPECT_EQ("(null)", get("chunk://sfx\\lost.txt"));
    m_Streams->Unregister(archive);

    put("memory://readonly.qel", game);
    archive = m_Streams->Register("memory://readonly.qel", 2);
    ASSERT_NE(nullptr, archive);
    EXPECT_EQ(nullptr, m_Streams->Open("chunk://lost.txt", 1));
    m_Streams->Unregister(archive);
    // The whole archive is compared, so a refused entry must not have changed a single byte of it.
    EXPECT_EQ(game, get("memory://readonly.qel"));
    cLog::Delete();
    EXPECT_NE(std::string::npos,
              gReadFile(m_LogName).find("cannot create an entry: the archive is open for reading only"));
}

// Two entries open at once each read their own bytes, in any order.
TEST_F(StreamTest, InterleavedReadsOfTwoEntries)
{
    iChunkSys* archive = m_Streams->Register(("file://" + std::string(QEL_HOST_BUILD) + "/poodle.qel").c_str(), 2);
    ASSERT_NE(nullptr, archive);
    const std::string expected[2] = {hostFile("assets/sfx/sfx_keyclick.mp3"), hostFile("assets/gfx/loading.jpg")};
    ASSERT_FALSE(expected[0].empty());
    ASSERT_FALSE(expected[1].empty());
    iIOStream* entries[2] = {m_Streams->Open("chunk://sfx\\sfx_keyclick.mp3", 2),
                             m_Streams->Open("chunk://gfx\\loading.jpg", 2)};
    ASSERT_NE(nullptr, entries[0]);
    ASSERT_NE(nullptr, entries[1]);
    ASSERT_NE(entries[0], entries[1]);
    std::string read[2];
    // Small reads make the two entries alternate many times, so a file position shared between
    // them without care would mix their bytes.
    char buffer[97];
    // Runs until a round in which neither entry gives bytes. Entries of 200 and 100 bytes would
    // give 97 and 97, 97 and 3, 6 and 0, then 0 and 0; the shorter one is simply asked again at
    // its end.
    for (bool more = true; more;)
    {
        more = false;
        for (int e = 0; e < 2; e++)
        {
            int n = entries[e]->Read(buffer, sizeof buffer);
            read[e].append(buffer, n > 0 ? n : 0);
            more = more || n > 0;
        }
    }
    EXPECT_EQ(expected[0], read[0]);
    EXPECT_EQ(expected[1], read[1]);
    // Both seeks come before either read, and the entry moved first is read first, so its position
    // must outlast the seek of the other.
    ASSERT_TRUE(entries[1]->Seek(10));
    ASSERT_TRUE(entries[0]->Seek(3));
    EXPECT_EQ(1, entries[1]->Read(buffer, 1));
    EXPECT_EQ(expected[1][10], buffer[0]);
    EXPECT_EQ(1, entries[0]->Read(buffer, 1));
    EXPECT_EQ(expected[0][3], buffer[0]);
    m_Streams->Close(entries[0]);
    m_Streams->Close(entries[1]);
    m_Streams->Unregister(archive);
}

// As in the game: the mixer's thread reads the music, a stored entry, from
// its stream while the game's thread opens and reads pictures, stored and
// deflated, of the same archive. Each gets exactly its bytes.
TEST_F(StreamTest, TwoThreadsReadEntriesOfOneArchiveAtOnce)
{
    iChunkSys* archive = m_Streams->Register(("file://" + std::string(QEL_HOST_BUILD) + "/poodle.qel").c_str(), 2);
    ASSERT_NE(nullptr, archive);
    const std::string music = hostFile("assets/sfx/Brassmoth_-_Tondeo_-_Title.MP3");
    const char* pictures[] = {"gfx\\Main02.jpg", "gfx\\Logo.bmp", "gfx\\playback.jpg", "gfx\\fly.bmp"};
    std::string expected[4];
    // Adding 4 skips the directory and its backslash: gfx\fly.bmp becomes fly.bmp, read from
    // assets/gfx.
    for (int p = 0; p < 4; p++)
        ASSERT_FALSE((expected[p] = hostFile(std::string("assets/gfx/") + (pictures[p] + 4))).empty()) << pictures[p];
    iIOStream* playing = m_Streams->Open("chunk://sfx\\Brassmoth_-_Tondeo_-_Title.MP3", 2);
    ASSERT_NE(nullptr, playing);
    const int rounds = 40;
    int musicWrong = 0;
    // The lambda refers to locals of the test, which stay alive until the join. No ASSERT may
    // stand before that join: it would leave the test with a joinable thread, whose destructor
    // ends the program.
    std::thread mixer([&] {
        std::string read(music.size(), '\0');
        for (int round = 0; round < rounds; round++)
        {
            size_t at = 0;
            // Seeks before each read and ends at a read without bytes or a refused seek. 5000
            // bytes would come as 2048, 2048, 904 and then 0. Each round starts at 0 again.
            for (int n = 1; n > 0 && playing->Seek(int(at)); at += size_t(n))
                n = playing->Read(&read[at], int(std::min<size_t>(2048, music.size() - at)));
            musicWrong += read != music;
        }
    });
    int picturesWrong = 0;
    // 160 lookups, 40 for each picture, on this thread while the mixer reads.
    for (int round = 0; round < 4 * rounds; round++)
        picturesWrong += get((std::string("chunk://") + pictures[round % 4]).c_str()) != expected[round % 4];
    // musicWrong is written by the mixer alone and read after the join, so it needs no lock.
    mixer.join();
    EXPECT_EQ(0, musicWrong);
    EXPECT_EQ(0, picturesWrong);
    m_Streams->Close(playing);
    m_Streams->Unregister(archive);
}

TEST_F(StreamTest, NewKeepsTheExistingManager)
{
    // The second New must neither replace the manager nor pass in silence: the pointer stays the
    // same and a line is logged.
    cStreamManager::New();
    EXPECT_EQ(m_Streams, cStreamManager::GetInstance());
    cLog::Delete();
    EXPECT_NE(std::string::npos, gReadFile(m_LogName).find("Stream manager exists already; the existing one is kept."));
}
