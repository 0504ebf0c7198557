// Reading exactly a count of bytes and the whole rest of a stream, over a
// stream that hands out made-up bytes in pieces, fails when told, and
// announces a size of its own.
#include "qel_streamread.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace
{
// m_Length bytes, byte n being n % 251, at most m_Piece a read; a read at
// m_FailAt gives -1.
class cPatternStream : public iInStream
{
public:
    // Without a third argument the failing position is the largest size_t, which the short streams
    // here do not reach, so no read fails.
    cPatternStream(size_t length, int piece, size_t failAt = size_t(-1))
        : m_Length(length), m_Piece(piece), m_FailAt(failAt)
    {
    }

    bool Open(const cUrl&, int) override { return true; }
    void Close() override {}
    int GetSize() override { return int(m_Length); }
    int GetPosition() override { return int(m_At); }
    // Seeking is refused, so the functions under test have to manage by reading forward.
    bool Seek(int) override { return false; }
    int Read(void* buffer, int count) override
    {
        m_Reads++;
        // Tested before anything is copied, so the failing read leaves the buffer and the position
        // alone.
        if (m_At == m_FailAt)
            return -1;
        // At the end the last of the three is 0, so the read returns 0, the usual sign that
        // nothing is left.
        size_t n = std::min({size_t(count), size_t(m_Piece), m_Length - m_At});
        // Ends the read exactly at the failing position, which a full piece could step over. With
        // pieces of 64 and a failure at 300, four reads give 256 bytes, the fifth 44 and the sixth
        // -1.
        if (m_FailAt > m_At)
            n = std::min(n, m_FailAt - m_At);
        unsigned char* to = static_cast<unsigned char*>(buffer);
        for (size_t i = 0; i < n; i++)
            to[i] = static_cast<unsigned char>((m_At + i) % 251);
        m_At += n;
        return int(n);
    }

    size_t m_Length;
    int m_Piece;
    size_t m_FailAt;
    size_t m_At = 0;
    int m_Reads = 0;
};

// Checks bytes against the pattern, where from is the stream position of the first one. As 251
// does not divide a power of two, a block repeated or lost at such a distance shows up: bytes n
// and n + 256 differ.
bool isPattern(const std::vector<unsigned char>& bytes, size_t from = 0)
{
    for (size_t i = 0; i < bytes.size(); i++)
        if (bytes[i] != (from + i) % 251)
            return false;
    return true;
}
} // namespace

TEST(StreamRead, ReadsExactlyWhatIsAskedOrSaysHowMuchItGot)
{
    struct sCase
    {
        const char* m_Name;
        size_t m_Length;
        int m_Piece;
        size_t m_FailAt;
        size_t m_Count;
        size_t m_Got;
    };
    const sCase cases[] = {
        {"one read", 1000, 1 << 20, size_t(-1), 1000, 1000},
        {"seven bytes a read", 1000, 7, size_t(-1), 1000, 1000},
        {"less than the stream holds", 1000, 7, size_t(-1), 500, 500},
        {"more than the stream holds", 1000, 64, size_t(-1), 1500, 1000},
        {"a read that fails", 1000, 64, 300, 1000, 300},
        {"a count of 0", 1000, 64, size_t(-1), 0, 0},
        {"an empty stream", 0, 64, size_t(-1), 10, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        cPatternStream stream(c.m_Length, c.m_Piece, c.m_FailAt);
        // One byte more than the count, set to a mark that must survive; it also gives the count
        // of 0 a real buffer.
        std::vector<unsigned char> buffer(c.m_Count + 1, 0xee);
        EXPECT_EQ(c.m_Got, cStreamRead::ReadUpTo(&stream, buffer.data(), c.m_Count));
        EXPECT_EQ(0xee, buffer[c.m_Count]) << "nothing written past the count";
        // Drops the mark and the part that was not filled, so that the pattern check sees just the
        // bytes delivered.
        buffer.resize(c.m_Got);
        EXPECT_TRUE(isPattern(buffer));
        // A second stream with the same settings, because the first has already moved on.
        cPatternStream again(c.m_Length, c.m_Piece, c.m_FailAt);
        EXPECT_EQ(c.m_Got == c.m_Count, cStreamRead::ReadExactly(&again, buffer.data(), c.m_Count));
    }
    unsigned char byte = 0;
    EXPECT_EQ(0u, cStreamRead::ReadUpTo(nullptr, &byte, 1));
    EXPECT_FALSE(cStreamRead::ReadExactly(nullptr, &byte, 1));
    EXPECT_TRUE(cStreamRead::ReadExactly(nullptr, &byte, 0)) << "nothing asked, nothing missing";
}

TEST(StreamRead, ReadsTheRestWhateverTheStreamAnnounces)
{
    struct sCase
    {
        const char* m_Name;
        size_t m_Length;
        int m_Piece;
        size_t m_Announced;
        size_t m_Before; // bytes read before, kept in front
    };
    const sCase cases[] = {
        {"as announced", 200000, 1 << 20, 200000, 0},
        {"nothing announced", 200000, 1 << 20, 0, 0},
        {"less than announced", 1000, 1 << 20, 5000, 0},
        {"more than announced", 200000, 1 << 20, 1000, 0},
        {"three bytes a read", 5000, 3, 5000, 0},
        {"after a header", 5000, 1 << 20, 5000, 54},
        {"an empty stream", 0, 64, 0, 0},
    };
    for (const sCase& c : cases)
    {
        SCOPED_TRACE(c.m_Name);
        cPatternStream stream(c.m_Length, c.m_Piece);
        // ReadRest adds behind what the vector holds. After a header of 54 bytes it brings the
        // other 4946, and the pattern check over all 5000 also covers the seam.
        std::vector<unsigned char> bytes(c.m_Before);
        ASSERT_EQ(c.m_Before, cStreamRead::ReadUpTo(&stream, bytes.data(), c.m_Before));
        EXPECT_TRUE(cStreamRead::ReadRest(&stream, bytes, c.m_Announced));
        EXPECT_EQ(c.m_Length, bytes.size());
        EXPECT_TRUE(isPattern(bytes));
        // The announced size counts the whole stream, with the bytes read before. The check is
        // left out where it is 0 or too small, since the vector must then grow past it.
        if (c.m_Announced > 0 && c.m_Announced >= c.m_Length)
        {
            EXPECT_LE(bytes.capacity(), c.m_Announced + 1) << "read into the room made for it";
        }
    }
    // A read that fails ends the stream there.
    cPatternStream failing(1000, 64, 640);
    std::vector<unsigned char> bytes;
    EXPECT_TRUE(cStreamRead::ReadRest(&failing, bytes, 1000));
    EXPECT_EQ(640u, bytes.size());
    EXPECT_FALSE(cStreamRead::ReadRest(nullptr, bytes, 10));
    EXPECT_EQ(640u, bytes.size()) << "nothing added without a stream";
}

// A stream of the limit is read whole; one byte more is refused, and no
// more than the limit is ever held.
TEST(StreamRead, TheRestIsHeldUpToTheLimit)
{
    const size_t limit = cStreamRead::MaxRestBytes;
    // The limit must hold whether the size is known beforehand or the vector grows as the bytes
    // come in.
    for (size_t announced : {limit, size_t(0)})
    {
        SCOPED_TRACE(announced ? "announced" : "not announced");
        cPatternStream whole(limit, 1 << 24);
        std::vector<unsigned char> bytes;
        EXPECT_TRUE(cStreamRead::ReadRest(&whole, bytes, announced));
        EXPECT_EQ(limit, bytes.size());
        // Checks the last byte alone, which tells that the reading got to the right position
        // without going through the whole buffer.
        EXPECT_EQ((limit - 1) % 251, bytes.back());
        // The swap gives the memory back, which clear need not do, and leaves an empty vector for
        // the second stream.
        std::vector<unsigned char>().swap(bytes);
        cPatternStream over(limit + 1, 1 << 24);
        EXPECT_FALSE(cStreamRead::ReadRest(&over, bytes, announced));
        EXPECT_LE(bytes.size(), limit);
    }
    EXPECT_STREQ("the file is larger than 256 MiB", cStreamRead::GetTooLargeText());
}
