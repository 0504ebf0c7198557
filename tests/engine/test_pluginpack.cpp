/*
 * Loads pluginpack.dll into a fresh plug-in system and checks the classes it registers, from
 * creation by name to drawn pixels. Objects are created by the CRC32 of their class name. Pictures
 * take the route of a stream read by a reader sprite, frames cut from it by a display sprite, and
 * a draw onto a memory surface. The colour key and pixel format are set on the display sprite
 * before it takes its frames, and the reader is destroyed only afterwards.
 */
#include "canvas.h"
#include "engine_support.h"
#include "keyboard.h"
#include "memorysurface.h"
#include "mouse.h"
#include "qel_pluginsystem.h"
#include "qel_serializable.h"
#include "qel_streammanager.h"
#include "sprite.h"
#include "videodevice.h"

#include <gtest/gtest.h>

namespace
{

unsigned long idOf(const char* name)
{
    return static_cast<unsigned long>(gCRC32(name));
}

// pluginpack.dll linked by a plug-in system of the test's own.
class PluginPackTest : public ::testing::Test
{
protected:
    // A fatal assertion here ends the set-up and gtest skips the test body, so the tests can rely
    // on both pointers.
    void SetUp() override
    {
        cPluginSystem::New();
        m_Plugins = cPluginSystem::GetInstance();
        ASSERT_TRUE(m_Plugins->LinkDLL("pluginpack.dll"));
        cStreamManager::New();
        m_Streams = cStreamManager::GetInstance();
    }

    // Goes in the reverse order of SetUp: streams first, then the plug-in system.
    void TearDown() override
    {
        cStreamManager::Delete();
        cPluginSystem::Delete();
    }

    cLogCapture m_Log{"engine_pluginpack_tests.html"};
    cPluginSystem* m_Plugins = nullptr;
    cStreamManager* m_Streams = nullptr;
};

}

TEST_F(PluginPackTest, RegistersEveryEngineClassByName)
{
    struct sCase
    {
        const char* m_Class;
        const char* m_Base;
        bool m_Serializable;
    };
    // Only the two file-reading sprites are expected to be serializable.
    const sCase cases[] = {
        {"cDirectDraw", "iVideoDevice", false}, {"cBmpSprite", "cSprite", true},
        {"cJpegSprite", "cSprite", true},       {"cRussianSprite", "cSprite", false},
        {"cDefaultMouse", "iMouse", false},     {"cDefaultKeyboard", "iKeyboard", false},
    };
    for (const sCase& c : cases)
    {
        cObject* object = m_Plugins->Create(idOf(c.m_Class));
        ASSERT_NE(nullptr, object) << c.m_Class;
        EXPECT_STREQ(c.m_Class, object->GetClassNameA());
        EXPECT_TRUE(object->IsOfType(idOf(c.m_Base))) << c.m_Class;
        // The class's own answer and the C++ type must agree, since the picture tests reach Load
        // through the dynamic_cast.
        EXPECT_EQ(c.m_Serializable, object->Implements(idiSerializable)) << c.m_Class;
        EXPECT_EQ(c.m_Serializable, dynamic_cast<iSerializable*>(object) != nullptr) << c.m_Class;
    }
    // Nothing is destroyed in the loop, so the count of living objects must equal the number of
    // rows.
    EXPECT_EQ(int(sizeof cases / sizeof cases[0]), m_Plugins->Spawned());
}

TEST_F(PluginPackTest, LoadsAPictureTheWayTheGameDoes)
{
    // A reader sprite reads through iSerializable, a keyed display sprite
    // takes its frames, the reader goes.
    cObject* reader = m_Plugins->Create(idOf("cBmpSprite"));
    cSprite* display = static_cast<cSprite*>(m_Plugins->Create(idOf("cRussianSprite")));
    ASSERT_NE(nullptr, reader);
    ASSERT_NE(nullptr, display);
    display->SetColorKey(0x0000ff);
    // 4 x 1 BMP: red, blue (the key), green, blue; rows of 4-byte multiples.
    std::vector<unsigned char> bmp = {'B', 'M', 66, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,  40,
                                      0,   0,   0,  4, 0, 0, 0, 1, 0, 0, 0,  1, 0, 24, 0};
    // The 30 bytes above end with the 24 bits per pixel; the zeros fill the rest of the 54-byte
    // header, which include compression 0, meaning plain pixels.
    bmp.resize(54, 0);
    // BMP stores blue first, so 0, 0, 255 is red. Four pixels of 3 bytes make 12, already a
    // multiple of 4, so the row needs no padding and the file has 54 + 12 = 66 bytes.
    const unsigned char pixels[] = {0, 0, 255, 255, 0, 0, 0, 255, 0, 255, 0, 0};
    bmp.insert(bmp.end(), pixels, pixels + sizeof pixels);
    cBytesStream stream(bmp);
    dynamic_cast<iSerializable*>(reader)->Load(&stream);
    cPixelFormat format = gFormat565();
    display->SetPixelFormat(&format);
    // Two frames side by side in 4 pixels are 2 wide each: red and key, then green and key.
    ASSERT_TRUE(display->CreateFrom(static_cast<cSprite*>(reader), 2, cSprite::lyStrip));
    m_Plugins->Destroy(reader);
    EXPECT_EQ(2, display->m_Width);
    cMemorySurface surface(4, 1, format);
    ASSERT_TRUE(surface.Lock());
    // Frame 0 goes to x = 0 and frame 1 to x = 2, so the keyed pixels fall on x = 1 and 3. There
    // the surface must keep its 0; a drawn blue would read 0x001f.
    EXPECT_TRUE(display->Draw(&surface, 0, 0, 0));
    EXPECT_TRUE(display->Draw(&surface, 2, 0, 1));
    surface.Unlock();
    EXPECT_EQ(0xf800u, gPixelAt(surface.GetBitmap(), 0, 0));
    EXPECT_EQ(0u, gPixelAt(surface.GetBitmap(), 1, 0));
    EXPECT_EQ(0x07e0u, gPixelAt(surface.GetBitmap(), 2, 0));
    EXPECT_EQ(0u, gPixelAt(surface.GetBitmap(), 3, 0));
    EXPECT_EQ(0, m_Log.Count("::Load:"));
}

TEST_F(PluginPackTest, CutsTheGamePicturesFromTheArchive)
{
    // Some of the game's pictures, read as the game reads them: through a
    // chunk URL of the registered archive, a reader sprite and CreateFrom.
    struct sCase
    {
        const char* m_Url;
        const char* m_Reader;
        const char* m_Display;
        // 0 stands for a picture without a key, which also skips the drawing check below.
        uint32_t m_Key;
        int m_Frames;
    };
    const sCase cases[] = {
        {"chunk://gfx\\loading.jpg", "cJpegSprite", "cBmpSprite", 0, 1},
        {"chunk://gfx\\Pulldog.jpg", "cJpegSprite", "cRussianSprite", 0, 3},
        {"chunk://gfx\\Logo.bmp", "cBmpSprite", "cRussianSprite", 0xff00ff, 1},
        {"chunk://gfx\\font.bmp", "cBmpSprite", "cRussianSprite", 0xff00ff, 49},
        {"chunk://gfx\\sparks.bmp", "cBmpSprite", "cRussianSprite", 0x0000ff, 9},
        {"chunk://gfx\\fly.bmp", "cBmpSprite", "cRussianSprite", 0x0000ff, 8},
    };
    iChunkSys* archive = m_Streams->Register(("file://" + std::string(QEL_HOST_BUILD) + "/poodle.qel").c_str(), 2);
    ASSERT_NE(nullptr, archive);
    for (const sCase& c : cases)
        for (const cPixelFormat& format : {gFormat565(), gFormat8888()})
        {
            cObject* reader = m_Plugins->Create(idOf(c.m_Reader));
            cSprite* display = static_cast<cSprite*>(m_Plugins->Create(idOf(c.m_Display)));
            if (c.m_Key)
                display->SetColorKey(c.m_Key);
            // Opened anew for each format, because the reader consumes the stream and it is closed
            // after loading.
            iIOStream* stream = m_Streams->Open(c.m_Url, 2);
            ASSERT_NE(nullptr, stream) << c.m_Url;
            dynamic_cast<iSerializable*>(reader)->Load(stream);
            stream->Close();
            // Taken now because the reader is gone by the time the frame width is checked.
            int pictureWidth = static_cast<cSprite*>(reader)->GetPicture().m_Width;
            display->SetPixelFormat(&format);
            ASSERT_TRUE(display->CreateFrom(static_cast<cSprite*>(reader), c.m_Frames, cSprite::lyStrip)) << c.m_Url;
            m_Plugins->Destroy(reader);
            EXPECT_EQ(pictureWidth / c.m_Frames, display->m_Width) << c.m_Url;
            EXPECT_EQ(c.m_Frames, display->GetFrameCount()) << c.m_Url;
            if (!c.m_Key)
                continue;
            // The corners of a keyed picture are the key: drawn, they leave the paper.
            cMemorySurface surface(display->m_Width, display->GetHeight(), format);
            // The paper is neither black nor a key colour of the table, so a corner drawn by
            // mistake shows up.
            surface.FillRect(nullptr, cColor(0x20, 0x40, 0x60));
            ASSERT_TRUE(surface.Lock());
            EXPECT_TRUE(display->Draw(&surface, 0, 0, 0));
            surface.Unlock();
            EXPECT_EQ(format.Pack(0x204060), gPixelAt(surface.GetBitmap(), 0, 0)) << c.m_Url;
            EXPECT_EQ(format.Pack(0x204060), gPixelAt(surface.GetBitmap(), display->m_Width - 1, 0)) << c.m_Url;
        }
    m_Streams->Unregister(archive);
    EXPECT_EQ(0, m_Log.Count("::Load:"));
}
