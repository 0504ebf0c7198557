// Finds a real message box that this process, or a child process it started,
// shows on the display, from a thread of its own; records its text and closes
// it with its OK button, so that code that shows a box can be tested without
// any seam in the code under test.
#pragma once

#include <string>
#include <thread>

class cBoxWatcher
{
public:
    // Starts watching for a top-level dialog with the given title.
    explicit cBoxWatcher(const std::string& title, int timeoutMs = 20000);
    ~cBoxWatcher();

    // Waits for the watcher; true when a box was found and closed.
    bool Wait();
    // The texts of the box's static controls, joined by '|'.
    const std::string& GetText() const { return m_Text; }
    // True when the box showed the system's error icon (MB_ICONERROR); the
    // icon is one shared handle per process, so this holds for boxes that
    // this process shows.
    bool ShowedErrorIcon() const;

private:
    void watch();

    std::string m_Title;
    int m_TimeoutMs;
    std::string m_Text;
    bool m_Found = false;
    void* m_Icon = nullptr;
    std::thread m_Thread;
};
