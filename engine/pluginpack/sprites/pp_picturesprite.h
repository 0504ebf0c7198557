// cPictureSprite: a sprite that reads its picture from a stream and writes
// it back (iSerializable), in the file format of its class. A picture
// that cannot be read leaves the sprite without picture, so that sprites
// made from it stay empty, and logs one line with the reason.
#pragma once

#include "pp_picturecodec.h"
#include "qel_serializable.h"
#include "sprite.h"

class cPictureSprite : public cSprite, public iSerializable
{
public:
    void Save(iIOStream* stream) override;
    void Load(iIOStream* stream) override;

protected:
    explicit cPictureSprite(cPictureCodec::EFormat format);

private:
    enum { kMaxFileBytes = 64 << 20 };

    // The rest of the stream; the reason when it cannot be had.
    static const char* readAll(iIOStream* stream, std::vector<unsigned char>& bytes);

    cPictureCodec::EFormat m_FileFormat;
};
