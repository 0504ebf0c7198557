// Damaged and forged archives: Attach refuses them with a message, and
// nothing is read outside the file (the tests run under the address and
// undefined-behaviour sanitizers).
#include "samplearchive.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>

namespace
{

// Fields of the header and of an entry record, by byte offset.
enum EField
{
    fTableOffset = 8,
    fEntryCount = 12,
    fNamesOffset = 16,
    fNamesSize = 20
};
enum EEntryField
{
    efKind = 0,
    efNameOffset = 4,
    efNameLength = 8,
    efFirstOrOffset = 12,
    efCountOrSize = 16,
    efStored = 20,
    efMethod = 24
};

// Assembles a little-endian value. Each byte is widened to uint32_t before shifting, because a
// promoted int would overflow for a top byte of 0x80 or more. There is no bounds check: at + 3
// must lie inside the vector.
uint32_t getU32(const std::vector<uint8_t>& bytes, size_t at)
{
    return uint32_t(bytes[at]) | uint32_t(bytes[at + 1]) << 8 | uint32_t(bytes[at + 2]) << 16 |
           uint32_t(bytes[at + 3]) << 24;
}

// Counterpart of getU32, lowest byte first, so 0x20 is stored as 20 00 00 00. It overwrites in
// place and does not grow the vector, so all four bytes must exist already.
void putU32(std::vector<uint8_t>& bytes, size_t at, uint32_t value)
{
    for (int i = 0; i < 4; i++)
        bytes[at + i] = uint8_t(value >> (8 * i));
}

// Records are 20 bytes in version 1 and 28 in version 2.
size_t entryAt(const std::vector<uint8_t>& bytes, int entry, EEntryField field)
{
    // The table offset and the version come from the bytes being patched, so a patch that uses
    // entry fields must do so before changing offset 4 or 8. In version 2 the kind of entry 5 is
    // 140 bytes into the table (28 * 5 + 0). efStored and efMethod fit the 28-byte record alone:
    // with 20-byte records efStored would land on the next record's kind.
    return getU32(bytes, fTableOffset) + (getU32(bytes, 4) == 1 ? 20 : 28) * entry + field;
}

void setEntry(std::vector<uint8_t>& bytes, int entry, EEntryField field, uint32_t value)
{
    putU32(bytes, entryAt(bytes, entry, field), value);
}

uint32_t getEntry(const std::vector<uint8_t>& bytes, int entry, EEntryField field)
{
    return getU32(bytes, entryAt(bytes, entry, field));
}

// Attach must refuse the bytes and say why.
void expectRefused(const std::vector<uint8_t>& bytes, const std::string& because)
{
    // The file holds its own copy of the bytes and is declared before the archive, so it outlives
    // the archive attached to it.
    cMemoryByteFile file(bytes);
    cArchive archive;
    EXPECT_FALSE(archive.Attach(file));
    EXPECT_FALSE(archive.IsAttached());
    EXPECT_EQ(archive.GetEntryCount(), 0);
    // A fragment is enough: the rest of the message may carry offsets and sizes that vary with the
    // sample. Checking it shows that the intended rule refused the bytes and not an earlier one.
    EXPECT_NE(archive.GetError().find(because), std::string::npos) << archive.GetError();
}

// One row of a damage table: a label for the failure trace, a patch that changes the bytes in
// place, and a fragment the resulting error must contain. A patch should break one rule and keep
// the others, or a different message comes first.
struct cForgery
{
    const char* m_What;
    std::function<void(std::vector<uint8_t>&)> m_Patch;
    const char* m_Error;
};

// Sample entries: 0 root, 1 gfx, 2 sfx, 3 empty, 4 readme.txt,
// 5 loading.jpg, 6 Logo.bmp, 7 sfx_fly.mp3.
const cForgery forgeries[] = {
    {"signature", [](auto& b) { b[3] = 'B'; }, "signature"},
    {"version", [](auto& b) { putU32(b, 4, 3); }, "version 3"},
    {"no entries", [](auto& b) { putU32(b, fEntryCount, 0); }, "entry count"},
    {"huge entry count", [](auto& b) { putU32(b, fEntryCount, 0xFFFFFFFF); }, "entry count"},
    {"entry count past the file", [](auto& b) { putU32(b, fEntryCount, 1 << 20); }, "entry table"},
    {"table past the end", [](auto& b) { putU32(b, fTableOffset, uint32_t(b.size())); }, "entry table"},
    {"table at the top", [](auto& b) { putU32(b, fTableOffset, 0xFFFFFFF0); }, "entry table"},
    {"table over the header", [](auto& b) { putU32(b, fTableOffset, 0); }, "entry table"},
    {"names past the end", [](auto& b) { putU32(b, fNamesOffset, uint32_t(b.size()) + 1); }, "name block"},
    {"huge name block", [](auto& b) { putU32(b, fNamesSize, 0xFFFFFFFF); }, "name block"},
    {"name block past the end", [](auto& b) { putU32(b, fNamesSize, getU32(b, fNamesSize) + 1); }, "name block"},
    {"name length past the block", [](auto& b) { setEntry(b, 5, efNameLength, 0xFFFFFFFF); }, "name runs past"},
    {"name offset past the block", [](auto& b) { setEntry(b, 5, efNameOffset, 0xFFFFFFF0); }, "name runs past"},
    {"empty name", [](auto& b) { setEntry(b, 5, efNameLength, 0); }, "not allowed"},
    {"separator in a name", [](auto& b) { b[getU32(b, fNamesOffset) + getEntry(b, 5, efNameOffset)] = '\\'; },
     "not allowed"},
    {"NUL in a name", [](auto& b) { b[getU32(b, fNamesOffset) + getEntry(b, 5, efNameOffset) + 1] = 0; },
     "not allowed"},
    {"root is a file", [](auto& b) { setEntry(b, 0, efKind, 1); }, "root"},
    {"root has a name", [](auto& b) { setEntry(b, 0, efNameLength, 3); }, "root"},
    {"unknown kind", [](auto& b) { setEntry(b, 1, efKind, 7); }, "unknown kind 7"},
    {"data past the end", [](auto& b) { setEntry(b, 6, efFirstOrOffset, uint32_t(b.size()) - 255); }, "data"},
    {"data size past the end", [](auto& b) { setEntry(b, 6, efCountOrSize, 0xFFFFFFFF); }, "data"},
    {"data wrapping at 4 GiB",
     [](auto& b) {
         // Offset and size have to change together. 0xFFFFFFF0 + 0x20 is 0x100000010, which 32-bit
         // arithmetic would cut to 0x10, an end that appears to lie inside the file. The sum has
         // to be checked without wrapping.
         setEntry(b, 6, efFirstOrOffset, 0xFFFFFFF0);
         setEntry(b, 6, efCountOrSize, 0x20);
     },
     "data"},
    {"data over the header", [](auto& b) { setEntry(b, 6, efFirstOrOffset, 0); }, "data"},
    {"root contains itself", [](auto& b) { setEntry(b, 0, efFirstOrOffset, 0); }, "not where"},
    {"directory contains itself",
     [](auto& b) {
         // With the root emptied, entry 1 is claimed by nobody, so it can claim itself without
         // overlapping the root's run. The self-reference is then what is tested.
         setEntry(b, 0, efCountOrSize, 0);
         setEntry(b, 1, efFirstOrOffset, 1);
     },
     "not where"},
    {"a loop away from the root",
     [](auto& b) {
         // Entry 1 holds entries 1 and 2, and entry 2 holds 3 to 7. The counts add up to 7 and
         // each entry but the root is claimed exactly once, so neither the total nor an overlap
         // gives the loop away; yet nothing can be reached from the root.
         setEntry(b, 0, efCountOrSize, 0);
         setEntry(b, 1, efFirstOrOffset, 1);
         setEntry(b, 1, efCountOrSize, 2);
         setEntry(b, 2, efFirstOrOffset, 3);
         setEntry(b, 2, efCountOrSize, 5);
     },
     "not where"},
    {"huge child count", [](auto& b) { setEntry(b, 1, efCountOrSize, 0xFFFFFFFF); }, "not where"},
    {"runs overlap", [](auto& b) { setEntry(b, 1, efFirstOrOffset, 4); }, "not where"},
    {"a file without a directory", [](auto& b) { setEntry(b, 2, efCountOrSize, 0); },
     "1 entries belong to no directory"},
    {"names adding up to more than the block",
     [](auto& b) {
         // The name covers exactly the whole block, so by itself it is within bounds. Together
         // with the other names the total exceeds the block size, which is the rule this row is
         // after.
         setEntry(b, 5, efNameOffset, 0);
         setEntry(b, 5, efNameLength, getU32(b, fNamesSize));
     },
     "names add up to more than the name block"},
    {"two files over one range", [](auto& b) { setEntry(b, 6, efFirstOrOffset, getEntry(b, 5, efFirstOrOffset)); },
     "overlaps the data of entry"},
    {"a file inside another", [](auto& b) { setEntry(b, 7, efFirstOrOffset, getEntry(b, 5, efFirstOrOffset) + 100); },
     "entry 7: the data (offset"},
    {"data over the entry table", [](auto& b) { setEntry(b, 7, efFirstOrOffset, getU32(b, fTableOffset) + 8); },
     "lies over the entry table"},
    {"data over the name block", [](auto& b) { setEntry(b, 7, efFirstOrOffset, getU32(b, fNamesOffset)); },
     "lies over the name block"},
    {"two entries of one name",
     [](auto& b) {
         // Offset and length are both copied, so the two siblings share the very same bytes.
         // "Logo.bmp" is 3 characters shorter than "loading.jpg", so the total length falls and
         // the rule on the sum of names is not what refuses this.
         setEntry(b, 5, efNameOffset, getEntry(b, 6, efNameOffset));
         setEntry(b, 5, efNameLength, getEntry(b, 6, efNameLength));
     },
     "same name"},
};

// Deflated sample entries: 0 root, 1 gfx, 2 notes.txt (deflated), 3 raw.bin,
// 4 empty.txt, 5 gfx\\sparks.bmp (deflated).
const cForgery deflatedForgeries[] = {
    {"unknown method", [](auto& b) { setEntry(b, 2, efMethod, 2); }, "entry 2: unknown storage method 2"},
    {"stored file of another size", [](auto& b) { setEntry(b, 3, efStored, 255); },
     "stored file of 256 bytes takes 255"},
    {"deflated file marked stored", [](auto& b) { setEntry(b, 2, efMethod, 0); }, "stored file of 700 bytes"},
    {"deflated data past the end", [](auto& b) { setEntry(b, 2, efStored, 0xFFFFFFF0); }, "data"},
    {"deflated data over the header", [](auto& b) { setEntry(b, 5, efFirstOrOffset, 4); }, "data"},
    {"full size over the limit", [](auto& b) { setEntry(b, 5, efCountOrSize, (64u << 20) + 1); }, "larger than"},
    {"more than deflate can give", [](auto& b) { setEntry(b, 2, efCountOrSize, getEntry(b, 2, efStored) * 1032 + 1); },
     "cannot come from"},
};

// Damage that only inflating can see: Attach takes the archive, opening the
// entry fails with the reason, and the other entries still read.
const cForgery damagedData[] = {
    {"a changed byte", [](auto& b) { b[getEntry(b, 2, efFirstOrOffset) + 40] ^= 0x55; }, "deflated data"},
    {"full size one less", [](auto& b) { setEntry(b, 2, efCountOrSize, 699); }, "holds more than 699 bytes"},
    {"full size one more", [](auto& b) { setEntry(b, 2, efCountOrSize, 701); }, "holds 700 bytes instead of 701"},
    {"stored size one less", [](auto& b) { setEntry(b, 2, efStored, getEntry(b, 2, efStored) - 1); }, "damaged"},
    // The byte after notes.txt is the first of raw.bin, which is emptied so
    // that the two do not overlap.
    {"stored size one more",
     [](auto& b) {
         setEntry(b, 2, efStored, getEntry(b, 2, efStored) + 1);
         // raw.bin gets 0 for both of its sizes, because Attach refuses a stored file whose two
         // sizes differ, and this row must get past Attach.
         setEntry(b, 3, efCountOrSize, 0);
         setEntry(b, 3, efStored, 0);
     },
     "ends 1 bytes before"},
    {"plain bytes taken for deflated",
     [](auto& b) {
         // notes.txt takes over the 256 bytes of raw.bin, whose offset has to be a real data
         // range. raw.bin is then emptied so that no overlap is reported. The full size of 700
         // stays far below 256 * 1032, so the limit on what deflate can give is met too and the
         // damage shows when the entry is opened.
         setEntry(b, 2, efFirstOrOffset, getEntry(b, 3, efFirstOrOffset));
         setEntry(b, 2, efStored, 256);
         setEntry(b, 3, efCountOrSize, 0);
         setEntry(b, 3, efStored, 0);
     },
     "damaged"},
};

// Each forgery of the sample is refused by Attach with its message.
template <size_t tCount>
void expectForgeriesRefused(const std::vector<uint8_t>& sample, const cForgery (&table)[tCount])
{
    for (const cForgery& forgery : table)
    {
        SCOPED_TRACE(forgery.m_What);
        // A fresh copy for each row keeps one patch from adding to the damage of the row before.
        std::vector<uint8_t> bytes = sample;
        forgery.m_Patch(bytes);
        expectRefused(bytes, forgery.m_Error);
    }
}

// Every file of the current directory and below reads whole, or is a
// deflated one refused with a reason; returns how many were refused.
int readEveryFile(cArchive& archive)
{
    int refused = 0;
    // The index counts within the current directory. The recursion below must therefore come back
    // to this same directory before i moves on, or the remaining indexes would refer to another
    // one.
    for (int i = 0; i < archive.GetEntryCount(); i++)
    {
        if (archive.IsDirectory(i))
        {
            // EXPECT is used throughout because the fatal ASSERT macros need a function returning
            // void, and this one returns a count.
            EXPECT_TRUE(archive.EnterDirectory(i));
            refused += readEveryFile(archive);
            EXPECT_TRUE(archive.EnterParent());
            continue;
        }
        cArchiveView view;
        if (!archive.OpenEntry(i, view))
        {
            // Damage to stored bytes cannot be noticed on opening, so a refusal is accepted from
            // deflated entries alone, and it must leave a message.
            EXPECT_TRUE(archive.IsDeflated(i)) << archive.GetError();
            EXPECT_FALSE(archive.GetError().empty());
            refused++;
            continue;
        }
        // The buffer is one byte larger than the view, so a read running past the entry would
        // show: for 256 bytes it asks for 257 and must get 256. The spare byte also gives an empty
        // entry a buffer to point at.
        std::string bytes(view.GetSize() + 1, '\0');
        EXPECT_EQ(view.Read(&bytes[0], bytes.size()), archive.GetEntrySize(i)) << archive.GetEntryName(i);
    }
    return refused;
}

} // namespace

TEST(DamagedArchive, ForgedDeflatedEntriesAreRefused)
{
    expectForgeriesRefused(makeDeflatedArchive(), deflatedForgeries);
}

TEST(DamagedArchive, DamagedDeflatedDataIsRefusedWhenOpened)
{
    const std::vector<uint8_t> sample = makeDeflatedArchive();
    for (const cForgery& forgery : damagedData)
    {
        SCOPED_TRACE(forgery.m_What);
        cMemoryByteFile file(sample);
        // The patch works on the file's own copy, so sample stays intact for the next row.
        forgery.m_Patch(file.m_Bytes);
        cArchive archive;
        // Acceptance is part of the test: these patches keep header, table and names consistent,
        // so a refusal here would mean the row no longer reaches the inflating step.
        ASSERT_TRUE(archive.Attach(file)) << archive.GetError();
        cArchiveView view;
        EXPECT_FALSE(archive.OpenEntry(archive.FindEntry("notes.txt"), view));
        EXPECT_FALSE(view.IsOpen());
        // The message has to name the entry as well as the reason, since the caller may have
        // opened any of several.
        EXPECT_NE(archive.GetError().find("\"notes.txt\": "), std::string::npos) << archive.GetError();
        EXPECT_NE(archive.GetError().find(forgery.m_Error), std::string::npos) << archive.GetError();
        // Exactly one refusal means notes.txt fails again and the failed opening above did not
        // spoil the archive for the others. Where a row emptied raw.bin, that file must read as 0
        // bytes.
        EXPECT_EQ(readEveryFile(archive), 1);
    }
}

TEST(DamagedArchive, ForgedFieldsAreRefused)
{
    expectForgeriesRefused(makeSampleArchive(), forgeries);
}

TEST(DamagedArchive, EveryTruncationIsRefused)
{
    // The full length is left out of the inner loop, since the undamaged sample would attach.
    // Length 0 is included, so an empty file is covered too.
    for (const std::vector<uint8_t>& sample : {makeSampleArchive(), makeDeflatedArchive()})
        for (size_t length = 0; length < sample.size(); length++)
        {
            SCOPED_TRACE(length);
            expectRefused(std::vector<uint8_t>(sample.begin(), sample.begin() + length), "");
        }
}

// A chain of directories one level deeper than an archive can be written.
TEST(DamagedArchive, PathsOfMoreThan64NamesAreRefused)
{
    cMemoryByteFile file;
    cArchive archive;
    ASSERT_TRUE(archive.Create(file));
    // Makes 63 directories, each inside the one before. With the root as entry 0 they become
    // entries 1 to 63, and what is added next lies 64 names deep.
    for (int level = 1; level < 64; level++)
        ASSERT_TRUE(archive.EnterDirectory(archive.AddDirectory("d")));
    ASSERT_TRUE(addFile(archive, "f", ""));
    // The returned index counts within the current directory: "f" is 0 and "d" is 1. The order
    // matters, as the patches below rely on "f" coming right before "d" in the table.
    ASSERT_EQ(archive.AddDirectory("d"), 1);
    ASSERT_TRUE(archive.Detach());
    ASSERT_TRUE(archive.Attach(file)) << "the chain as written is fine";
    archive.Detach();

    // Entries 64 ("f") and 65 ("d") sit in entry 63; make "f" a directory
    // that holds "d", 65 names deep.
    std::vector<uint8_t> bytes = file.m_Bytes;
    // The run of entry 63 shrinks from two entries to one, and "d" passes to "f". Each entry still
    // belongs to exactly one directory, so the depth is the one rule broken.
    setEntry(bytes, 63, efCountOrSize, 1);
    setEntry(bytes, 64, efKind, 2);
    setEntry(bytes, 64, efFirstOrOffset, 65);
    setEntry(bytes, 64, efCountOrSize, 1);
    expectRefused(bytes, "longer than 64 names");
}

// Attaching a second file lets go of the first; a refused one leaves
// nothing attached, and none of its tree behind.
TEST(DamagedArchive, RefusalLeavesNothingAttached)
{
    cMemoryByteFile good(makeSampleArchive());
    std::vector<uint8_t> bad = good.m_Bytes;
    // Emptying directory 2 leaves its file without a parent. Header and records are still
    // readable, so the refusal comes from checking the tree.
    setEntry(bad, 2, efCountOrSize, 0);
    cMemoryByteFile damaged(bad);
    cArchive archive;
    ASSERT_TRUE(archive.Attach(good));
    EXPECT_FALSE(archive.Attach(damaged));
    EXPECT_FALSE(archive.IsAttached());
    EXPECT_EQ(archive.GetEntryCount(), 0);
    // Both files contain an entry of this name, so a tree left over from either one would be found
    // here.
    EXPECT_EQ(archive.FindEntry("gfx"), -1);
}

// Random damage, from a fixed seed: whatever Attach accepts can be walked and
// read in full (but for deflated files refused when opened); whatever it
// refuses comes with a message.
static void damageRandomly(const std::vector<uint8_t>& sample)
{
    const uint32_t size = uint32_t(sample.size());
    // The fixed seed makes a failing round, whose number is reported, come back on the next run of
    // the same build.
    std::mt19937 random(20240611u);
    // Gives 0 to n - 1; n must not be 0, which holds below because the bytes are never cut to
    // nothing.
    auto below = [&](uint32_t n) { return uint32_t(random() % n); };
    // Edge values for a damaged field: small counts, the sizes just around the end of the
    // undamaged sample, and the largest signed and unsigned numbers.
    const uint32_t values[] = {0, 1, 2, 20, 24, size - 1, size, size + 1, 0x7FFFFFFF, 0xFFFFFFFF};
    int accepted = 0, refused = 0;
    for (int round = 0; round < 4000; round++)
    {
        std::vector<uint8_t> bytes = sample;
        for (uint32_t change = below(4) + 1; change > 0; change--)
        {
            // Of ten kinds, 0 to 4 change one byte, 5 and 6 write an edge value, 7 and 8 a random
            // number, and 9 cuts the file. Numbers go to multiples of 4 that fit whole: with 103
            // bytes the last position is 24 * 4 = 96. If fewer than 4 bytes are left, kinds 5 to 8
            // cut as well. A cut keeps between 1 byte and the present size.
            uint32_t kind = below(10);
            if (kind < 5)
                bytes[below(uint32_t(bytes.size()))] = uint8_t(random());
            else if (kind < 9 && bytes.size() >= 4)
                putU32(bytes, below(uint32_t(bytes.size()) / 4) * 4, kind < 7 ? values[below(10)] : uint32_t(random()));
            else
                bytes.resize(below(uint32_t(bytes.size())) + 1);
        }
        cMemoryByteFile file(bytes);
        cArchive archive;
        if (archive.Attach(file))
        {
            accepted++;
            // The count is ignored because it depends on the damage; the checks inside the walk
            // are what matters.
            readEveryFile(archive);
        }
        else
        {
            refused++;
            EXPECT_FALSE(archive.GetError().empty()) << "round " << round;
        }
    }
    // Guards the test itself: if nearly all rounds ended the same way, either the walk or the
    // refusals would go almost unexercised.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(refused, 100);
}

TEST(DamagedArchive, RandomDamageIsHandledCleanly)
{
    for (const std::vector<uint8_t>& sample : {makeSampleArchive(), makeDeflatedArchive()})
        damageRandomly(sample);
}
