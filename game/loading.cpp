// Loading of every picture, sound and music piece from the archive.
#include "assets.h"
#include "shavegame.h"

#include "qel_crc.h"
#include "qel_log.h"
#include "qel_pluginsystem.h"
#include "qel_serializable.h"
#include "qel_streammanager.h"
#include "qel_streamread.h"
#include "spritereport.h"

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <memory>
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

// A picture file's bytes as the game thread read them from the archive,
// read again by a reader on a worker; it tells the size the archive's
// stream told.
class cByteStream : public iIOStream
{
public:
    cByteStream(std::vector<unsigned char>&& bytes, int size) : m_Bytes(std::move(bytes)), m_Size(size) {}

    bool Open(const cUrl&, int) override { return true; }
    void Close() override {}
    int GetSize() override { return m_Size; }
    int GetPosition() override { return int(m_At); }
    bool Seek(int position) override
    {
        if (position < 0 || size_t(position) > m_Bytes.size())
            return false;
        m_At = size_t(position);
        return true;
    }
    int Read(void* buffer, int count) override
    {
        size_t n = std::min(m_Bytes.size() - m_At, size_t(count > 0 ? count : 0));
        std::memcpy(buffer, m_Bytes.data() + m_At, n);
        m_At += n;
        return int(n);
    }
    int Write(const void*, int) override { return 0; }

private:
    std::vector<unsigned char> m_Bytes;
    int m_Size;
    size_t m_At = 0;
};

// One row of the table on its way: the reader made and its file read on
// the game thread, read into the reader on a worker, whose reports wait
// for the game thread to log them in the order of the table.
struct sPictureJob
{
    const sSpriteRow* m_Row = nullptr;
    cSprite* m_Sprite = nullptr;
    cObject* m_Reader = nullptr;
    std::unique_ptr<cByteStream> m_File; // null when the file did not open
    bool m_Whole = true;                 // false: too large to hold, read on the game thread
    bool m_Done = false;
    std::vector<std::string> m_Reports;
};

// Workers that read picture files into their readers, in the order the
// jobs came, and touch nothing but a job's reader and bytes: readers made
// for them, each used by one worker, while the game thread waits for the
// job before it touches the reader again.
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
    // Enough workers to keep the game thread busy installing, one on a
    // machine of two cores.
    static int Count()
    {
        int cores = int(std::thread::hardware_concurrency());
        return std::max(1, std::min(cores - 1, 4));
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
        iSerializable* serializable = dynamic_cast<iSerializable*>(job.m_Reader);
        if (!job.m_File || !serializable)
            return;
        cSpriteReport::Hold();
        serializable->Load(job.m_File.get());
        job.m_Reports = cSpriteReport::Release();
        job.m_File.reset();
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

// The reader made and its file read whole from the archive, for a worker
// to read into the reader; a file too large to hold is left to the game
// thread.
void startPicture(cShaveGame& game, sPictureJob& job)
{
    job.m_Reader = game.m_PluginSystem->Create(classID(readerClass(job.m_Row->m_Url)));
    game.m_Stream = game.m_StreamManager->Open(cUrl(job.m_Row->m_Url), 2);
    if (!game.m_Stream)
        return;
    int size = game.m_Stream->GetSize();
    std::vector<unsigned char> bytes;
    job.m_Whole = cStreamRead::ReadRest(game.m_Stream, bytes, size_t(size > 0 ? size : 0));
    game.m_Stream->Close();
    if (job.m_Whole)
        job.m_File = std::make_unique<cByteStream>(std::move(bytes), size);
}

// The job's reports first, then the frames, in the order of the table.
void finishPicture(cShaveGame& game, sPictureJob& job)
{
    cUrl url(job.m_Row->m_Url);
    if (!job.m_Whole)
    {
        game.m_PluginSystem->Destroy(job.m_Reader);
        if (isJpeg(job.m_Row->m_Url))
            game.LoadJpegSprite(url, job.m_Sprite, job.m_Row->m_Frames);
        else
            game.LoadBmpSprite(url, job.m_Sprite, job.m_Row->m_Frames);
        return;
    }
    cSpriteReport::Log(job.m_Reports);
    makeFrames(game, job.m_Reader, url, job.m_Sprite, job.m_Row->m_Frames);
}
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
    // The game thread makes the sprites and reads the files in the order of
    // the table, workers decode a few files ahead, and the game thread
    // makes each sprite's frames in that order again.
    const size_t rows = sizeof gSpriteRows / sizeof gSpriteRows[0];
    std::vector<sPictureJob> jobs(rows);
    cPictureWorkers workers(cPictureWorkers::Count());
    const size_t ahead = size_t(cPictureWorkers::Count()) * 2;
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
            startPicture(*this, jobs[next]);
            workers.Add(&jobs[next]);
        }
        workers.WaitFor(jobs[done]);
        finishPicture(*this, jobs[done]);
        if (jobs[done].m_Row->m_Refresh)
            ShowLoadingScreen();
    }
    gStartupMark("pictures");
    m_Music = nullptr;
    m_MusicChannel = nullptr;
    m_TitleMusic = m_Sound->LoadStream(cUrl("chunk://sfx\\Brassmoth_-_Tondeo_-_Title.MP3"), 2, 1);
    m_GameMusic = m_Sound->LoadStream(cUrl("chunk://sfx\\Brassmoth_-_Tondeo_-_Ingame.MP3"), 2, 1);
    gStartupMark("music");
    for (SoundEntry& entry : gSounds)
    {
        entry.sample = m_Sound->LoadSample(entry.url, entry.mode);
        entry.channel = nullptr;
        if (!entry.sample)
            trace(cString("Failed to load ") + entry.url.GetText().GetReadPtr());
    }
    if (gSounds[sndRazor].sample)
        gSounds[sndRazor].sample->SetLoopMode(2);
    gStartupMark("effects");
    ShowLoadingScreen();
    LoadHighScores();
}
