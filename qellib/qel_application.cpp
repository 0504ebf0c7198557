#include "qel_application.h"

#include "qel_crashreport.h"
#include "qel_exception.h"
#include "qel_log.h"
#include "qel_pluginsystem.h"

#include "qel_clock.h"

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <map>

QEL_DEFINE_CLASS(cApplication, cObject, "Application", 0, false)

cApplication* cApplication::theApplication = nullptr;

namespace
{
const char* const kSourceFile = "qel_application";

// Set while Tick pumps, so a window procedure that calls Tick returns at once.
bool gTickPumping = false;

int64_t counterNow()
{
    LARGE_INTEGER c;
    QueryPerformanceCounter(&c);
    return c.QuadPart;
}

int64_t counterFrequency()
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
}

// The exact clock of each application object. The object's own clock
// fields are 32-bit floats, too coarse for an origin in counter time after
// a day of uptime, so they only mirror this state.
std::map<const cApplication*, cClock>& clocks()
{
    static std::map<const cApplication*, cClock> all;
    return all;
}

// Tokens of a command line: a double quote toggles quoting and is dropped,
// a space outside quotes ends a token (an empty one too), and the last
// token counts only when it is not empty.
tArray<cString> splitTokens(const char* commandLine)
{
    cString line(commandLine);
    line.Trim(' ');
    tArray<cString> tokens;
    cString token;
    bool quoted = false;
    for (int i = 0; i < line.GetLength(); i++)
    {
        char c = line[i];
        if (c == '"')
            quoted = !quoted;
        else if (c == ' ' && !quoted)
        {
            tokens.Add(token);
            token = "";
        }
        else
            token.Add(c);
    }
    if (!token.IsEmpty())
        tokens.Add(token);
    return tokens;
}

cString moduleFileName()
{
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, sizeof path);
    return cString(path, n < sizeof path ? static_cast<int>(n) : 0);
}

// The part after the last backslash, cut before its last dot, plus ".html";
// a step that finds no backslash or no dot keeps what is there.
cString logFileOf(const cString& executable)
{
    cString name = executable.Mid(executable.RFind('\\', INT_MAX) + 1, executable.GetLength());
    int dot = name.RFind('.', INT_MAX);
    return (dot < 0 ? name : name.Left(dot)) + ".html";
}

// Opens the profile key and a section below it to read (or creates them to
// write), and closes both again when done, also when a step fails, so every
// profile call leaves the registry object at its root.
class cProfileSection
{
public:
    cProfileSection(cRegistry& registry, const cString& key, const cString& section, bool create)
        : m_Registry(registry), m_Opened(0)
    {
        enter(key, create);
        try
        {
            enter(section, create);
        }
        catch (cException&)
        {
            leave();
            throw;
        }
    }

    ~cProfileSection() { leave(); }

private:
    void enter(const cString& path, bool create)
    {
        if (create)
            m_Registry.CreateKey(path);
        else
            m_Registry.OpenKeyToRead(path);
        m_Opened++;
    }

    // A failed close has logged itself already.
    void leave()
    {
        for (; m_Opened > 0; m_Opened--)
        {
            try
            {
                m_Registry.CloseKey();
            }
            catch (cException&)
            {
            }
        }
    }

    cRegistry& m_Registry;
    int m_Opened;
};
} // namespace

cApplication::cApplication(const cString& name) : cApplication(name, false) {}

cApplication::cApplication(const cString& name, bool singleInstance)
    : m_WinInstance(nullptr), m_LockHandle(nullptr), m_AppType(atNone), m_Platform(plWin32), m_ScreenSaverOff(false),
      m_ScreenSaverWasOn(false), m_Registry(HKEY_LOCAL_MACHINE), m_TimeBase(0), m_LastTime(0), m_Time(0),
      m_SecondsPerCount(0), m_Paused(false)
{
    SetUnhandledExceptionFilter(gExceptionFilter);
    theApplication = this;
    m_WinInstance = GetModuleHandleA(nullptr);
    m_ApplicationName = name;
    m_RegistryKey = cString(cString("Software\\"), name) + "\\";
    splitCommandLine();
    ResetTime();
    if (!singleInstance || !CheckInstance())
        cLog::New(logFileOf(m_ExecutableName));
    cPluginSystem::New();
}

cApplication::~cApplication()
{
    cPluginSystem::Delete();
    cLog::Delete();
    clocks().erase(this);
    if (theApplication == this)
        theApplication = nullptr;
}

// A command line without any token gives the module's file name as the
// executable, so the log is still named after the program.
void cApplication::splitCommandLine()
{
    tArray<cString> tokens = splitTokens(GetCommandLineA());
    m_ExecutableName = tokens.GetLength() > 0 ? tokens[0] : moduleFileName();
    for (int i = 1; i < tokens.GetLength(); i++)
        m_Params.Add(tokens[i]);
}

// Backslashes name object directories in the system's namespace, so they
// are turned into slashes: an application name of the form
// company\product then still names one mapping.
// The lock is taken once; later calls give the first call's answer instead
// of meeting their own lock.
bool cApplication::CheckInstance()
{
    static const cApplication* locker = nullptr;
    static bool otherInstance = false;
    if (m_LockHandle && locker == this)
        return otherInstance;
    cString name = "Lock_" + m_ApplicationName;
    for (int i = 0; i < name.GetLength(); i++)
        if (name[i] == '\\')
            name[i] = '/';
    m_LockHandle = CreateFileMappingA(INVALID_HANDLE_VALUE, nullptr, PAGE_READONLY, 0, 32, name);
    locker = this;
    otherInstance = m_LockHandle != nullptr && GetLastError() == ERROR_ALREADY_EXISTS;
    return otherInstance;
}

const cString& cApplication::GetParam(int index) const
{
    if (index < 0 || index >= m_Params.GetLength())
        throw cException(kSourceFile, __LINE__, "Index out of bound");
    return m_Params[index];
}

cString cApplication::GetUserNameA() const
{
    char buffer[257];
    DWORD size = sizeof buffer;
    if (!::GetUserNameA(buffer, &size) || size == 0)
        return cString("Unknown user");
    return cString(buffer, static_cast<int>(size) - 1);
}

cString cApplication::GetComputerNameA() const
{
    char buffer[16];
    DWORD size = sizeof buffer;
    if (!::GetComputerNameA(buffer, &size))
        return cString("Unknown computer");
    return cString(buffer, static_cast<int>(size));
}

unsigned long cApplication::GetOSVersion() const
{
    OSVERSIONINFOA info = {};
    info.dwOSVersionInfoSize = sizeof info;
    if (!GetVersionExA(&info))
        return 0;
    return (info.dwMajorVersion << 24) | (info.dwMinorVersion << 16) | (info.dwBuildNumber & 0xFFFF);
}

unsigned long cApplication::GetThreadID() const
{
    return GetCurrentThreadId();
}

int cApplication::GetThreadPriority() const
{
    return ::GetThreadPriority(GetCurrentThread());
}

void cApplication::SetThreadPriority(int priority) const
{
    ::SetThreadPriority(GetCurrentThread(), priority);
}

cClock& cApplication::clock()
{
    return clocks()[this];
}

// The object's clock fields follow the exact clock.
void cApplication::mirrorClock()
{
    const cClock& c = clock();
    m_Time = static_cast<float>(c.GetTime());
    m_TimeBase = static_cast<float>(c.GetTimeBase());
    m_SecondsPerCount = static_cast<float>(c.GetSecondsPerCount());
    m_Paused = c.IsPaused();
}

void cApplication::ResetTime()
{
    clock().Reset(counterNow(), counterFrequency());
    mirrorClock();
}

float cApplication::GetTime()
{
    clock().Read(counterNow());
    mirrorClock();
    return m_Time;
}

float cApplication::GetDeltaTime()
{
    if (m_Paused)
        return 0;
    GetTime();
    float delta = static_cast<float>(static_cast<double>(m_Time) - m_LastTime);
    m_LastTime = m_Time;
    return delta;
}

void cApplication::SetTime(float t)
{
    clock().Set(counterNow(), t);
    mirrorClock();
}

void cApplication::ScaleTime(float scale)
{
    clock().Scale(counterNow(), counterFrequency(), scale);
    mirrorClock();
}

void cApplication::PauseTime()
{
    clock().Pause(counterNow());
    mirrorClock();
}

void cApplication::ContinueTime()
{
    clock().Continue(counterNow());
    mirrorClock();
}

void cApplication::Tick()
{
    if (gTickPumping)
        return;
    gTickPumping = true;
    MSG message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE))
    {
        if (GetMessageA(&message, nullptr, 0, 0) <= 0)
            break;
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    gTickPumping = false;
}

void cApplication::DisableScreenSaver()
{
    if (m_ScreenSaverOff)
        return;
    m_ScreenSaverOff = true;
    BOOL active = FALSE;
    SystemParametersInfoA(SPI_GETSCREENSAVEACTIVE, 0, &active, 0);
    m_ScreenSaverWasOn = active == 1;
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, FALSE, nullptr, 0);
}

void cApplication::RestoreScreenSaver()
{
    if (!m_ScreenSaverOff)
        return;
    SystemParametersInfoA(SPI_SETSCREENSAVEACTIVE, m_ScreenSaverWasOn ? TRUE : FALSE, nullptr, 0);
    m_ScreenSaverOff = false;
}

int cApplication::GetProfileIntA(const cString& section, const cString& name, int def)
{
    cProfileSection open(m_Registry, m_RegistryKey, section, false);
    return m_Registry.ReadInteger(name, def);
}

void cApplication::SetProfileInt(const cString& section, const cString& name, int value)
{
    cProfileSection open(m_Registry, m_RegistryKey, section, true);
    m_Registry.WriteInteger(name, value);
}

bool cApplication::GetProfileBool(const cString& section, const cString& name, bool def)
{
    cProfileSection open(m_Registry, m_RegistryKey, section, false);
    return m_Registry.ReadBool(name, def);
}

void cApplication::SetProfileBool(const cString& section, const cString& name, bool value)
{
    cProfileSection open(m_Registry, m_RegistryKey, section, true);
    m_Registry.WriteBool(name, value);
}

cString cApplication::GetProfileStringA(const cString& section, const cString& name, const cString& def)
{
    cProfileSection open(m_Registry, m_RegistryKey, section, false);
    return m_Registry.ReadString(name, def);
}

void cApplication::SetProfileString(const cString& section, const cString& name, const cString& value)
{
    cProfileSection open(m_Registry, m_RegistryKey, section, true);
    m_Registry.WriteString(name, value);
}

unsigned long cApplication::RegisterExit(cExitCallBack* callback)
{
    if (!callback)
        return 0;
    unsigned long id = static_cast<unsigned long>(reinterpret_cast<uintptr_t>(callback)) | 0x80008000;
    for (int i = 0; i < m_ExitCallBacks.GetLength(); i++)
        if (m_ExitCallBacks[i].m_ID == id)
            return id;
    m_ExitCallBacks.Add(sExitEntry{id, callback});
    return id;
}

void cApplication::UnregisterExit(unsigned long id)
{
    for (int i = 0; i < m_ExitCallBacks.GetLength(); i++)
    {
        if (m_ExitCallBacks[i].m_ID == id)
        {
            takeExit(i);
            return;
        }
    }
    trace("Exit callback(%08lx) not found", id);
}

cExitCallBack* cApplication::takeExit(int index)
{
    cExitCallBack* callback = m_ExitCallBacks[index].m_CallBack;
    m_ExitCallBacks.DeleteIndex(index, 1);
    return callback;
}

void cApplication::Shutdown()
{
    while (m_ExitCallBacks.GetLength() > 0)
        takeExit(m_ExitCallBacks.GetLength() - 1)->OnExit();
}

// Walks from the newest entry down; the next index is clamped to the table,
// so a callback that unregisters others cannot make the walk read past it.
void cApplication::ShutdownCritical()
{
    trace(cLog::ltError, "ShutdownCritical start, %u exit functions.",
          static_cast<unsigned>(m_ExitCallBacks.GetLength()));
    for (int i = m_ExitCallBacks.GetLength() - 1; i >= 0;
         i = (i < m_ExitCallBacks.GetLength() ? i : m_ExitCallBacks.GetLength()) - 1)
    {
        if (m_ExitCallBacks[i].m_CallBack->IsCritical())
            takeExit(i)->OnExit();
    }
}

void cApplication::HardExit(const cString& text)
{
    if (cLog* log = cLog::GetInstance())
        log->Trace(cLog::ltError, text);
    Shutdown();
    theApplication = nullptr;
    exit(0);
}
