// cFileByteFile over real files, alone and under an archive.
#include "qel_filebytefile.h"
#include "samplearchive.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace {

std::string scratchFile(const char* name)
{
    std::string path = std::string("scratch_") + name;
    std::remove(path.c_str());
    return path;
}

std::string readAt(cFileByteFile& file, uint64_t offset, size_t count)
{
    std::string bytes(count, '\0');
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
    ASSERT_TRUE(file.WriteAt(3, "LO", 2));
    EXPECT_EQ(file.GetSize(), 11u);
    EXPECT_EQ(readAt(file, 0, 11), "helLO world");
    EXPECT_EQ(readAt(file, 8, 4), "<failed>") << "a read past the end fails as a whole";
    EXPECT_EQ(readAt(file, 6, 5), "world") << "and leaves the file usable";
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
    EXPECT_FALSE(file.Open(path, cFileByteFile::omRead)) << "the file does not exist yet";
    EXPECT_FALSE(file.Open(path, cFileByteFile::omUpdate));
    ASSERT_TRUE(file.Open(path, cFileByteFile::omCreate));
    ASSERT_TRUE(file.WriteAt(0, "abc", 3));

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
    EXPECT_EQ(snapshot(archive), (tTree{{"gfx\\", ""}, {"gfx\\Logo.bmp", everyByte()}}));
    EXPECT_TRUE(archive.Detach()) << "nothing to write to the read-only file";
    file.Close();
    std::remove(path.c_str());
}
