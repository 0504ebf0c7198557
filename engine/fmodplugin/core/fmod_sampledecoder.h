// cSampleDecoder: decodes the sounds that are held whole in memory (sound
// effects) on one thread of its own, one after the other in the order they
// were added (a sound that is waited for first), so that loading them
// takes no more than the check that they are sounds. The thread runs while
// there is something to decode. What goes wrong while decoding is kept as
// reports for the caller to log from its own thread.
#pragma once

#include "fmod_decodedsource.h"
#include "fmod_soundlength.h"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace sound
{
class cSampleDecoder
{
public:
    // Opens the sound for decoding; null, with the reason in why, if not.
    using tOpen = std::function<std::unique_ptr<cDecodedSource>(std::string& why)>;

    struct sReport
    {
        std::string m_Name;
        std::string m_Text;
    };

    // Sounds are cut after maxFrames frames.
    explicit cSampleDecoder(size_t maxFrames);
    ~cSampleDecoder();

    // Queues the sound that open gives for decoding into frames, which
    // must stay alive until it is decoded or Stop returned. length is what
    // the file's headers tell; name names the sound in reports.
    void Add(sSampleFrames& frames, tOpen open, const sSoundLength& length, const std::string& name);
    // Returns once frames are not, or no longer, waiting or being decoded;
    // frames still waiting are decoded next.
    void Wait(const sSampleFrames& frames);
    // Drops the sounds still waiting, ends the one being decoded where it
    // stands and joins the thread; Add starts it again.
    void Stop();
    // The reports since the last call.
    std::vector<sReport> TakeReports();

private:
    struct sJob
    {
        sSampleFrames* m_Frames;
        tOpen m_Open;
        sSoundLength m_Length;
        std::string m_Name;
    };

    void run();
    void decode(const sJob& job);
    void report(const sJob& job, const std::string& text);

    const size_t m_MaxFrames;
    mutable std::mutex m_Lock;
    std::condition_variable m_Decoded;
    std::deque<sJob> m_Queue;
    const sSampleFrames* m_Current; // being decoded, or null
    bool m_Running;
    std::atomic<bool> m_Stopping;
    std::thread m_Thread;
    std::vector<sReport> m_Reports;
};
} // namespace sound
