#include "pp_picturesprite.h"

#include "qel_log.h"

#include <algorithm>
#include <new>
#include <utility>

cPictureSprite::cPictureSprite(cPictureCodec::EFormat format) : m_FileFormat(format) {}

// A picture that cannot get its memory is refused like a damaged one: what
// was read is freed on the way out.
void cPictureSprite::Load(iIOStream* stream)
{
    ClearPicture();
    const char* reason = "no stream";
    try {
        reason = stream ? read(stream) : reason;
    } catch (const std::bad_alloc&) {
        reason = "no memory for the picture";
    }
    if (reason)
        trace(cLog::ltError, "%s::Load: no %s picture: %s", GetClassNameA(), cPictureCodec::GetName(m_FileFormat),
              reason);
}

// A plain BMP is read row by row; every other file, and a BMP whose header
// does not say so, whole, the bytes of the header already read included.
const char* cPictureSprite::read(iIOStream* stream)
{
    int announced = stream->GetSize() - stream->GetPosition();
    if (announced <= 0 || announced >= kMaxFileBytes)
        announced = 0;
    std::vector<unsigned char> bytes;
    cPictureCodec::sBmpRows rows;
    if (m_FileFormat == cPictureCodec::pfBmp && announced > 0 && readBmpHead(stream, announced, bytes) &&
        cPictureCodec::FindBmpRows(bytes.data(), bytes.size(), size_t(announced), rows))
        return readBmpRows(stream, rows);
    const char* reason = readAll(stream, announced, bytes);
    if (!reason)
        cPictureCodec::Decode(m_FileFormat, bytes.data(), bytes.size(), *this, reason);
    return reason;
}

bool cPictureSprite::readBmpHead(iIOStream* stream, int announced, std::vector<unsigned char>& head)
{
    const size_t fixed = 54;
    head.resize(std::min(fixed, size_t(announced)));
    head.resize(readFully(stream, head.data(), head.size()));
    if (head.size() < fixed || head[0] != 'B' || head[1] != 'M')
        return false;
    uint32_t offset = uint32_t(head[10] | head[11] << 8 | head[12] << 16) | uint32_t(head[13]) << 24;
    if (offset < fixed || offset > kMaxBmpHead || offset > uint32_t(announced))
        return false;
    head.resize(offset);
    head.resize(fixed + readFully(stream, head.data() + fixed, offset - fixed));
    return head.size() == offset;
}

const char* cPictureSprite::readBmpRows(iIOStream* stream, const cPictureCodec::sBmpRows& rows)
{
    const size_t rowBytes = size_t(rows.m_Width) * 3;
    std::vector<unsigned char> rgb(rowBytes * rows.m_Height);
    unsigned char padding[3];
    const size_t paddingBytes = rows.m_Stride - rowBytes;
    for (int stored = 0; stored < rows.m_Height; stored++) {
        unsigned char* row = &rgb[rowBytes * size_t(rows.m_TopDown ? stored : rows.m_Height - 1 - stored)];
        if (readFully(stream, row, rowBytes) != rowBytes || readFully(stream, padding, paddingBytes) != paddingBytes)
            return "the BMP file is truncated";
        cPictureCodec::BmpRowToRgb(row, row, rows.m_Width);
    }
    SetPicture(std::move(rgb), rows.m_Width, rows.m_Height);
    return nullptr;
}

void cPictureSprite::Save(iIOStream* stream)
{
    std::vector<unsigned char> file;
    if (!stream || !cPictureCodec::Encode(m_FileFormat, GetPicture(), file)) {
        trace(cLog::ltError, "%s::Save: %s", GetClassNameA(), stream ? "no picture to write" : "no stream");
        return;
    }
    int written = stream->Write(file.data(), int(file.size()));
    if (written != int(file.size()))
        trace(cLog::ltError, "%s::Save: the stream took %d of %d bytes", GetClassNameA(), written, int(file.size()));
}

size_t cPictureSprite::readFully(iIOStream* stream, unsigned char* buffer, size_t count)
{
    size_t done = 0;
    while (done < count) {
        int got = stream->Read(buffer + done, int(count - done));
        if (got <= 0)
            break;
        done += size_t(got);
    }
    return done;
}

const char* cPictureSprite::readAll(iIOStream* stream, int announced, std::vector<unsigned char>& bytes)
{
    // Room for what the stream says it holds, so that the bytes are not
    // moved while they grow; more or less is read all the same.
    if (announced > 0)
        bytes.reserve(size_t(announced) + 1);
    const size_t chunk = 64 << 10;
    for (;;) {
        size_t used = bytes.size();
        if (used >= size_t(kMaxFileBytes))
            return "the file is larger than 64 MiB";
        size_t room = std::min(bytes.capacity() > used ? bytes.capacity() - used : chunk, kMaxFileBytes + 1 - used);
        bytes.resize(used + room);
        int got = stream->Read(bytes.data() + used, int(room));
        bytes.resize(used + (got > 0 ? got : 0));
        if (got <= 0)
            break;
    }
    return bytes.empty() ? "the stream is empty" : nullptr;
}
