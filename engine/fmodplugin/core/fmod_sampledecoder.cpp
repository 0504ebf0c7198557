// The decoding thread of the sound effects and its queue.
#include "fmod_sampledecoder.h"

#include <algorithm>
#include <cstdio>
#include <system_error>

namespace sound
{
namespace
{
const size_t kBlock = 8192;
// Room for the frames the converter's rounding may add to a stated length.
const size_t kSlack = 2;

std::string seconds(size_t frames)
{
    char text[32];
    snprintf(text, sizeof(text), "%.2f s", double(frames) / kMixRate);
    return text;
}
} // namespace

cSampleDecoder::cSampleDecoder(size_t maxFrames)
    : m_MaxFrames(maxFrames), m_Current(nullptr), m_Running(false), m_Stopping(false)
{
}

cSampleDecoder::~cSampleDecoder()
{
    Stop();
}

// A thread that has ended its work touches nothing after it cleared
// m_Running under the lock, so it is joined here before the next starts.
void cSampleDecoder::Add(sSampleFrames& frames, tOpen open, const sSoundLength& length, const std::string& name)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Queue.push_back(sJob{&frames, std::move(open), length, name});
    if (m_Running)
        return;
    if (m_Thread.joinable())
        m_Thread.join();
    try
    {
        m_Thread = std::thread(&cSampleDecoder::run, this);
        m_Running = true;
    }
    catch (const std::system_error& error)
    {
        m_Reports.push_back(sReport{name, std::string("it cannot be decoded without a thread: ") + error.what()});
        m_Queue.pop_back();
    }
}

// A sound that is waited for goes to the front of the queue.
void cSampleDecoder::Wait(const sSampleFrames& frames)
{
    auto isFor = [&frames](const sJob& job) { return job.m_Frames == &frames; };
    std::unique_lock<std::mutex> hold(m_Lock);
    auto queued = std::find_if(m_Queue.begin(), m_Queue.end(), isFor);
    if (queued != m_Queue.end())
        std::rotate(m_Queue.begin(), queued, queued + 1);
    m_Decoded.wait(hold, [&] { return m_Current != &frames && std::none_of(m_Queue.begin(), m_Queue.end(), isFor); });
}

void cSampleDecoder::Stop()
{
    {
        std::lock_guard<std::mutex> hold(m_Lock);
        m_Queue.clear();
        m_Stopping = true;
    }
    m_Decoded.notify_all();
    if (m_Thread.joinable())
        m_Thread.join();
    m_Stopping = false;
}

std::vector<cSampleDecoder::sReport> cSampleDecoder::TakeReports()
{
    std::lock_guard<std::mutex> hold(m_Lock);
    std::vector<sReport> taken;
    taken.swap(m_Reports);
    return taken;
}

void cSampleDecoder::report(const sJob& job, const std::string& text)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Reports.push_back(sReport{job.m_Name, text});
}

void cSampleDecoder::run()
{
    std::unique_lock<std::mutex> hold(m_Lock);
    while (!m_Queue.empty())
    {
        {
            sJob job = std::move(m_Queue.front());
            m_Queue.pop_front();
            m_Current = job.m_Frames;
            hold.unlock();
            decode(job);
        }
        hold.lock();
        m_Current = nullptr;
        m_Decoded.notify_all();
    }
    m_Running = false;
}

// Decodes into a buffer of the stated length, so that it neither grows
// step by step (leaving outgrown copies behind) nor keeps spare room.
void cSampleDecoder::decode(const sJob& job)
{
    std::string why;
    std::unique_ptr<cDecodedSource> source = job.m_Open(why);
    if (!source)
        return report(job, why);
    sSampleFrames& out = *job.m_Frames;
    out.m_Channels = source->GetChannels();
    size_t channels = size_t(out.m_Channels);
    long long stated = job.m_Length.m_Frames;
    if (stated >= 0)
        out.m_Data.reserve((std::min(size_t(stated), m_MaxFrames) + kSlack) * channels);
    while (!m_Stopping && out.GetCount() <= m_MaxFrames && source->Append(out, kBlock) == kBlock)
    {
    }
    if (out.GetCount() > m_MaxFrames)
    {
        out.m_Data.resize(m_MaxFrames * channels);
        report(job, "it plays longer than " + seconds(m_MaxFrames) + ": it is cut there");
    }
    else if (!m_Stopping && job.m_Length.m_Exact && (long long)out.GetCount() < stated)
        report(job, "decoding stopped after " + seconds(out.GetCount()) + " of " + seconds(size_t(stated)) +
                        "; the sample keeps that");
    if (out.m_Data.capacity() > out.m_Data.size() + kSlack * channels)
        out.m_Data.shrink_to_fit();
}
} // namespace sound
