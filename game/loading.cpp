// Loading of every picture, sound and music piece from the archive.
#include "assets.h"
#include "shavegame.h"

#include "qel_crc.h"
#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_serializable.h"
#include "qel_streammanager.h"
#include "loadreport.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace
{
struct sSpriteRow
{
    cSprite** m_Sprite;
    const char* m_Class;
    int m_ColorKey;
    const char* m_Url;
    int m_Frames;
    bool m_Refresh;
};

#define QEL_SPRITE_ROW(name, cls, key, file, frames, refresh) {&name, cls, key, "chunk://gfx\\" file, frames, refresh},
const sSpriteRow gSpriteRows[] = {QEL_GAME_SPRITES(QEL_SPRITE_ROW)};
#undef QEL_SPRITE_ROW

unsigned long classID(const char* name)
{
    return static_cast<unsigned long>(gCRC32(name));
}

bool isJpeg(const char* url)
{
    cString text(url);
    return text.GetLength() >= 4 && cString(text.Right(4)).IsEqualNoCase(".jpg");
}
const char* readerClass(const char* url)
{
    return isJpeg(url) ? "cJpegSprite" : "cBmpSprite";
}

// One row of the table on its way: the sprite and the reader made on the
// game thread, the file opened and read into the reader on a worker, whose
// reports wait for the game thread to log them in the order of the table.
struct sPictureJob
{
    const sSpriteRow* m_Row = nullptr;
    cSprite* m_Sprite = nullptr;
    cObject* m_Reader = nullptr;
    cStreamManager* m_Streams = nullptr;
    bool m_Done = false;
    std::vector<cLoadReport::sReport> m_Reports;
};

// Workers that open picture files and read them into their readers, in the
// order the jobs came, and touch nothing but a job's reader and the stream
// they opened: each reader is used by one worker while the game thread
// waits for the job before it touches the reader again.
class cPictureWorkers
{
public:
    explicit cPictureWorkers(int count)
    {
        for (int n = 0; n < count; n++)
            m_Threads.emplace_back([this] { work(); });
    }
    ~cPictureWorkers()
    {
        {
            std::lock_guard<std::mutex> hold(m_Lock);
            m_Ending = true;
        }
        m_Wake.notify_all();
        for (std::thread& thread : m_Threads)
            thread.join();
    }
    // A core for each beside the game thread's, one on a machine of two
    // cores, and no more than three.
    static int Count()
    {
        int cores = int(std::thread::hardware_concurrency());
        return std::max(1, std::min(cores - 1, 3));
    }
    void Add(sPictureJob* job)
    {
        {
            std::lock_guard<std::mutex> hold(m_Lock);
            m_Waiting.push_back(job);
        }
        m_Wake.notify_one();
    }
    void WaitFor(sPictureJob& job)
    {
        std::unique_lock<std::mutex> hold(m_Lock);
        m_Finished.wait(hold, [&job] { return job.m_Done; });
    }

private:
    void work()
    {
        for (;;)
        {
            sPictureJob* job;
            {
                std::unique_lock<std::mutex> hold(m_Lock);
                m_Wake.wait(hold, [this] { return m_Ending || !m_Waiting.empty(); });
                if (m_Waiting.empty())
                    return;
                job = m_Waiting.front();
                m_Waiting.pop_front();
            }
            read(*job);
            {
                std::lock_guard<std::mutex> hold(m_Lock);
                job->m_Done = true;
            }
            m_Finished.notify_all();
        }
    }
    static void read(sPictureJob& job)
    {
        cLoadReport::Hold();
        iIOStream* stream = job.m_Streams->Open(cUrl(job.m_Row->m_Url), 2);
        iSerializable* serializable = dynamic_cast<iSerializable*>(job.m_Reader);
        if (stream && serializable)
            serializable->Load(stream);
        if (stream)
            job.m_Streams->Close(stream);
        job.m_Reports = cLoadReport::Release();
    }

    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::condition_variable m_Finished;
    std::deque<sPictureJob*> m_Waiting;
    std::vector<std::thread> m_Threads;
    bool m_Ending = false;
};
} // namespace

namespace
{
// The display sprite takes its frames from the reader in the display's
// pixel format, and the reader goes.
void makeFrames(cShaveGame& game, cObject* reader, const cUrl& url, cSprite* sprite, int frames)
{
    cSprite* picture = dynamic_cast<cSprite*>(reader);
    bool made = false;
    if (sprite && picture)
    {
        sprite->SetPixelFormat(&game.m_PixelFormat);
        made = sprite->CreateFrom(picture, frames, 1);
    }
    // The reader and the sprite log why they failed, but know no URL.
    if (!made)
        trace(cLog::ltError, "Can't read picture %s", url.GetText().GetReadPtr());
    game.m_PluginSystem->Destroy(reader);
}

// The job's reports first, then the frames, in the order of the table.
void finishPicture(cShaveGame& game, sPictureJob& job)
{
    cLoadReport::Log(job.m_Reports);
    makeFrames(game, job.m_Reader, cUrl(job.m_Row->m_Url), job.m_Sprite, job.m_Row->m_Frames);
}

// The sound effects of gSounds loaded on a few threads at once (LoadSample
// is safe from any thread), each holding its reports; the game thread
// installs them in index order: the reports, then its own line for an
// effect that failed.
class cEffectsLoader
{
public:
    explicit cEffectsLoader(cFModSystem& sound) : m_Reports(sndCount)
    {
        for (int n = 0; n < cPictureWorkers::Count(); n++)
            m_Threads.emplace_back([this, &sound] { load(sound); });
    }
    ~cEffectsLoader() { join(); }
    void Install()
    {
        join();
        for (int n = 0; n < sndCount; n++)
        {
            SoundEntry& entry = gSounds[n];
            cLoadReport::Log(m_Reports[size_t(n)]);
            entry.sample = m_Samples[n];
            entry.channel = nullptr;
            if (!entry.sample)
                trace(cString("Failed to load ") + entry.url.GetText().GetReadPtr());
        }
    }

private:
    void load(cFModSystem& sound)
    {
        for (int n; (n = m_Next++) < sndCount;)
        {
            cLoadReport::Hold();
            m_Samples[n] = sound.LoadSample(gSounds[n].url, gSounds[n].mode);
            m_Reports[size_t(n)] = cLoadReport::Release();
        }
    }
    void join()
    {
        for (std::thread& thread : m_Threads)
            if (thread.joinable())
                thread.join();
    }

    std::atomic<int> m_Next{0};
    cSample* m_Samples[sndCount] = {};
    std::vector<std::vector<cLoadReport::sReport>> m_Reports;
    std::vector<std::thread> m_Threads;
};
} // namespace

// A reader sprite reads the picture from the archive; the display sprite
// takes its frames from it.
void cShaveGame::loadSprite(const char* readerClass, const cUrl& url, cSprite* sprite, int frames)
{
    cObject* reader = m_PluginSystem->Create(classID(readerClass));
    m_Stream = m_StreamManager->Open(url, 2);
    iSerializable* serializable = dynamic_cast<iSerializable*>(reader);
    if (m_Stream && serializable)
        serializable->Load(m_Stream);
    if (m_Stream)
        m_Stream->Close();
    makeFrames(*this, reader, url, sprite, frames);
}

void cShaveGame::LoadBmpSprite(const cUrl& url, cSprite* sprite, int frames)
{
    loadSprite("cBmpSprite", url, sprite, frames);
}

void cShaveGame::LoadJpegSprite(const cUrl& url, cSprite* sprite, int frames)
{
    loadSprite("cJpegSprite", url, sprite, frames);
}

void cShaveGame::ShowLoadingScreen()
{
    BeginFrame(true);
    DrawSprite(gSprLoading, 200, 150, 0);
    // The loading picture stands still, so it is shown at once rather than
    // paced to the display's frames: loading goes on without waiting.
    m_Surface->Unlock();
    m_Surface->m_Locked = false;
    m_Video->Flip(0);
}

void cShaveGame::Load()
{
    trace("cShaveGame::Load()");
    // The game thread makes the sprites and readers in the order of the
    // table, workers read the next file into its reader while the game
    // thread makes the frames of the one before, in that order again. One
    // file ahead only: each picture held ahead adds to the peak memory.
    const size_t rows = sizeof gSpriteRows / sizeof gSpriteRows[0];
    std::vector<sPictureJob> jobs(rows);
    {
        const size_t ahead = 1;
        cPictureWorkers workers(std::min(cPictureWorkers::Count(), int(ahead) + 1));
        for (size_t next = 0, done = 0; done < rows; done++)
        {
            for (; next < rows && next <= done + ahead; next++)
            {
                const sSpriteRow& row = gSpriteRows[next];
                cSprite* sprite = dynamic_cast<cSprite*>(m_PluginSystem->Create(classID(row.m_Class)));
                *row.m_Sprite = sprite;
                if (sprite && row.m_ColorKey)
                    sprite->SetColorKey(row.m_ColorKey);
                jobs[next].m_Row = &row;
                jobs[next].m_Sprite = sprite;
                jobs[next].m_Reader = m_PluginSystem->Create(classID(readerClass(row.m_Url)));
                jobs[next].m_Streams = m_StreamManager;
                workers.Add(&jobs[next]);
            }
            workers.WaitFor(jobs[done]);
            finishPicture(*this, jobs[done]);
            if (jobs[done].m_Row->m_Refresh)
                ShowLoadingScreen();
        }
    }
    gStartupMark("pictures");
    m_Music = nullptr;
    m_MusicChannel = nullptr;
    m_TitleMusic = m_Sound->LoadStream(cUrl("chunk://sfx\\Brassmoth_-_Tondeo_-_Title.MP3"), 2, 1);
    m_GameMusic = m_Sound->LoadStream(cUrl("chunk://sfx\\Brassmoth_-_Tondeo_-_Ingame.MP3"), 2, 1);
    gStartupMark("music");
    cEffectsLoader(*m_Sound).Install();
    if (gSounds[sndRazor].sample)
        gSounds[sndRazor].sample->SetLoopMode(2);
    gStartupMark("effects");
    ShowLoadingScreen();
    LoadHighScores();
}
