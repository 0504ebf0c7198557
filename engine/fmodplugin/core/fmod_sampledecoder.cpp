// The decoding thread of the sound effects and its queue.
#include "fmod_sampledecoder.h"

#include <algorithm>
#include <cstdio>
#include <new>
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
    : m_MaxFrames(maxFrames), m_Pumped(false), m_Running(false), m_Stopping(false)
{
}

cSampleDecoder::~cSampleDecoder()
{
    Stop();
}

void cSampleDecoder::Add(sSampleFrames& frames, tOpen open, const sSoundLength& length, const std::string& name,
                         size_t mostFrames)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Queue.push_back(sJob{&frames, std::move(open), length, name, std::min(mostFrames, m_MaxFrames)});
    startThread();
}

bool cSampleDecoder::isShort(const sJob& job)
{
    return job.m_Length.m_Frames >= 0 && job.m_Length.m_Frames <= kMostPumpedFrames;
}

// Under the lock: the thread of the decoder's own, when a waiting sound
// needs it and it is not running. A thread that has ended its work touches
// nothing after it cleared m_Running under the lock, so it is joined here
// before the next starts. Without a thread the sounds wait to be waited for.
void cSampleDecoder::startThread()
{
    bool needed = !m_Pumped
                      ? !m_Queue.empty()
                      : std::any_of(m_Queue.begin(), m_Queue.end(), [](const sJob& job) { return !isShort(job); });
    if (m_Running || !needed)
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
        m_Reports.push_back(
            sReport{m_Queue.back().m_Name, std::string("it is decoded when first played: no thread: ") + error.what()});
    }
}

void cSampleDecoder::Wait(const sSampleFrames& frames)
{
    auto isFor = [&frames](const sJob& job) { return job.m_Frames == &frames; };
    std::unique_lock<std::mutex> hold(m_Lock);
    auto queued = std::find_if(m_Queue.begin(), m_Queue.end(), isFor);
    if (queued != m_Queue.end())
    {
        sJob job = std::move(*queued);
        m_Queue.erase(queued);
        return decodeHere(std::move(job), hold);
    }
    m_Decoded.wait(hold, [&] { return std::find(m_Decoding.begin(), m_Decoding.end(), &frames) == m_Decoding.end(); });
}

void cSampleDecoder::SetPumped(bool pumped)
{
    std::lock_guard<std::mutex> hold(m_Lock);
    m_Pumped = pumped;
    startThread();
}

bool cSampleDecoder::DecodeNext()
{
    std::unique_lock<std::mutex> hold(m_Lock);
    if (m_Queue.empty() || !isShort(m_Queue.front()))
        return false;
    sJob job = std::move(m_Queue.front());
    m_Queue.pop_front();
    decodeHere(std::move(job), hold);
    return true;
}

// Decodes on this thread, with the lock held before and after.
void cSampleDecoder::decodeHere(sJob job, std::unique_lock<std::mutex>& hold)
{
    m_Decoding.push_back(job.m_Frames);
    hold.unlock();
    decode(job);
    hold.lock();
    m_Decoding.erase(std::find(m_Decoding.begin(), m_Decoding.end(), job.m_Frames));
    m_Decoded.notify_all();
}

// The sounds being decoded on other threads end where they stand.
void cSampleDecoder::Stop()
{
    {
        std::unique_lock<std::mutex> hold(m_Lock);
        m_Queue.clear();
        m_Stopping = true;
        m_Decoded.wait(hold, [this] { return m_Decoding.empty(); });
    }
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
        sJob job = std::move(m_Queue.front());
        m_Queue.pop_front();
        decodeHere(std::move(job), hold);
    }
    m_Running = false;
}

// Decoding runs on threads where an escaping exception would end the
// program: a sound without memory for its frames stays silent instead.
void cSampleDecoder::decode(const sJob& job)
{
    try
    {
        decodeFrames(job);
    }
    catch (const std::bad_alloc&)
    {
        std::vector<int16_t>().swap(job.m_Frames->m_Data);
        report(job, "there is no memory to decode it: it stays silent");
    }
}

// Decodes into a buffer of the stated length, so that it neither grows
// step by step (leaving outgrown copies behind) nor keeps spare room.
void cSampleDecoder::decodeFrames(const sJob& job)
{
    const size_t most = job.m_Most;
    std::string why;
    std::unique_ptr<cDecodedSource> source = job.m_Open(why);
    if (!source)
        return report(job, why);
    sSampleFrames& out = *job.m_Frames;
    out.m_Channels = source->GetChannels();
    size_t channels = size_t(out.m_Channels);
    long long stated = job.m_Length.m_Frames;
    if (stated >= 0)
        out.m_Data.reserve((std::min(size_t(stated), most) + kSlack) * channels);
    while (!m_Stopping && out.GetCount() <= most && source->Append(out, kBlock) == kBlock)
    {
    }
    if (out.GetCount() > most)
    {
        out.m_Data.resize(most * channels);
        report(job, "it plays longer than " + seconds(most) + ": it is cut there");
    }
    else if (!m_Stopping && job.m_Length.m_Exact && (long long)out.GetCount() < stated)
        report(job, "decoding stopped after " + seconds(out.GetCount()) + " of " + seconds(size_t(stated)) +
                        "; the sample keeps that");
    if (out.m_Data.capacity() > out.m_Data.size() + kSlack * channels)
        out.m_Data.shrink_to_fit();
}
} // namespace sound
