// iSoundOutput: a device the mixed sound goes to. cFedOutput is the common
// part of every output: a thread of its own that keeps the device filled
// from the mixer until the output is closed, and does the owner's idle work
// between its steps (decoding sounds ahead), so that such work needs no
// thread of its own.
#pragma once

#include "fmod_mixer.h"

#include <atomic>
#include <functional>
#include <string>
#include <thread>

namespace sound
{
class iSoundOutput
{
public:
    // Gives a thread that runs the loop it is handed.
    using tThreadOf = std::function<std::thread(std::function<void()> loop)>;

    virtual ~iSoundOutput() {}

    // Opens the device and starts feeding it from mixer; false, with the
    // reason in why, when the device cannot run.
    virtual bool Open(cMixer& mixer, std::string& why) = 0;
    // Stops feeding and releases the device; harmless when not open.
    virtual void Close() = 0;
    // Work done on the output's thread after each step, while it is open;
    // set before Open.
    virtual void SetIdleWork(std::function<void()> work) = 0;
    // Where the output's thread comes from (a thread made earlier for other
    // work, so that no second one is made); without it, a new one. Set
    // before Open.
    virtual void SetThreadOf(tThreadOf threadOf) = 0;
};

class cFedOutput : public iSoundOutput
{
public:
    cFedOutput();
    ~cFedOutput() override;

    void SetIdleWork(std::function<void()> work) override;
    void SetThreadOf(tThreadOf threadOf) override;

protected:
    // Starts the thread (from SetThreadOf's, else a new one), which calls
    // Feed until StopFeeding.
    void StartFeeding(cMixer& mixer);
    // Ends the thread; it returns at the end of its current Feed.
    void StopFeeding();
    // One step: waits a short time (a few milliseconds at most) for room in
    // the device, then fills that room from the mixer.
    virtual void Feed(cMixer& mixer) = 0;

private:
    std::thread m_Thread;
    std::atomic<bool> m_Stopping;
    std::function<void()> m_IdleWork;
    tThreadOf m_ThreadOf;
};
} // namespace sound
