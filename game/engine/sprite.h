// cSprite: equal frames cut side by side from one picture, converted to a
// pixel format and drawn clipped into a locked surface; colour-keyed frames
// are kept as runs of their opaque pixels. A sprite may also
// hold a picture as a reader does (the picture reader classes fill it from a
// stream); another sprite's CreateFrom takes its frames from that picture.
//
// Virtual operations after cObject's, in slot order: SetPixelFormat,
// SetColorKey, Draw, CreateFrom.
//
// Threads (README, "Threads"): CreateFrom, SetPicture and ClearPicture may
// run on another thread than the one that made the sprite, while no other
// thread uses the sprite or the reader: they touch only their memory and
// the decode budget, and write their lines to the log.
#pragma once

#include "bitmap.h"
#include "dravonapi.h"
#include "qel_object.h"
#include "surface.h"

#include <vector>

class cKeyRuns;

class DRAVONAPI cSprite : public cObject
{
    QEL_DECLARE_CLASS(cSprite)

public:
    enum ELayout
    {
        lyStrip = 1 // frames side by side, left to right
    };

    cSprite();
    ~cSprite() override;

    // Format of the frames the next CreateFrom makes; 32 bits until set.
    virtual void SetPixelFormat(const cPixelFormat* format);
    // The colour 0xRRGGBB that the next CreateFrom makes transparent.
    virtual void SetColorKey(uint32_t rgb);
    // Draws a frame, top-left corner at (x, y), clipped to the surface. The
    // surface must be locked and of the sprite's format; false otherwise,
    // and for a frame the sprite does not have.
    virtual bool Draw(cSurface* surface, int x, int y, int frame);
    // Replaces the frames by frames equal frames of the reader's picture
    // (the reader may be this sprite). On failure the sprite is left empty
    // and the reason logged.
    virtual bool CreateFrom(cSprite* reader, int frames, int layout);

    // Holds a picture of rows of red, green and blue bytes, as a reader
    // does after loading; replaces the one held before. Pictures and frames
    // count in cDecodeBudget while held: one that does not fit leaves the
    // sprite without picture (CreateFrom: empty), and the log says so.
    void SetPicture(const unsigned char* rgb, int width, int height);
    // The same, taking over the bytes of rgb (width * height * 3 of them;
    // other sizes leave the sprite without picture) instead of copying them.
    void SetPicture(std::vector<unsigned char>&& rgb, int width, int height);
    void ClearPicture();
    // The picture held, 24 bits (bytes R, G, B); empty when there is none.
    cBitmap GetPicture() const;

    const cPixelFormat& GetPixelFormat() const { return m_Format; }
    int GetFrameCount() const { return m_FrameCount; }
    int GetHeight() const { return m_Strip.m_Height; }
    // Frame number n, empty for a frame the sprite does not have. A keyed
    // frame is unpacked from its runs (the key pixel where it is
    // transparent) into memory the next GetFrame or CreateFrom reuses;
    // empty when that memory cannot be had.
    cBitmap GetFrame(int n) const;

    // Width of one frame in pixels, 0 while the sprite has none.
    int m_Width;

private:
    const char* checkCreate(const cSprite* reader, int frames, int layout) const;
    // The runs of each keyed frame of the picture, converted a row at a
    // time; the strip is never held converted whole.
    bool keyRuns(const cBitmap& picture, int frames, int width, std::vector<cKeyRuns>& runs);
    // The frames of the picture side by side, converted whole.
    bool convertStrip(const cBitmap& picture, int frames, int width, std::vector<unsigned char>& memory) const;
    // Counts a picture of that size in the decode budget; false, and the
    // refusal logged, when it does not fit.
    bool reservePicture(int width, int height);
    // Logs why CreateFrom failed and leaves the sprite empty.
    bool refuse(const char* fault);
    void clearFrames();

    cPixelFormat m_Format;
    bool m_HasKey;
    uint32_t m_KeyRGB;
    uint32_t m_KeyPixel;
    int m_FrameCount;
    std::vector<unsigned char> m_FrameMemory;
    cBitmap m_Strip; // no pixels where the frames are keyed
    std::vector<cKeyRuns> m_Runs;
    mutable std::vector<unsigned char> m_Unpacked;
    std::vector<unsigned char> m_Picture;
    int m_PictureWidth;
    int m_PictureHeight;
};
