// cSampleDecoder: decodes the sounds that are held whole in memory (sound
// effects) off the caller's path, one after the other in the order they
// were added, so that loading them takes no more than the check that they
// are sounds. While pumped, short sounds wait for DecodeNext, which the
// owner calls from a thread it has anyway (a sound output's idle work);
// otherwise, and for long sounds, the decoder runs a thread of its own
// while there is something to decode: under Wine every thread costs about
// 1 MiB. A sound that is waited for is decoded at once on the waiting
// thread. What goes wrong while decoding is kept as reports for the caller
// to log from its own thread.
#pragma once

#include "fmod_decodedsource.h"
#include "fmod_soundlength.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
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
    // the file's headers tell; name names the sound in reports. It is cut
    // after mostFrames frames too, the room its owner set aside for it. A
    // sound that cannot get its memory is left without frames (silent).
    void Add(sSampleFrames& frames, tOpen open, const sSoundLength& length, const std::string& name,
             size_t mostFrames = SIZE_MAX);
    // Returns once frames are not, or no longer, waiting or being decoded;
    // frames still waiting are decoded on the caller's thread.
    void Wait(const sSampleFrames& frames);
    // While pumped, sounds of up to kMostPumpedFrames wait for DecodeNext.
    void SetPumped(bool pumped);
    // Decodes the first waiting sound on the caller's thread, if it is short
    // enough to hold up a sound output for no more than a few milliseconds;
    // false when no such sound waits.
    bool DecodeNext();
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
        size_t m_Most;
    };

    enum
    {
        kMostPumpedFrames = 5 * kMixRate
    };

    static bool isShort(const sJob& job);
    void startThread();
    void decodeHere(sJob job, std::unique_lock<std::mutex>& hold);
    void run();
    void decode(const sJob& job);
    void decodeFrames(const sJob& job);
    void report(const sJob& job, const std::string& text);

    const size_t m_MaxFrames;
    mutable std::mutex m_Lock;
    std::condition_variable m_Decoded;
    std::deque<sJob> m_Queue;
    std::vector<const sSampleFrames*> m_Decoding;
    bool m_Pumped;
    bool m_Running;
    std::atomic<bool> m_Stopping;
    std::thread m_Thread;
    std::vector<sReport> m_Reports;
};
} // namespace sound
