// The game with fake engine classes, run through its entry protocol:
// startup_child <mode>. In mode "play" every device exists; Escape at the
// 50th flip leaves the menu, and at the 1000th the closing screen. In modes
// "nokeyboard", "nomouse", "nosound" and "novideo" that device's class
// makes no object. The log is startup_child.html in the working folder; at
// the first flip it lists the device calls made so far.
#include "fake_engine.h"

#include "shavegame.h"

#include "qel_classdesc.h"
#include "qel_crc.h"
#include "qel_exitcallback.h"
#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_program.h"

#include <windows.h>

#include <string>

namespace
{
// A descriptor of a newer version that makes nothing.
class cNothing : public iClassDesc
{
public:
    explicit cNothing(const char* name) : iClassDesc(nullptr, gCRC32(name), cInterfaceID()), m_Name(name) {}
    cObject* Create() override { return nullptr; }
    const char* GetClassNameA() override { return m_Name; }
    const char* GetClassDescription() override { return m_Name; }
    float GetVersion() override { return 9.0f; }

private:
    const char* m_Name;
};

class cShutdownTrace : public cExitCallBack
{
public:
    void OnExit() override { trace("exit callback ran"); }
};

const char* const gDevices[][2] = {
    {"nokeyboard", "cDefaultKeyboard"},
    {"nomouse", "cDefaultMouse"},
    {"nosound", "cFModSystem"},
    {"novideo", "cDirectDraw"},
};
} // namespace

int main(int argc, char** argv)
{
    std::string mode = argc > 1 ? argv[1] : "play";
    cPluginSystem* plugins = cPluginSystem::GetInstance();
    iClassDesc* fakes[] = {fake::cDefaultKeyboard::Descriptor(), fake::cDefaultMouse::Descriptor(),
                           fake::cFModSystem::Descriptor(),      fake::cDirectDraw::Descriptor(),
                           fake::cBmpSprite::Descriptor(),       fake::cJpegSprite::Descriptor(),
                           fake::cRussianSprite::Descriptor()};
    for (iClassDesc* d : fakes)
        plugins->Register(d);
    static cNothing* nothing = nullptr;
    for (const auto& device : gDevices)
        if (mode == device[0])
            plugins->Register(nothing = new cNothing(device[1]));
    static cShutdownTrace shutdown;
    gGame.RegisterExit(&shutdown);
    // Flips take a display frame, as a real device's do, and what the
    // fakes record is not kept.
    fake::cDirectDraw::theOnFlip = [](int flip) {
        Sleep(5);
        if (flip == 1)
        {
            cString calls("start-up calls:");
            for (const std::string& call : fake::gRecord.m_Calls)
                calls += (" [" + call + "]").c_str();
            trace(calls);
        }
        fake::gRecord.Clear();
        if (flip == 50 || flip == 1000)
            if (auto* keyboard = dynamic_cast<fake::cDefaultKeyboard*>(gGame.m_Keyboard))
                keyboard->m_Keys.push_back(27);
    };
    return gRunApplication(cApplication::atGame);
}
