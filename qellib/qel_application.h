// cApplication: base class of the one application object of a program. A
// program derives from it and defines one global instance; constructing it
// installs the crash handler, records the instance, splits the command line,
// starts the clock, opens the HTML log named after the executable and
// creates the plug-in system. The object then serves the command line,
// platform facts, the clock, the message pump, profile settings in the
// registry and an ordered list of exit callbacks. gRunApplication
// (qel_program.h) drives Init, Run and Finish.
// Threads (README, "Threads"): the object is built and used on the
// program's main thread and nothing in it is locked; GetThreadID,
// GetThreadPriority and SetThreadPriority act on whichever thread calls them.
#pragma once

#include "qel_api.h"
#include "qel_array.h"
#include "qel_exitcallback.h"
#include "qel_object.h"
#include "qel_registry.h"
#include "qel_string.h"

#include <windows.h>

class cClock;

class QELAPI cApplication : public cObject
{
    QEL_DECLARE_CLASS(cApplication)

public:
    enum EPlatform
    {
        plWin32 = 1
    };
    enum EAppType
    {
        atNone = 0,
        atGame = 2
    };
    enum ECompiled
    {
        cpRelease = 2
    };

    explicit cApplication(const cString& name);
    // The same for a program that runs one copy at a time: it takes the
    // single-instance lock (CheckInstance) before it opens its log, and
    // opens none when another copy holds the lock, so that copy's log
    // stays whole. The program then asks CheckInstance and ends.
    cApplication(const cString& name, bool singleInstance);
    // Deletes the plug-in system, then the log. Runs no exit callback.
    virtual ~cApplication();

    // The program's own steps: false from Init skips Run and Finish.
    virtual bool Init() = 0;
    virtual void Run() = 0;
    virtual void Finish() = 0;

    static cApplication* GetInstance() { return theApplication; }
    // True while another program holds the lock of the same name.
    bool CheckInstance();
    HINSTANCE GetWinInstance() const { return m_WinInstance; }

    // Command line: the parameters after the executable.
    int GetParamCount() const { return m_Params.GetLength(); }
    const cString& GetParam(int index) const;
    const cString& GetApplicationName() const { return m_ApplicationName; }
    const cString& GetExecutableName() const { return m_ExecutableName; }

    // Platform queries; the thread operations act on the calling thread.
    cString GetUserNameA() const;
    cString GetComputerNameA() const;
    EPlatform GetPlatform() const { return m_Platform; }
    EAppType GetApplicationType() const { return m_AppType; }
    void SetApplicationType(EAppType type) { m_AppType = type; }
    ECompiled GetCompileType() const { return cpRelease; }
    unsigned long GetOSVersion() const;
    unsigned long GetThreadID() const;
    int GetThreadPriority() const;
    void SetThreadPriority(int priority) const;

    // Clock, in seconds times the current scale.
    void ResetTime();
    float GetTime();
    float GetDeltaTime();
    void SetTime(float t);
    void ScaleTime(float scale);
    void PauseTime();
    void ContinueTime();

    // Dispatches the messages already waiting; never waits, never re-enters.
    void Tick();

    void DisableScreenSaver();
    void RestoreScreenSaver();

    // Profile settings: a value below HKEY_LOCAL_MACHINE, in the key
    // m_RegistryKey followed by section.
    void SetRegistryKey(const cString& key) { m_RegistryKey = key; }
    int GetProfileIntA(const cString& section, const cString& name, int def);
    void SetProfileInt(const cString& section, const cString& name, int value);
    bool GetProfileBool(const cString& section, const cString& name, bool def);
    void SetProfileBool(const cString& section, const cString& name, bool value);
    cString GetProfileStringA(const cString& section, const cString& name, const cString& def);
    void SetProfileString(const cString& section, const cString& name, const cString& value);

    // Exit callbacks; an id is the callback's address with bits 31 and 15 set.
    unsigned long RegisterExit(cExitCallBack* callback);
    void UnregisterExit(unsigned long id);
    void Shutdown();
    void ShutdownCritical();
    // Logs text, runs Shutdown and ends the process with exit code 0.
    void HardExit(const cString& text);

private:
    struct sExitEntry
    {
        unsigned long m_ID;
        cExitCallBack* m_CallBack;
    };

    void splitCommandLine();
    // The exact clock of this object (qel_clock.h); the clock fields below
    // mirror it after every clock call.
    cClock& clock();
    void mirrorClock();
    cExitCallBack* takeExit(int index);

    HINSTANCE m_WinInstance;
    HANDLE m_LockHandle;
    cString m_ApplicationName;
    cString m_ExecutableName;
    cString m_RegistryKey;
    EAppType m_AppType;
    EPlatform m_Platform;
    bool m_ScreenSaverOff;
    bool m_ScreenSaverWasOn;
    tArray<cString> m_Params;
    cRegistry m_Registry;
    float m_TimeBase;
    float m_LastTime;
    float m_Time;
    float m_SecondsPerCount;
    bool m_Paused;
    tArray<sExitEntry> m_ExitCallBacks;

    static cApplication* theApplication;
};
