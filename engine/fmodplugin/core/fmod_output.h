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
    virtual ~iSoundOutput() {}

    // Opens the device and starts feeding it from mixer; false, with the
    // reason in why, when the device cannot run.
    virtual bool Open(cMixer& mixer, std::string& why) = 0;
    // Stops feeding and releases the device; harmless when not open.
    virtual void Close() = 0;
    // Work done on the output's thread after each step, while it is open;
    // set before Open.
    virtual void SetIdleWork(std::function<void()> work) = 0;
};

class cFedOutput : public iSoundOutput
{
public:
    cFedOutput();
    ~cFedOutput() override;

    void SetIdleWork(std::function<void()> work) override;

protected:
    // Gives a thread that runs the loop it is handed; by default a new one.
    using tThreadOf = std::function<std::thread(std::function<void()> loop)>;

    // Starts the thread, which calls Feed until StopFeeding; threadOf gives
    // it (an output whose device was made on a thread of its own feeds it
    // from that thread, so that no second thread is made).
    void StartFeeding(cMixer& mixer, const tThreadOf& threadOf = nullptr);
    // Ends the thread; it returns at the end of its current Feed.
    void StopFeeding();
    // One step: waits a short time (a few milliseconds at most) for room in
    // the device, then fills that room from the mixer.
    virtual void Feed(cMixer& mixer) = 0;

private:
    std::thread m_Thread;
    std::atomic<bool> m_Stopping;
    std::function<void()> m_IdleWork;
};
} // namespace sound
