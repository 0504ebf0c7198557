// cFileByteFile over real files, alone and under an archive.
#include "qel_filebytefile.h"
#include "samplearchive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

namespace
{

// The path is relative to the working directory. Removing a leftover from an aborted run matters
// to the tests that expect the file to be absent; a failed removal of a missing file is ignored.
std::string scratchFile(const char* name)
{
    std::string path = std::string("scratch_") + name;
    std::remove(path.c_str());
    return path;
}

// The whole entry, read in pieces of the given size from the start.
std::string readView(cArchiveView& view, size_t piece)
{
    // Rewinding first lets one view be read again and again. A read of 0 bytes ends the loop, and
    // just the n bytes delivered are appended since the last piece may be short: 100000 bytes in
    // pieces of 2048 give 48 full ones and one of 1696.
    std::string bytes, buffer(piece, '\0');
    view.Seek(0);
    for (size_t n; (n = view.Read(&buffer[0], piece)) > 0;)
        bytes.append(buffer, 0, n);
    return bytes;
}

std::string readAt(cFileByteFile& file, uint64_t offset, size_t count)
{
    std::string bytes(count, '\0');
    // The marker makes a failed read differ from the expected text in a comparison, and drops
    // whatever a partial read left in the buffer.
    return file.ReadAt(offset, &bytes[0], count) ? bytes : "<failed>";
}

} // namespace

TEST(FileByteFile, ReadsAndWritesAtOffsets)
{
    std::string path = scratchFile("offsets.bin");
    cFileByteFile file;
    ASSERT_TRUE(file.Open(path, cFileByteFile::omCreate));
    EXPECT_EQ(file.GetSize(), 0u);
    ASSERT_TRUE(file.WriteAt(0, "hello", 5));
    ASSERT_TRUE(file.WriteAt(5, " world", 6));
    // Overwrites the "lo" of "hello" in the middle, so the size must stay at 5 + 6 = 11.
    ASSERT_TRUE(file.WriteAt(3, "LO", 2));
    EXPECT_EQ(file.GetSize(), 11u);
    EXPECT_EQ(readAt(file, 0, 11), "helLO world");
    // Bytes 8 to 10 exist, but 8 + 4 is 12, one past the size, and no short read is given.
    EXPECT_EQ(readAt(file, 8, 4), "<failed>") << "a read past the end fails as a whole";
    EXPECT_EQ(readAt(file, 6, 5), "world") << "and leaves the file usable";
    // Offset 11 equals the size, so this write extends the file by one byte.
    ASSERT_TRUE(file.WriteAt(11, "!", 1));
    ASSERT_TRUE(file.Flush());
    EXPECT_EQ(readAt(file, 10, 2), "d!");
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_EQ(readAt(file, 0, 1), "<failed>");
    std::remove(path.c_str());
}

TEST(FileByteFile, ModesDecideWhatIsAllowed)
{
    std::string path = scratchFile("modes.bin");
    cFileByteFile file;
    // Both modes that need an existing file are tried before omCreate, which would make them
    // succeed.
    EXPECT_FALSE(file.Open(path, cFileByteFile::omRead)) << "the file does not exist yet";
    EXPECT_FALSE(file.Open(path, cFileByteFile::omUpdate));
    ASSERT_TRUE(file.Open(path, cFileByteFile::omCreate));
    ASSERT_TRUE(file.WriteAt(0, "abc", 3));

    // The object is opened again without Close, so Open has to let go of the previous file, and
    // the bytes written through it must be visible afterwards.
    ASSERT_TRUE(file.Open(path, cFileByteFile::omRead));
    EXPECT_FALSE(file.WriteAt(0, "x", 1));
    EXPECT_EQ(readAt(file, 0, 3), "abc");

    ASSERT_TRUE(file.Open(path, cFileByteFile::omUpdate));
    ASSERT_TRUE(file.WriteAt(1, "B", 1));
    EXPECT_EQ(readAt(file, 0, 3), "aBc") << "updating keeps the contents";

    ASSERT_TRUE(file.Open(path, cFileByteFile::omCreate));
    EXPECT_EQ(file.GetSize(), 0u) << "creating empties the file";
    file.Close();
    std::remove(path.c_str());
}

TEST(FileByteFile, CarriesAnArchive)
{
    std::string path = scratchFile("archive.qel");
    {
        // The block destroys the writing file and archive before the file is opened again, so what
        // is read below comes from disk and not from their state.
        cFileByteFile file;
        ASSERT_TRUE(file.Open(path, cFileByteFile::omCreate));
        cArchive archive;
        ASSERT_TRUE(archive.Create(file));
        ASSERT_TRUE(archive.EnterDirectory(archive.AddDirectory("gfx")));
        ASSERT_TRUE(addFile(archive, "Logo.bmp", everyByte()));
        ASSERT_TRUE(archive.Detach()) << archive.GetError();
    }
    cFileByteFile file;
    ASSERT_TRUE(file.Open(path, cFileByteFile::omRead));
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
    // Directories appear in the snapshot as paths ending in a backslash with empty contents. The
    // picture is inside gfx because that directory was entered before it was added.
    EXPECT_EQ(snapshot(archive), (tTree{{"gfx\\", ""}, {"gfx\\Logo.bmp", everyByte()}}));
    EXPECT_TRUE(archive.Detach()) << "nothing to write to the read-only file";
    file.Close();
    std::remove(path.c_str());
}

// What the game does: one thread reads a stored entry as music plays while
// the other opens and reads other entries, stored and deflated, of the same
// file. Each gets exactly its bytes.
TEST(FileByteFile, TwoThreadsReadDifferentEntriesAtOnce)
{
    std::string path = scratchFile("threads.qel");
    const std::string music = noiseBytes(100000, 1), picture = noiseBytes(30000, 2), text = compressibleBytes(20000, 4);
    {
        cFileByteFile file;
        ASSERT_TRUE(file.Open(path, cFileByteFile::omCreate));
        cArchive archive;
        ASSERT_TRUE(archive.Create(file));
        archive.SetCompression(true);
        ASSERT_TRUE(addFile(archive, "music.mp3", music) && addFile(archive, "picture.bmp", picture) &&
                    addFile(archive, "text.txt", text));
        // Compression is on, yet the noise must end up stored while the text is deflated. Without
        // these two checks the threads might not cover both ways of reading.
        ASSERT_FALSE(archive.IsDeflated(archive.FindEntry("music.mp3")));
        ASSERT_TRUE(archive.IsDeflated(archive.FindEntry("text.txt")));
        ASSERT_TRUE(archive.Detach()) << archive.GetError();
    }
    cFileByteFile file;
    ASSERT_TRUE(file.Open(path, cFileByteFile::omRead));
    cArchive archive;
    ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
    cArchiveView playing;
    // The view is opened before the thread starts. From then on the mixer uses just this view and
    // the main thread alone calls the archive, so what the two share is the file beneath.
    ASSERT_TRUE(archive.OpenEntry(archive.FindEntry("music.mp3"), playing));
    const int rounds = 200;
    int musicWrong = 0;
    // The lambda refers to locals of this test, so they must live until join. Mismatches are
    // counted and checked later by the main thread.
    std::thread mixer([&] {
        for (int round = 0; round < rounds; round++)
            musicWrong += readView(playing, 2048) != music;
    });
    int otherWrong = 0;
    for (int round = 0; round < rounds; round++)
    {
        // Even rounds read the text and odd ones the picture. The piece grows from 1000 to 1199
        // bytes, which shifts the read boundaries against the mixer's. If opening fails, the ||
        // skips reading the unopened view.
        cArchiveView view;
        otherWrong += !archive.OpenEntry(archive.FindEntry(round % 2 ? "picture.bmp" : "text.txt"), view) ||
                      readView(view, 1000 + round) != (round % 2 ? picture : text);
    }
    // Joining makes the mixer's plain int counter readable here, and has to come before Detach and
    // Close, which would take the file away from a running read.
    mixer.join();
    EXPECT_EQ(musicWrong, 0);
    EXPECT_EQ(otherWrong, 0);
    archive.Detach();
    file.Close();
    std::remove(path.c_str());
}
