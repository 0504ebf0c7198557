#include "sprite.h"

#include "drv_blitter.h"
#include "drv_keyruns.h"
#include "qel_decodebudget.h"
#include "qel_log.h"

#include <new>
#include <string>
#include <utility>

namespace
{

// Pictures are held as rows of R, G, B bytes: a 24-bit pixel 0xBBGGRR.
const cPixelFormat kPictureFormat(24, 0x0000ffu, 0x00ff00u, 0xff0000u);

// The bytes a sprite's frames hold, as counted in the decode budget.
size_t frameBytes(const std::vector<unsigned char>& memory, const std::vector<cKeyRuns>& runs)
{
    size_t bytes = memory.size();
    for (const cKeyRuns& frame : runs)
        bytes += frame.GetByteSize();
    return bytes;
}

const char* const kOverBudget = "would pass the budget of decoded pictures and sounds";

// What frames frames of width cut from the picture will hold in format:
// the strip converted whole, or with a key (keyRGB) the measured runs.
uint64_t framesToMake(const cBitmap& picture, int frames, int width, const cPixelFormat& format, const uint32_t* keyRGB)
{
    if (!keyRGB)
        return uint64_t(width) * frames * picture.m_Height * format.GetBytesPerPixel();
    cRowConverter converter(format, picture.m_Format, *keyRGB);
    uint64_t bytes = 0;
    for (int n = 0; n < frames; n++)
        bytes += cKeyRuns::Measure(picture.Crop(n * width, 0, width, picture.m_Height), converter);
    return bytes;
}

// Counts the frames in the decode budget before they are made. Keyed
// frames count at first as the most their runs can take, so that the
// picture is scanned only once, to build them; only when that does not fit
// are the runs measured, so that the same frames fit as when each is
// counted exactly. False when they do not fit; bytes is what was counted.
bool reserveFrames(const cBitmap& picture, int frames, int width, const cPixelFormat& format, const uint32_t* keyRGB,
                   uint64_t& bytes)
{
    bytes = uint64_t(frames) * cKeyRuns::MostBytes(width, picture.m_Height, format.GetBytesPerPixel());
    if (keyRGB && cDecodeBudget::Reserve(bytes))
        return true;
    bytes = framesToMake(picture, frames, width, format, keyRGB);
    return cDecodeBudget::Reserve(bytes);
}
}

QEL_DEFINE_CLASS(cSprite, cObject, "Sprite", 0, true)

cSprite::cSprite()
    : m_Width(0), m_HasKey(false), m_KeyRGB(0), m_KeyPixel(0), m_FrameCount(0), m_PictureWidth(0), m_PictureHeight(0)
{
}

// Pictures and frames are counted in the decode budget while held.
cSprite::~cSprite()
{
    clearFrames();
    ClearPicture();
}

void cSprite::SetPixelFormat(const cPixelFormat* format)
{
    if (format)
        m_Format = *format;
}

void cSprite::SetColorKey(uint32_t rgb)
{
    m_HasKey = true;
    m_KeyRGB = rgb & 0xffffffu;
}

bool cSprite::Draw(cSurface* surface, int x, int y, int frame)
{
    const cBitmap* target = surface ? surface->GetPixels() : nullptr;
    if (!target || frame < 0 || frame >= m_FrameCount)
        return false;
    // Frames made while a key was set are runs; a key set later counts
    // from the next CreateFrom on.
    if (!m_Runs.empty())
        return m_Runs[size_t(frame)].Draw(*target, x, y);
    return gBlit(*target, GetFrame(frame), x, y);
}

// The frames are counted in the decode budget before they are made, so
// that a picture whose frames would not fit costs no memory for them.
bool cSprite::CreateFrom(cSprite* reader, int frames, int layout)
{
    if (const char* fault = checkCreate(reader, frames, layout))
        return refuse(fault);
    // Built aside first: the reader may be this sprite.
    cBitmap picture = reader->GetPicture();
    int width = picture.m_Width / frames;
    clearFrames();
    uint64_t bytes = 0;
    if (!reserveFrames(picture, frames, width, m_Format, m_HasKey ? &m_KeyRGB : nullptr, bytes))
        return refuse((std::string("the frames ") + kOverBudget).c_str());
    std::vector<unsigned char> memory;
    std::vector<cKeyRuns> runs;
    const char* fault = nullptr;
    try
    {
        bool made = m_HasKey ? keyRuns(picture, frames, width, runs) : convertStrip(picture, frames, width, memory);
        fault = made ? nullptr : "the picture cannot be converted";
    }
    catch (const std::bad_alloc&)
    {
        fault = "no memory for the frames";
    }
    if (fault)
    {
        cDecodeBudget::Release(bytes);
        return refuse(fault);
    }
    // What the frames hold is counted from now on, not what was counted
    // for them.
    uint64_t held = frameBytes(memory, runs);
    cDecodeBudget::Release(bytes > held ? bytes - held : 0);
    m_FrameMemory.swap(memory);
    m_Runs.swap(runs);
    // Keyed frames keep no pixels in the strip.
    int pitch = m_HasKey ? 0 : width * frames * m_Format.GetBytesPerPixel();
    m_Strip = cBitmap(m_HasKey ? nullptr : m_FrameMemory.data(), pitch, width * frames, picture.m_Height, m_Format);
    m_FrameCount = frames;
    m_Width = width;
    return true;
}

bool cSprite::keyRuns(const cBitmap& picture, int frames, int width, std::vector<cKeyRuns>& runs)
{
    cRowConverter converter(m_Format, picture.m_Format, m_KeyRGB);
    m_KeyPixel = converter.GetKeyPixel();
    runs.resize(static_cast<size_t>(frames));
    for (int n = 0; n < frames; n++)
        if (!runs[size_t(n)].Build(picture.Crop(n * width, 0, width, picture.m_Height), converter))
            return false;
    return true;
}

bool cSprite::convertStrip(const cBitmap& picture, int frames, int width, std::vector<unsigned char>& memory) const
{
    int bytes = m_Format.GetBytesPerPixel();
    memory.resize(size_t(width) * frames * picture.m_Height * bytes);
    cBitmap strip(memory.data(), width * frames * bytes, width * frames, picture.m_Height, m_Format);
    return gConvert(strip, picture.Crop(0, 0, width * frames, picture.m_Height));
}

bool cSprite::refuse(const char* fault)
{
    trace(cLog::ltError, "%s::CreateFrom: %s", GetClassNameA(), fault);
    clearFrames();
    return false;
}

const char* cSprite::checkCreate(const cSprite* reader, int frames, int layout) const
{
    if (!m_Format.IsDrawable())
        return "the pixel format is not one of 16 or 32 bits";
    if (layout != lyStrip)
        return "unknown frame layout";
    if (!reader || reader->GetPicture().IsEmpty())
        return "the reader holds no picture";
    if (frames < 1 || frames > reader->GetPicture().m_Width)
        return "the frame count does not fit the picture";
    return nullptr;
}

void cSprite::clearFrames()
{
    cDecodeBudget::Release(frameBytes(m_FrameMemory, m_Runs));
    std::vector<unsigned char>().swap(m_FrameMemory);
    std::vector<cKeyRuns>().swap(m_Runs);
    std::vector<unsigned char>().swap(m_Unpacked);
    m_Strip = cBitmap();
    m_FrameCount = 0;
    m_Width = 0;
}

void cSprite::SetPicture(const unsigned char* rgb, int width, int height)
{
    ClearPicture();
    if (!rgb || width < 1 || height < 1 || !reservePicture(width, height))
        return;
    try
    {
        m_Picture.assign(rgb, rgb + size_t(width) * height * 3);
    }
    catch (const std::bad_alloc&)
    {
        cDecodeBudget::Release(size_t(width) * height * 3);
        throw;
    }
    m_PictureWidth = width;
    m_PictureHeight = height;
}

void cSprite::SetPicture(std::vector<unsigned char>&& rgb, int width, int height)
{
    ClearPicture();
    if (width < 1 || height < 1 || rgb.size() != size_t(width) * height * 3 || !reservePicture(width, height))
        return;
    m_Picture = std::move(rgb);
    m_PictureWidth = width;
    m_PictureHeight = height;
}

bool cSprite::reservePicture(int width, int height)
{
    if (cDecodeBudget::Reserve(uint64_t(width) * height * 3))
        return true;
    trace(cLog::ltError, "%s::SetPicture: a picture of %d x %d pixels %s", GetClassNameA(), width, height, kOverBudget);
    return false;
}

void cSprite::ClearPicture()
{
    cDecodeBudget::Release(m_Picture.size());
    std::vector<unsigned char>().swap(m_Picture);
    m_PictureWidth = 0;
    m_PictureHeight = 0;
}

cBitmap cSprite::GetPicture() const
{
    if (m_Picture.empty())
        return cBitmap(nullptr, 0, 0, 0, kPictureFormat);
    return cBitmap(const_cast<unsigned char*>(m_Picture.data()), m_PictureWidth * 3, m_PictureWidth, m_PictureHeight,
                   kPictureFormat);
}

cBitmap cSprite::GetFrame(int n) const
{
    if (n < 0 || n >= m_FrameCount)
        return cBitmap(nullptr, 0, 0, 0, m_Format);
    if (m_Runs.empty())
        return m_Strip.Crop(n * m_Width, 0, m_Width, m_Strip.m_Height);
    int bytes = m_Format.GetBytesPerPixel();
    try
    {
        m_Unpacked.resize(size_t(m_Width) * m_Strip.m_Height * bytes);
    }
    catch (const std::bad_alloc&)
    {
        return cBitmap(nullptr, 0, 0, 0, m_Format);
    }
    cBitmap frame(m_Unpacked.data(), m_Width * bytes, m_Width, m_Strip.m_Height, m_Format);
    gFill(frame, 0, 0, m_Width, m_Strip.m_Height, m_KeyPixel);
    m_Runs[size_t(n)].Draw(frame, 0, 0);
    return frame;
}
