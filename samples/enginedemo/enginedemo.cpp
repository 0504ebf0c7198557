// A small program on the engine: it opens the display the way the game
// does, lets balls bounce over a tiled floor and draws a pointer where the
// mouse is. A click or the space bar adds a ball, Escape ends it, and
// "-seconds N" ends it after N seconds. Everything it draws is made here.
#include "fastfloat.h"
#include "keyboard.h"
#include "mouse.h"
#include "qel_application.h"
#include "qel_exception.h"
#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_program.h"
#include "sprite.h"
#include "videodevice.h"

#include <cmath>
#include <cstdlib>
#include <vector>

namespace
{

// Stands for "no pixel": ballPicture and pointerPicture paint it around their shapes and
// makeSprite hands it on as the colour key, so a visible part of a keyed picture must never have
// this colour.
const uint32_t kKey = 0xff00ff;
const int kBallSize = 32;
const int kBallFrames = 8;
const double kPi = 3.14159265358979323846;

// Rows of R, G, B bytes.
class cPicture
{
public:
    cPicture(int width, int height) : m_Width(width), m_Height(height), m_RGB(size_t(width) * height * 3) {}

    // Nothing checks the range, so x and y must lie inside the picture. In a picture 640 wide, the
    // pixel (2, 1) starts at byte (640 + 2) * 3 = 1926.
    void Set(int x, int y, uint32_t rgb)
    {
        unsigned char* p = &m_RGB[(size_t(y) * m_Width + x) * 3];
        p[0] = uint8_t(rgb >> 16), p[1] = uint8_t(rgb >> 8), p[2] = uint8_t(rgb);
    }

    int m_Width;
    int m_Height;
    std::vector<unsigned char> m_RGB;
};

// Scales each channel by light, which must not be negative. The cap at 255 keeps a bright channel
// from spilling into the next one: 0xd04030 at 1.4 gives 291 cut to 255, 89 and 67, that is
// 0xff5943.
uint32_t shade(uint32_t rgb, double light)
{
    auto channel = [&](int shift) { return uint32_t(std::min(255.0, ((rgb >> shift) & 0xff) * light)) << shift; };
    return channel(16) | channel(8) | channel(0);
}

cPicture floorPicture()
{
    cPicture picture(640, 480);
    for (int y = 0; y < 480; y++)
        for (int x = 0; x < 640; x++)
        {
            // Tiles are 40 pixels wide and dark where tile column plus tile row is odd: (45, 10)
            // is in column 1, row 0, so it is dark.
            bool dark = ((x / 40) + (y / 40)) % 2;
            picture.Set(x, y, shade(dark ? 0x305070 : 0x4a7aa0, 0.6 + 0.4 * y / 480.0));
        }
    return picture;
}

// A strip of balls whose highlight turns once around over the frames.
cPicture ballPicture()
{
    cPicture picture(kBallSize * kBallFrames, kBallSize);
    const double r = kBallSize / 2.0 - 1;
    for (int f = 0; f < kBallFrames; f++)
    {
        // Frame 2 has the angle pi / 2, which puts the highlight below the centre because y grows
        // downwards. A frame 8 would equal frame 0, so the strip repeats without a jump.
        double angle = f * 2 * kPi / kBallFrames;
        double lx = std::cos(angle) * 0.5, ly = std::sin(angle) * 0.5;
        for (int y = 0; y < kBallSize; y++)
            for (int x = 0; x < kBallSize; x++)
            {
                // Distances are measured from pixel centres in units of the radius (15 pixels), so
                // d < 1 is the inside of the ball whatever kBallSize is.
                double dx = (x + 0.5 - kBallSize / 2.0) / r, dy = (y + 0.5 - kBallSize / 2.0) / r;
                double d = dx * dx + dy * dy;
                double light = 0.5 + 0.9 * std::exp(-4 * ((dx - lx) * (dx - lx) + (dy - ly) * (dy - ly)));
                picture.Set(f * kBallSize + x, y, d < 1 ? shade(0xd04030, light) : kKey);
            }
    }
    return picture;
}

cPicture pointerPicture()
{
    cPicture picture(17, 17);
    for (int y = 0; y < 17; y++)
        for (int x = 0; x < 17; x++)
        {
            // The white line wins over the black edge, and the middle stays open. Going down from
            // the centre, (8, 9) is transparent, (8, 10) black and (8, 11) white with black at
            // both sides.
            bool line = (x == 8 || y == 8) && std::abs(x - 8) + std::abs(y - 8) > 2;
            bool edge = (std::abs(x - 8) <= 1 || std::abs(y - 8) <= 1) && std::abs(x - 8) + std::abs(y - 8) > 1;
            picture.Set(x, y, line ? 0xffffff : edge ? 0x000000 : kKey);
        }
    return picture;
}

struct sBall
{
    // The position is the upper left corner of the sprite, the speed is in pixels per millisecond.
    float m_X, m_Y, m_DX, m_DY;
};

class cEngineDemo : public cApplication
{
public:
    cEngineDemo() : cApplication("Quellan Entertainment BV\\EngineDemo") {}

    bool Init() override;
    void Run() override;
    void Finish() override;

private:
    template <class tDevice>
    tDevice* create(const char* className, const char* base);
    cSprite* makeSprite(const cPicture& picture, int frames, bool keyed);
    void addBall(float x, float y);
    bool step(float ms);
    void draw(float now);

    cPluginSystem* m_Plugins = nullptr;
    iKeyboard* m_Keyboard = nullptr;
    iMouse* m_Mouse = nullptr;
    iVideoDevice* m_Video = nullptr;
    cSprite* m_Floor = nullptr;
    cSprite* m_Ball = nullptr;
    cSprite* m_Pointer = nullptr;
    std::vector<sBall> m_Balls;
    int m_MouseX = 320;
    int m_MouseY = 240;
};

template <class tDevice>
tDevice* cEngineDemo::create(const char* className, const char* base)
{
    // The class is found by the checksum of its name, so its type is known only at run time;
    // IsOfType has to agree before the cast. A failure is shown to the user and answered with
    // null.
    cObject* object = m_Plugins->Create(gCRC32(className));
    if (object && object->IsOfType(gCRC32(base)))
        return static_cast<tDevice*>(object);
    gShowError(cString::StringF("The engine has no %s (is pluginpack.dll beside the program?)", className));
    return nullptr;
}

bool cEngineDemo::Init()
{
    m_Plugins = cPluginSystem::GetInstance();
    m_Plugins->LinkDLL("pluginpack.dll");
    m_Keyboard = create<iKeyboard>("cDefaultKeyboard", "iKeyboard");
    // Each device is asked for only when the one before it was made, so a missing plug-in gives
    // one message instead of three, and a non-null m_Video means that all three exist.
    m_Mouse = m_Keyboard ? create<iMouse>("cDefaultMouse", "iMouse") : nullptr;
    m_Video = m_Mouse ? create<iVideoDevice>("cDirectDraw", "iVideoDevice") : nullptr;
    ScaleTime(1000.0f);
    return m_Video != nullptr;
}

cSprite* cEngineDemo::makeSprite(const cPicture& picture, int frames, bool keyed)
{
    cSprite* reader = create<cSprite>("cRussianSprite", "cSprite");
    cSprite* sprite = create<cSprite>("cRussianSprite", "cSprite");
    if (!reader || !sprite)
        return nullptr;
    // The reader only carries the raw RGB bytes; the sprite that is kept takes the display's pixel
    // format and its key before CreateFrom fills it. The display must therefore be initialised
    // before this is called.
    reader->SetPicture(picture.m_RGB.data(), picture.m_Width, picture.m_Height);
    sprite->SetPixelFormat(m_Video->GetPixelFormat());
    if (keyed)
        sprite->SetColorKey(kKey);
    sprite->CreateFrom(reader, frames, cSprite::lyStrip);
    m_Plugins->Destroy(reader);
    return sprite;
}

void cEngineDemo::addBall(float x, float y)
{
    // Gives 0.1 to 0.3475 pixels per millisecond, in a direction from 0 to 6.27 radians, nearly a
    // full circle.
    float speed = 0.1f + float(rand() % 100) / 400.0f;
    float angle = float(rand() % 628) / 100.0f;
    m_Balls.push_back(sBall{x, y, speed * std::cos(angle), speed * std::sin(angle)});
}

void cEngineDemo::Run()
{
    cInitInfo info;
    info.m_BitsPerPixel = 16;
    info.m_BackBuffers = 2;
    info.m_FullScreen = true;
    info.m_Caption = "Engine demo";
    if (!m_Video->Init(&info))
        trace(cLog::ltWarning, "The display did not open; drawing goes nowhere.");
    m_Mouse->Attach(m_Video->GetWindow());
    const int bounds[4] = {0, 0, 640, 480};
    m_Mouse->SetBounds(bounds);
    m_Floor = makeSprite(floorPicture(), 1, false);
    m_Ball = makeSprite(ballPicture(), kBallFrames, true);
    m_Pointer = makeSprite(pointerPicture(), 1, true);
    for (int i = 0; i < 6; i++)
        addBall(100.0f + 80 * i, 100.0f + 40 * i);
    float seconds = 0;
    // Stopping one short of the end keeps GetParam(i + 1) in range, so a final "-seconds" without
    // a number is ignored. Zero seconds means no limit.
    for (int i = 0; i + 1 < GetParamCount(); i++)
        if (GetParam(i).IsEqualNoCase("-seconds"))
            seconds = GetParam(i + 1).ToFloat();
    float last = GetTime();
    for (;;)
    {
        Tick();
        float now = GetTime();
        if (!step(now - last) || (seconds > 0 && now > seconds * 1000))
            break;
        last = now;
        // An inactive display skips only the drawing: step has run and last has moved on, so the
        // balls keep moving and no long time step builds up.
        if (m_Video->IsInactive())
        {
            Sleep(10);
            continue;
        }
        draw(now);
    }
    trace("Engine demo: %d balls at the end", int(m_Balls.size()));
}

// Input and movement of one frame; false when the program is to end.
bool cEngineDemo::step(float ms)
{
    while (const cMouseEvent* e = m_Mouse->NextEvent())
    {
        m_MouseX = e->m_X;
        m_MouseY = e->m_Y;
        if (e->m_Type == cMouseEvent::etLeftDown)
            addBall(float(m_MouseX - kBallSize / 2), float(m_MouseY - kBallSize / 2));
    }
    while (m_Keyboard->KeyPending())
    {
        unsigned short key = m_Keyboard->ReadKey();
        if (key == iKeyboard::kyEscape)
            return false;
        // The middle of the screen for a ball's corner: (640 - 32) / 2 = 304 and (480 - 32) / 2 =
        // 224.
        if (key == iKeyboard::kySpace)
            addBall(304, 224);
    }
    for (sBall& b : m_Balls)
    {
        b.m_X += b.m_DX * ms;
        b.m_Y += b.m_DY * ms;
        // A ball may hang over the edge by 8 pixels before it turns: x runs from -8 to 616, y from
        // -8 to 456.
        if (b.m_X < -8 || b.m_X > 640 - kBallSize + 8)
            b.m_DX = -b.m_DX;
        if (b.m_Y < -8 || b.m_Y > 480 - kBallSize + 8)
            b.m_DY = -b.m_DY;
    }
    return true;
}

void cEngineDemo::draw(float now)
{
    cSurface* surface = m_Video->GetSurface(iVideoDevice::sfBack);
    surface->Lock();
    m_Floor->Draw(surface, 0, 0, 0);
    // A frame lasts 60 ms and neighbouring balls are one frame apart: at 600 ms ball 1 shows (10 +
    // 1) % 8 = frame 3.
    for (size_t i = 0; i < m_Balls.size(); i++)
        m_Ball->Draw(surface, int(m_Balls[i].m_X), int(m_Balls[i].m_Y), int(now / 60 + i) % kBallFrames);
    // Drawn last to lie on top; the 8 puts the centre of the 17-pixel picture on the mouse
    // position.
    m_Pointer->Draw(surface, m_MouseX - 8, m_MouseY - 8, 0);
    surface->Unlock();
    m_Video->Flip(1);
}

void cEngineDemo::Finish()
{
    m_Mouse->Close();
    m_Video->Close();
}

cFastFloat gFastFloat;
cEngineDemo gDemo;

}

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    return gRunApplication(cApplication::atGame);
}
