// cPictureSprite: a sprite that reads its picture from a stream and writes
// it back (iSerializable), in the file format of its class. A picture
// that cannot be read leaves the sprite without picture, so that sprites
// made from it stay empty, and logs one line with the reason. The rows of
// a plain 24-bit BMP go from the stream straight into the picture; other
// files are read whole and then decoded.
//
// Threads (README, "Threads"): Load may run on another thread than the one
// that made the reader, while no other thread uses the reader or the
// stream: it touches only the reader's own memory, the stream's bytes and
// the decode budget, and writes its line to the log.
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
    // The rest of the stream after the bytes already read, of announced
    // bytes in all (0 when unknown); the reason when it cannot be had.
    static const char* readAll(iIOStream* stream, int announced, std::vector<unsigned char>& bytes);
    // Reads the picture; the reason when it cannot be had.
    const char* read(iIOStream* stream);
    // A BMP file's header, up to its pixels, into head, as long as the
    // codec says it is; false when the stream ends first or the codec
    // finds no plain BMP's header.
    static bool readBmpHead(iIOStream* stream, int announced, std::vector<unsigned char>& head);
    // The rows of a plain BMP straight from the stream into the picture,
    // so that the file is never held whole; the reason when they cannot.
    const char* readBmpRows(iIOStream* stream, const cPictureCodec::sBmpRows& rows);

    cPictureCodec::EFormat m_FileFormat;
};
