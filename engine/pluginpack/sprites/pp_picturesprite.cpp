#include "pp_picturesprite.h"

#include "qel_log.h"

#include <algorithm>

cPictureSprite::cPictureSprite(cPictureCodec::EFormat format) : m_FileFormat(format) {}

void cPictureSprite::Load(iIOStream* stream)
{
    ClearPicture();
    std::vector<unsigned char> bytes;
    const char* reason = readAll(stream, bytes);
    if (!reason)
        cPictureCodec::Decode(m_FileFormat, bytes.data(), bytes.size(), *this, reason);
    if (reason)
        trace(cLog::ltError, "%s::Load: no %s picture: %s", GetClassNameA(), cPictureCodec::GetName(m_FileFormat),
              reason);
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

const char* cPictureSprite::readAll(iIOStream* stream, std::vector<unsigned char>& bytes)
{
    if (!stream)
        return "no stream";
    // Room for what the stream says it holds, so that the bytes are not
    // moved while they grow; more or less is read all the same.
    int announced = stream->GetSize() - stream->GetPosition();
    if (announced > 0 && announced < kMaxFileBytes)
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
