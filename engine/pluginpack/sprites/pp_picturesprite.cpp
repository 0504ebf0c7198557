/*
 * Loading clears the old picture, then chooses between two paths by the announced stream length
 * and the header. The direct path reads a BMP header, then fills the final pixel buffer row by
 * row. The other gathers the remaining bytes and hands them to the codec. Each step returns null
 * for success or a reason text, which Load logs. Saving encodes the whole file in memory before
 * writing any of it.
 */
#include "pp_picturesprite.h"

#include "qel_log.h"
#include "qel_streamread.h"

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
    try
    {
        reason = stream ? read(stream) : reason;
    }
    catch (const std::bad_alloc&)
    {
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
    // A length that is unknown, zero or at the limit becomes 0, which also rules out the row path,
    // since that path needs a real file size to check the header against.
    if (announced <= 0 || size_t(announced) >= cStreamRead::MaxRestBytes)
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
    head.resize(std::min(cPictureCodec::BmpFixedHead, size_t(announced)));
    // Shrinking to the count that arrived keeps unread filler bytes from being taken for header
    // data.
    head.resize(cStreamRead::ReadUpTo(stream, head.data(), head.size()));
    size_t offset = cPictureCodec::GetBmpHeadSize(head.data(), head.size(), size_t(announced));
    if (offset == 0)
        return false;
    size_t fixed = head.size();
    head.resize(offset);
    // On failure head still holds exactly the bytes taken from the stream, so readAll can append
    // the rest without seeking back.
    head.resize(fixed + cStreamRead::ReadUpTo(stream, head.data() + fixed, offset - fixed));
    return head.size() == offset;
}

const char* cPictureSprite::readBmpRows(iIOStream* stream, const cPictureCodec::sBmpRows& rows)
{
    const size_t rowBytes = size_t(rows.m_Width) * 3;
    std::vector<unsigned char> rgb(rowBytes * rows.m_Height);
    unsigned char padding[3];
    // BMP rows are padded to a multiple of 4 bytes, so at most 3 bytes follow the pixels: a width
    // of 5 gives 15 pixel bytes, a stride of 16 and 1 byte of padding.
    const size_t paddingBytes = rows.m_Stride - rowBytes;
    for (int stored = 0; stored < rows.m_Height; stored++)
    {
        // Bottom-up files store the last row first: with a height of 4, stored row 0 lands in
        // picture row 3.
        unsigned char* row = &rgb[rowBytes * size_t(rows.m_TopDown ? stored : rows.m_Height - 1 - stored)];
        if (!cStreamRead::ReadExactly(stream, row, rowBytes) ||
            !cStreamRead::ReadExactly(stream, padding, paddingBytes))
            return "the BMP file is truncated";
        cPictureCodec::BmpRowToRgb(row, row, rows.m_Width);
    }
    // The picture is set only once all rows have arrived, so a truncated file leaves the sprite
    // cleared, not half filled.
    SetPicture(std::move(rgb), rows.m_Width, rows.m_Height);
    return nullptr;
}

void cPictureSprite::Save(iIOStream* stream)
{
    std::vector<unsigned char> file;
    if (!stream || !cPictureCodec::Encode(m_FileFormat, GetPicture(), file))
    {
        trace(cLog::ltError, "%s::Save: %s", GetClassNameA(), stream ? "no picture to write" : "no stream");
        return;
    }
    int written = stream->Write(file.data(), int(file.size()));
    if (written != int(file.size()))
        trace(cLog::ltError, "%s::Save: the stream took %d of %d bytes", GetClassNameA(), written, int(file.size()));
}

const char* cPictureSprite::readAll(iIOStream* stream, int announced, std::vector<unsigned char>& bytes)
{
    if (!cStreamRead::ReadRest(stream, bytes, size_t(announced)))
        return cStreamRead::GetTooLargeText();
    return bytes.empty() ? "the stream is empty" : nullptr;
}
