// The archive core over a file in memory: trees, lookups, reading, writing,
// and what survives a Detach and a new Attach.
#include "samplearchive.h"

#include <gtest/gtest.h>

namespace
{

// Takes tree by value, so the shared static sample tree stays as it is. insert skips a path that
// is already there: more can add entries but cannot change the contents of one.
tTree withEntries(tTree tree, const tTree& more)
{
    tree.insert(more.begin(), more.end());
    return tree;
}

} // namespace

TEST(Archive, RoundTripKeepsTreeContentsAndOrder)
{
    cMemoryByteFile file(makeSampleArchive());
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
    EXPECT_EQ(snapshot(archive), sampleTree());

    // A snapshot is a map sorted by path and says nothing about order, so the order is checked
    // here: empty would sort before gfx, yet it comes third, as it was added.
    const char* const rootNames[] = {"gfx", "sfx", "empty", "readme.txt"};
    ASSERT_EQ(archive.GetEntryCount(), 4);
    for (int i = 0; i < 4; i++)
        EXPECT_EQ(archive.GetEntryName(i), rootNames[i]);
    EXPECT_TRUE(archive.IsDirectory(0));
    EXPECT_FALSE(archive.IsDirectory(3));
    // snapshot leaves the archive at the root, so index 0 is gfx, whose two files have 300 and 256
    // bytes.
    ASSERT_TRUE(archive.EnterDirectory(0));
    EXPECT_EQ(archive.GetEntrySize(0), 300u);
    EXPECT_EQ(archive.GetEntrySize(1), 256u);

    // The same steps give the same bytes: nothing in the file depends on
    // time or memory contents.
    EXPECT_EQ(makeSampleArchive(), file.m_Bytes);
}

TEST(Archive, NamesCompareWithoutCaseOfAsciiLettersOnly)
{
    cMemoryByteFile file(makeSampleArchive());
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file));
    EXPECT_EQ(archive.FindEntry("GFX"), 0);
    EXPECT_EQ(archive.FindEntry("README.TXT"), 3);
    EXPECT_EQ(archive.FindEntry("loading.jpg"), -1) << "found below the current directory";
    // Nothing is trimmed: a trailing space makes a different name.
    EXPECT_EQ(archive.FindEntry("gfx "), -1);
    EXPECT_EQ(archive.FindEntry(""), -1);
    ASSERT_TRUE(archive.EnterDirectory(archive.FindEntry("Gfx")));
    EXPECT_EQ(archive.FindEntry("logo.BMP"), 1);
    EXPECT_EQ(archive.GetEntryName(1), "Logo.bmp") << "a name keeps its case";

    // Bytes outside ASCII compare exactly: "\xC3\xA9" and "\xC3\x89" differ.
    ASSERT_TRUE(addFile(archive, "caf\xC3\xA9", "x"));
    // gfx already holds two files, so the new one gets index 2. The ASCII letters match in either
    // case while the two bytes after them have to be identical.
    EXPECT_EQ(archive.FindEntry("CAF\xC3\xA9"), 2);
    EXPECT_EQ(archive.FindEntry("caf\xC3\x89"), -1);
}

TEST(Archive, NavigationRefusesWhatIsNotThere)
{
    cMemoryByteFile file(makeSampleArchive());
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file));
    cArchiveView view;
    // The root has four entries, so 4 is the first index past the end. -1 is what FindEntry and
    // AddDirectory return on failure, and these tests hand such results straight to
    // EnterDirectory.
    for (int index : {-1, 4, 1000})
    {
        SCOPED_TRACE(index);
        EXPECT_FALSE(archive.EnterDirectory(index));
        EXPECT_FALSE(archive.OpenEntry(index, view));
        EXPECT_EQ(archive.GetEntryName(index), "");
        EXPECT_FALSE(archive.IsDirectory(index));
        EXPECT_EQ(archive.GetEntrySize(index), 0u);
    }
    EXPECT_FALSE(archive.EnterDirectory(3)) << "readme.txt is a file";
    EXPECT_NE(archive.GetError().find("not a directory"), std::string::npos) << archive.GetError();
    EXPECT_FALSE(archive.OpenEntry(0, view)) << "gfx is a directory";
    EXPECT_FALSE(view.IsOpen());
    EXPECT_FALSE(archive.EnterParent()) << "the root has no parent";

    ASSERT_TRUE(archive.EnterDirectory(1));
    EXPECT_EQ(archive.GetEntryName(0), "sfx_fly.mp3");
    ASSERT_TRUE(archive.EnterParent());
    // Indices count within the current directory: index 0 was sfx_fly.mp3 inside sfx, and back at
    // the root index 1 is sfx again.
    EXPECT_EQ(archive.GetEntryName(1), "sfx");
    ASSERT_TRUE(archive.EnterDirectory(0));
    archive.GoToRoot();
    // gfx has only two entries, so a count of four shows that GoToRoot left it.
    EXPECT_EQ(archive.GetEntryCount(), 4);
}

TEST(Archive, ViewReadsInPiecesAndSeeks)
{
    cMemoryByteFile file(makeSampleArchive());
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file));
    ASSERT_TRUE(archive.EnterDirectory(0));
    cArchiveView view;
    ASSERT_TRUE(archive.OpenEntry(1, view));
    EXPECT_EQ(view.GetSize(), 256u);

    char piece[100];
    ASSERT_EQ(view.Read(piece, 100), 100u);
    EXPECT_EQ(std::string(piece, 100), everyByte().substr(0, 100));
    EXPECT_EQ(view.Tell(), 100u);
    ASSERT_TRUE(view.Seek(200));
    // The entry has 256 bytes, so from position 200 only 56 are left of the 100 asked for.
    EXPECT_EQ(view.Read(piece, 100), 56u) << "a read stops at the end of the entry";
    EXPECT_EQ(std::string(piece, 56), everyByte().substr(200));
    EXPECT_EQ(view.Read(piece, 100), 0u);
    // Position 256, just behind the last byte, is a valid place to stand, where a read gives 0
    // bytes; 257 is the first one refused.
    EXPECT_FALSE(view.Seek(257));
    EXPECT_TRUE(view.Seek(256));
    ASSERT_TRUE(view.Seek(0));
    EXPECT_EQ(view.Read(piece, 1), 1u);
    EXPECT_EQ(piece[0], '\0');
}

TEST(Archive, HandlesStopWorkingAfterDetach)
{
    cMemoryByteFile file(makeSampleArchive());
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file));
    cArchiveView view;
    cArchiveWriter writer;
    ASSERT_TRUE(archive.OpenEntry(3, view));
    ASSERT_TRUE(archive.EnterDirectory(0));
    // Replaces the view of readme.txt, which is empty and gives 0 bytes at any time. loading.jpg
    // has 300, so the 0 read after Detach shows that the session is over.
    ASSERT_TRUE(archive.OpenEntry(0, view));
    ASSERT_TRUE(archive.AddFile("new.bin", writer));
    ASSERT_TRUE(archive.Detach());

    char byte;
    EXPECT_EQ(view.Read(&byte, 1), 0u);
    EXPECT_FALSE(writer.Write("x", 1));
    EXPECT_FALSE(writer.Close());

    // Nor do they come back to life with the next attachment.
    ASSERT_TRUE(archive.Attach(file));
    // The view still points at this archive object, which is attached again; its old serial is
    // what keeps it from reading in the new session.
    EXPECT_EQ(view.Read(&byte, 1), 0u);
    EXPECT_FALSE(writer.Write("x", 1));
}

TEST(Archive, RefusesNamesItCannotStore)
{
    // The explicit length 3 keeps the NUL inside the name; without it the string would end after
    // the a and be a valid name. The 256 bytes of the last one are one more than MaxNameLength.
    const std::string refused[] = {"", "a/b", "a\\b", "\\", std::string("a\0b", 3), std::string(256, 'n')};
    cMemoryByteFile file;
    cArchive archive;
    ASSERT_TRUE(archive.Create(file));
    cArchiveWriter writer;
    for (const std::string& name : refused)
    {
        SCOPED_TRACE(name.size());
        EXPECT_FALSE(archive.AddFile(name, writer));
        EXPECT_NE(archive.GetError().find("not allowed"), std::string::npos) << archive.GetError();
        EXPECT_EQ(archive.AddDirectory(name), -1);
        EXPECT_FALSE(writer.IsOpen());
    }
    EXPECT_TRUE(addFile(archive, std::string(255, 'n'), "longest"));
    // Counts only the name of 255 bytes, so the refused calls left no entries behind.
    EXPECT_EQ(archive.GetEntryCount(), 1);
}

TEST(Archive, AddDirectoryFindsTheOneThereAndRefusesFiles)
{
    cMemoryByteFile file(makeSampleArchive());
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file));
    // An existing directory is not an error: its index comes back, found without regard to case,
    // and the count stays at four.
    EXPECT_EQ(archive.AddDirectory("SFX"), 1);
    EXPECT_EQ(archive.GetEntryCount(), 4);
    EXPECT_EQ(archive.AddDirectory("Readme.txt"), -1);
    EXPECT_NE(archive.GetError().find("is a file"), std::string::npos) << archive.GetError();
    cArchiveWriter writer;
    EXPECT_FALSE(archive.AddFile("gfx", writer));
    EXPECT_NE(archive.GetError().find("is a directory"), std::string::npos) << archive.GetError();

    // A file being written holds its name against a directory too.
    ASSERT_TRUE(archive.AddFile("pending", writer));
    // pending is not listed until its writer closes, but its name is already taken, again in any
    // case. Without that, closing the writer would put a file beside a directory of the same name.
    EXPECT_EQ(archive.AddDirectory("PENDING"), -1);
    ASSERT_TRUE(writer.Close());
    ASSERT_TRUE(archive.Detach());
    ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
    // The four entries of the sample and pending, which was closed without a single Write and is
    // kept as an empty file.
    EXPECT_EQ(archive.GetEntryCount(), 5);
}

TEST(Archive, NewFileAppearsWhenItsWriterCloses)
{
    cMemoryByteFile file;
    cArchive archive;
    ASSERT_TRUE(archive.Create(file));
    cArchiveWriter writer, second;
    ASSERT_TRUE(archive.AddFile("a.txt", writer));
    EXPECT_EQ(archive.FindEntry("a.txt"), -1);
    EXPECT_FALSE(archive.AddFile("A.TXT", second)) << "two writers for one name";
    EXPECT_NE(archive.GetError().find("being written"), std::string::npos) << archive.GetError();
    // Successive writes are appended, so the two pieces give hello.
    ASSERT_TRUE(writer.Write("hel", 3));
    ASSERT_TRUE(writer.Write("lo", 2));
    ASSERT_TRUE(writer.Close());
    EXPECT_FALSE(writer.IsOpen());
    // Close has reset the handle, so Write finds no archive and fails without asking one.
    EXPECT_FALSE(writer.Write("!", 1));
    ASSERT_EQ(archive.FindEntry("a.txt"), 0);
    EXPECT_EQ(readEntry(archive, 0), "hello");
}

TEST(Archive, ReplacedFileKeepsItsContentsUntilTheWriterCloses)
{
    cMemoryByteFile file(makeSampleArchive());
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file));
    ASSERT_TRUE(archive.EnterDirectory(0));
    cArchiveView old;
    ASSERT_TRUE(archive.OpenEntry(1, old));
    cArchiveWriter writer;
    // The name of an existing file opens a writer for its replacement. The spelling here serves
    // only to find the entry, which stays Logo.bmp.
    ASSERT_TRUE(archive.AddFile("LOGO.BMP", writer));
    ASSERT_TRUE(writer.Write("new", 3));
    EXPECT_EQ(readEntry(archive, 1), everyByte());
    ASSERT_TRUE(writer.Close());
    EXPECT_EQ(readEntry(archive, 1), "new");
    EXPECT_EQ(archive.GetEntryName(1), "Logo.bmp");
    EXPECT_EQ(archive.GetEntryCount(), 2);
    char first;
    // A stored entry is read from the archive file at the offset the view took when it was opened.
    // The old byte can still be there only if the replacement was written elsewhere.
    EXPECT_EQ(old.Read(&first, 1), 1u) << "a view opened before keeps the old bytes";
    EXPECT_EQ(first, '\0');

    ASSERT_TRUE(archive.Detach());
    ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
    tTree expected = sampleTree();
    // Only the contents differ from the sample; the path keeps its first spelling.
    expected["gfx\\Logo.bmp"] = "new";
    EXPECT_EQ(snapshot(archive), expected);
}

TEST(Archive, DetachStoresWritersStillOpen)
{
    // Declared outside the blocks because it has to outlive the archives in them, whose
    // destructors may still write to it.
    cMemoryByteFile file;
    {
        cArchive archive;
        ASSERT_TRUE(archive.Create(file));
        ASSERT_TRUE(archive.EnterDirectory(archive.AddDirectory("sfx")));
        cArchiveWriter first, second;
        ASSERT_TRUE(archive.AddFile("one", first));
        ASSERT_TRUE(archive.AddFile("two", second));
        // Both writers are open at once and are written in the opposite order to their creation,
        // so bytes gathered for the wrong entry would show in the snapshot.
        ASSERT_TRUE(second.Write("2", 1));
        ASSERT_TRUE(first.Write("1", 1));
        ASSERT_TRUE(archive.Detach());
    }
    {
        cArchive archive;
        ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
        EXPECT_EQ(snapshot(archive), (tTree{{"sfx\\", ""}, {"sfx\\one", "1"}, {"sfx\\two", "2"}}));
        // The destructor detaches as well.
        ASSERT_TRUE(addFile(archive, "three", "3"));
    }
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
    // sfx has index 0, and the file added in the block before follows it.
    EXPECT_EQ(archive.FindEntry("three"), 1);
}

TEST(Archive, LaterSessionsAddToWhatIsThere)
{
    cMemoryByteFile file(makeSampleArchive());
    const tTree more = {{"gfx\\Pulldog.jpg", patternBytes(1000)}, {"music\\", ""}, {"music\\title.mp3", "la"}};
    // Both rounds take the same steps. The first adds the three paths of more; the second finds
    // them there, so AddDirectory returns the existing music and the two files are replaced.
    for (int session = 0; session < 2; session++)
    {
        cArchive archive;
        ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
        ASSERT_TRUE(archive.EnterDirectory(archive.FindEntry("gfx")));
        ASSERT_TRUE(addFile(archive, "Pulldog.jpg", patternBytes(1000)));
        archive.GoToRoot();
        ASSERT_TRUE(archive.EnterDirectory(archive.AddDirectory("music")));
        ASSERT_TRUE(addFile(archive, "title.mp3", "la"));
        ASSERT_TRUE(archive.Detach()) << archive.GetError();
    }
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
    EXPECT_EQ(snapshot(archive), withEntries(sampleTree(), more)) << "the second session replaced, not doubled";
}

TEST(Archive, UnchangedArchiveIsNotWritten)
{
    cMemoryByteFile file(makeSampleArchive());
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file));
    snapshot(archive);
    // Asking for a directory that exists must not count as a change, or Detach would write the
    // archive again.
    EXPECT_EQ(archive.AddDirectory("gfx"), 0);
    EXPECT_TRUE(archive.Detach());
    // m_Writes counts refused writes as well, and it starts at 0 here because the sample was built
    // over another file object.
    EXPECT_EQ(file.m_Writes, 0) << "an archive read from a read-only stream stays untouched";
}

// Whichever write fails, the file holds either the whole old state or the
// whole new one, and Detach says which.
TEST(Archive, FailedWritesLeaveTheOldArchive)
{
    const tTree changed = withEntries(sampleTree(), {{"more\\", ""}, {"more\\new.txt", "hello"}});
    bool sawFailure = false, sawSuccess = false;
    // The budget is the number of bytes the file still accepts, and a write larger than what is
    // left is refused whole. Raising it in small steps moves the first refused write from the very
    // start to none at all.
    for (int64_t budget = 0; budget < 400; budget += 3)
    {
        SCOPED_TRACE(budget);
        cMemoryByteFile file(makeSampleArchive());
        file.m_Budget = budget;
        cArchive archive;
        ASSERT_TRUE(archive.Attach(file));
        ASSERT_TRUE(archive.EnterDirectory(archive.AddDirectory("more")));
        // The result is ignored on purpose: with a small budget storing the contents may already
        // fail, and it is Detach that has to report it.
        addFile(archive, "new.txt", "hello");
        bool detached = archive.Detach();
        // The error text and the result must agree, so a failure in an earlier step may not be
        // lost by the time Detach returns.
        EXPECT_EQ(detached, archive.GetError().empty());
        (detached ? sawSuccess : sawFailure) = true;

        file.m_Budget = -1;
        // A second archive object sees what is really in the file, not the tree the first one
        // holds in memory.
        cArchive reread;
        ASSERT_TRUE(reread.Attach(file)) << reread.GetError();
        // After a failure the directory more has to be missing too, not just the file inside it.
        EXPECT_EQ(snapshot(reread), detached ? changed : sampleTree());
    }
    EXPECT_TRUE(sawFailure && sawSuccess) << "the budgets cover both outcomes";
}

TEST(Archive, CreateNeedsAnEmptyFileAndAnUnfinishedArchiveIsRefused)
{
    cMemoryByteFile used(makeSampleArchive());
    cArchive archive;
    EXPECT_FALSE(archive.Create(used));
    EXPECT_NE(archive.GetError().find("empty file"), std::string::npos) << archive.GetError();
    EXPECT_FALSE(archive.IsAttached());

    cMemoryByteFile file;
    // The refused Create above left the object unattached and still usable.
    ASSERT_TRUE(archive.Create(file));
    ASSERT_TRUE(addFile(archive, "a", "bytes"));
    // Copied while the archive is attached: the writer of a is closed, but the directory that
    // lists it is written by Detach.
    cMemoryByteFile unfinished(file.m_Bytes);
    cArchive other;
    EXPECT_FALSE(other.Attach(unfinished)) << "no directory was written yet";
    EXPECT_NE(other.GetError().find("signature"), std::string::npos) << other.GetError();

    ASSERT_TRUE(archive.Detach());
    ASSERT_TRUE(other.Attach(file)) << other.GetError();
    EXPECT_EQ(snapshot(other), (tTree{{"a", "bytes"}}));

    cMemoryByteFile empty;
    ASSERT_TRUE(archive.Create(empty));
    // An archive without entries still has to be written when it was just created; otherwise the
    // file would have no signature and the next Attach would refuse it.
    ASSERT_TRUE(archive.Detach());
    ASSERT_TRUE(archive.Attach(empty)) << archive.GetError();
    EXPECT_EQ(archive.GetEntryCount(), 0);
}

TEST(Archive, PathsHoldAtMost64Names)
{
    cMemoryByteFile file;
    cArchive archive;
    ASSERT_TRUE(archive.Create(file));
    // Enters 63 directories, so deepest is the 64th name on its path and still allowed.
    for (int level = 1; level < 64; level++)
        ASSERT_TRUE(archive.EnterDirectory(archive.AddDirectory("d"))) << level;
    ASSERT_TRUE(addFile(archive, "deepest", "x"));
    cArchiveWriter writer;
    EXPECT_EQ(archive.AddDirectory("d"), 1) << "the 64th name as a directory";
    // This directory is itself the 64th name, so anything inside it would be the 65th, whether
    // file or directory.
    ASSERT_TRUE(archive.EnterDirectory(1));
    EXPECT_EQ(archive.AddDirectory("d"), -1);
    EXPECT_FALSE(archive.AddFile("f", writer));
    EXPECT_NE(archive.GetError().find("64"), std::string::npos) << archive.GetError();
    ASSERT_TRUE(archive.Detach());

    ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
    // Builds the 63 directory names with a separator after each: 126 characters, d at the even
    // positions and a backslash at the odd ones, the last included.
    std::string deepest(63 * 2, 'd');
    for (size_t i = 1; i < deepest.size(); i += 2)
        deepest[i] = '\\';
    EXPECT_EQ(snapshot(archive).count(deepest + "deepest"), 1u);
}

TEST(Archive, EverythingFailsWithoutAnArchive)
{
    cArchive archive;
    cArchiveView view;
    cArchiveWriter writer;
    EXPECT_FALSE(archive.IsAttached());
    EXPECT_EQ(archive.GetEntryCount(), 0);
    EXPECT_EQ(archive.FindEntry("gfx"), -1);
    EXPECT_FALSE(archive.OpenEntry(0, view));
    EXPECT_FALSE(archive.AddFile("a", writer));
    EXPECT_EQ(archive.AddDirectory("a"), -1);
    EXPECT_FALSE(archive.EnterParent());
    EXPECT_NE(archive.GetError().find("no archive"), std::string::npos) << archive.GetError();
    // With nothing attached there is nothing to store, so Detach succeeds where the other calls
    // fail.
    EXPECT_TRUE(archive.Detach());
}

// With compression on, files that deflate smaller are stored deflated and
// read back whole, in pieces and from any position; the others stay as
// they are. Such an archive is version 2; one without deflated files stays
// version 1, which older readers know.
TEST(Archive, DeflatedFilesReadBackAsWritten)
{
    const std::vector<uint8_t> bytes = makeDeflatedArchive();
    // Byte 4 of the header holds the version: 2 as soon as a file is deflated, 1 for the sample,
    // which was made without compression.
    EXPECT_EQ(bytes[4], 2);
    EXPECT_EQ(makeSampleArchive()[4], 1);
    EXPECT_EQ(makeDeflatedArchive(), bytes) << "deflating is deterministic";
    cMemoryByteFile file(bytes);
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
    EXPECT_EQ(snapshot(archive), deflatedTree());

    struct sExpected
    {
        const char* m_Name;
        bool m_Deflated;
        uint32_t m_Size;
    };
    // The first element names its type so that the type of the list can be deduced; the braced
    // ones after it follow from that.
    for (const sExpected& e : {sExpected{"notes.txt", true, 700}, {"raw.bin", false, 256}, {"empty.txt", false, 0}})
    {
        int index = archive.FindEntry(e.m_Name);
        EXPECT_EQ(archive.IsDeflated(index), e.m_Deflated) << e.m_Name;
        EXPECT_EQ(archive.GetEntrySize(index), e.m_Size) << e.m_Name;
        // Deflated entries must take less than half their size, under 350 bytes for notes.txt; for
        // the others the stored size equals the full size.
        if (e.m_Deflated)
            EXPECT_LT(archive.GetStoredSize(index), e.m_Size / 2) << e.m_Name;
        else
            EXPECT_EQ(archive.GetStoredSize(index), e.m_Size) << e.m_Name;
    }

    ASSERT_TRUE(archive.EnterDirectory(archive.FindEntry("gfx")));
    cArchiveView view;
    ASSERT_TRUE(archive.OpenEntry(0, view));
    const std::string whole = compressibleBytes(5000, 1);
    std::string read;
    char piece[333];
    // Reading 5000 bytes in pieces of 333 gives 15 full pieces, 4995 bytes, then one of 5, and the
    // 0 after that ends the loop.
    for (size_t n; (n = view.Read(piece, sizeof piece)) > 0;)
        read.append(piece, n);
    EXPECT_EQ(read, whole);
    ASSERT_TRUE(view.Seek(4800));
    EXPECT_EQ(view.Read(piece, sizeof piece), 200u);
    EXPECT_EQ(std::string(piece, 200), whole.substr(4800));

    archive.Detach();
    EXPECT_EQ(view.Read(piece, 1), 0u) << "an inflated view stops with its archive too";
}

// An archive of version 1 takes deflated files in a later session and
// becomes version 2, its old files read as before.
TEST(Archive, PlainArchiveTakesDeflatedFiles)
{
    cMemoryByteFile file(makeSampleArchive());
    {
        cArchive archive;
        ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
        archive.SetCompression(true);
        ASSERT_TRUE(addFile(archive, "notes.txt", compressibleBytes(900, 3)));
        ASSERT_TRUE(archive.Detach()) << archive.GetError();
    }
    // The 20-byte records of version 1 have no room for a stored size and method, so the one
    // deflated file moves the whole table to version 2.
    EXPECT_EQ(file.m_Bytes[4], 2);
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
    // This object never had SetCompression called: the setting matters for writing, while reading
    // goes by the method recorded for each entry.
    EXPECT_TRUE(archive.IsDeflated(archive.FindEntry("notes.txt")));
    EXPECT_EQ(snapshot(archive), withEntries(sampleTree(), {{"notes.txt", compressibleBytes(900, 3)}}));
}

// Deflated only where that saves more than a sixteenth: incompressible
// bytes with a run of zeros at the end deflate a little smaller than they
// are, by about the length of the run.
TEST(Archive, FilesAreDeflatedOnlyWhereThatSavesMoreThanASixteenth)
{
    struct sCase
    {
        size_t m_Zeros;
        // With 150 zeros the file has 3150 bytes, a sixteenth is 196, and saving about 150 is too
        // little. With 400 zeros it has 3400 bytes, a sixteenth is 212, and saving about 400 is
        // enough.
        bool m_Deflated;
    } cases[] = {{0, false}, {100, false}, {150, false}, {400, true}, {3000, true}};
    for (const sCase& c : cases)
    {
        // The same seed gives the same noise each time, so the cases differ only in the run of
        // zeros.
        std::string bytes = noiseBytes(3000, 7);
        bytes.append(c.m_Zeros, '\0');
        cMemoryByteFile file;
        cArchive archive;
        ASSERT_TRUE(archive.Create(file));
        archive.SetCompression(true);
        ASSERT_TRUE(addFile(archive, "sound.mp3", bytes)) << archive.GetError();
        int index = archive.FindEntry("sound.mp3");
        EXPECT_EQ(archive.IsDeflated(index), c.m_Deflated) << c.m_Zeros << " zeros";
        // The same rule in whole numbers: for 3400 bytes the stored size plus 212 must stay below
        // 3400, so at most 3187 bytes may be stored.
        if (c.m_Deflated)
            EXPECT_LT(archive.GetStoredSize(index) + bytes.size() / 16, bytes.size()) << c.m_Zeros;
        else
            EXPECT_EQ(archive.GetStoredSize(index), bytes.size()) << c.m_Zeros;
        EXPECT_EQ(readEntry(archive, index), bytes) << c.m_Zeros;
    }
}
