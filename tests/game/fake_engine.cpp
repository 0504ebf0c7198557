/*
 * Stands in for the engine's sprites, surface, video, input and sound classes and writes down what
 * the game asks of them. Draws, sound playback and device or surface calls go to three lists in
 * the shared gRecord, each in call order, so a test can compare whole sequences. Input runs the
 * other way: a test queues mouse events and keys, and the game takes them out one at a time.
 * Failures are set up through fields, such as the list of missing sounds or the highest working
 * sound output.
 */
#include "fake_engine.h"

#include "shavegame.h"

#include "qel_log.h"

// The game object of the test programs, which run beside each other and
// so take no single-instance lock.
cShaveGame gGame;

namespace fake
{
sRecord gRecord;
std::function<void(int)> cDirectDraw::theOnFlip;

// Empties the lists only. Flip counts, queued input and loaded sounds belong to the fake objects
// and stay.
void sRecord::Clear()
{
    m_Draws.clear();
    m_Sounds.clear();
    m_Calls.clear();
}

// The leading :: picks the engine's class as the base, since plain cSprite means the fake one
// inside this namespace.
QEL_DEFINE_CLASS(cBmpSprite, ::cSprite, "fake cBmpSprite", idiSerializable, true)
QEL_DEFINE_CLASS(cJpegSprite, cBmpSprite, "fake cJpegSprite", idiSerializable, true)
QEL_DEFINE_CLASS(cRussianSprite, ::cSprite, "fake cRussianSprite", 0, true)
QEL_DEFINE_CLASS(cDirectDraw, iVideoDevice, "fake cDirectDraw", 0, true)
QEL_DEFINE_CLASS(cDefaultMouse, iMouse, "fake cDefaultMouse", 0, true)
QEL_DEFINE_CLASS(cDefaultKeyboard, iKeyboard, "fake cDefaultKeyboard", 0, true)
QEL_DEFINE_CLASS(cFModSystem, ::cFModSystem, "fake cFModSystem", 0, true)

bool cSprite::Draw(::cSurface*, int x, int y, int frame)
{
    gRecord.m_Draws.push_back({m_Name, x, y, frame});
    return true;
}

void cSprite::SetColorKey(uint32_t rgb)
{
    m_ColorKey = rgb;
    ::cSprite::SetColorKey(rgb);
}

// Fails, as the real sprite does, for a reader that read nothing.
bool cSprite::CreateFrom(::cSprite* reader, int frames, int)
{
    m_Frames = frames;
    // A snapshot that shows whether the colour key was set before creation; a later SetColorKey
    // changes m_ColorKey but not this.
    m_KeyAtCreate = m_ColorKey;
    // Null for a null reader or one of another class. The sprite then keeps its old name, the call
    // is still recorded, and the result is false.
    cBmpSprite* r = dynamic_cast<cBmpSprite*>(reader);
    if (r)
        m_Name = r->m_Name;
    gRecord.m_Calls.push_back("CreateFrom " + m_Name + " " + std::to_string(frames));
    return r && r->m_BytesRead > 0;
}

// The name of a reader is the file name of what it read.
void cBmpSprite::Load(iIOStream* stream)
{
    char buffer[4096];
    // Reads until the stream returns 0 or less. The count is not reset, so a second Load adds to
    // the first.
    for (int n; (n = stream->Read(buffer, sizeof buffer)) > 0;)
        m_BytesRead += n;
    // The name holds the total size: 5000 bytes give "read 5000", which CreateFrom passes on to
    // the sprite and Draw then records.
    m_Name = "read " + std::to_string(m_BytesRead);
}

bool cSurface::FillRect(const int* rect, const cColor& color)
{
    // Only the last two values of the rectangle are logged, so fills that differ just in the first
    // two look alike.
    gRecord.m_Calls.push_back("FillRect " + std::to_string(rect[2]) + "x" + std::to_string(rect[3]) + " " +
                              std::to_string(color.GetRGB()));
    return true;
}

bool cSurface::Lock()
{
    gRecord.m_Calls.push_back("Lock");
    return true;
}

void cSurface::Unlock()
{
    gRecord.m_Calls.push_back("Unlock");
}

bool cDirectDraw::Init(const cInitInfo* info)
{
    // Copied, so the caller's structure need not outlive the call; info must not be null.
    m_Info = *info;
    gRecord.m_Calls.push_back("video Init");
    return true;
}

void cDirectDraw::Close()
{
    gRecord.m_Calls.push_back("video Close");
}

bool cDirectDraw::Flip(int)
{
    m_Flips++;
    gRecord.m_Calls.push_back("Flip");
    // Runs inside the game's own flip, after it is counted and recorded, so the first call gets 1.
    // This lets a test act at a chosen frame. An empty std::function would throw if called, hence
    // the check.
    if (m_OnFlip)
        m_OnFlip(m_Flips);
    return true;
}

::cSurface* cDirectDraw::GetSurface(int which)
{
    // One surface serves every index; only the log tells them apart.
    gRecord.m_Calls.push_back("GetSurface " + std::to_string(which));
    return &m_Surface;
}

bool cDefaultMouse::Attach(HWND)
{
    gRecord.m_Calls.push_back("mouse Attach");
    return true;
}

void cDefaultMouse::Close()
{
    gRecord.m_Calls.push_back("mouse Close");
}

void cDefaultMouse::SetBounds(const int* rect)
{
    for (int i = 0; i < 4; i++)
        m_Bounds[i] = rect[i];
}

const cMouseEvent* cDefaultMouse::NextEvent()
{
    if (m_Events.empty())
        return nullptr;
    // Copied out first because pop_front destroys the queued event. The returned pointer stays
    // good, but the next event taken overwrites what it points to.
    m_Current = m_Events.front();
    m_Events.pop_front();
    return &m_Current;
}

void cDefaultMouse::Push(int type, int x, int y)
{
    // Zeroes the fields that are not set below.
    cMouseEvent e{};
    e.m_Type = type;
    e.m_X = x;
    e.m_Y = y;
    m_Events.push_back(e);
}

unsigned short cDefaultKeyboard::ReadKey()
{
    // 0 means that no key is waiting, so a test cannot queue 0 as a key.
    if (m_Keys.empty())
        return 0;
    unsigned short key = m_Keys.front();
    m_Keys.pop_front();
    return key;
}

void cDefaultKeyboard::Reset()
{
    gRecord.m_Calls.push_back("keyboard Reset");
}

void cChannel::Stop()
{
    gRecord.m_Sounds.push_back("stop " + m_Url);
}

::cChannel* cSample::Play()
{
    gRecord.m_Sounds.push_back("play " + m_Url);
    // Gives the channel the sample's address text, so that a later Stop records which sound ended.
    // A sample has a single channel, and playing it again returns the same one.
    m_Channel.m_Url = m_Url;
    return &m_Channel;
}

void cMusic::SetPaused(bool paused)
{
    m_Paused = paused;
    // The parentheses are needed because + binds tighter than the conditional operator.
    gRecord.m_Sounds.push_back((paused ? "pause " : "resume ") + m_Url);
}

void cMusic::Stop()
{
    gRecord.m_Sounds.push_back("music stop " + m_Url);
}

::cMusicChannel* cMusic::Play()
{
    gRecord.m_Sounds.push_back("music play " + m_Url);
    return &m_Channel;
}

// The system owns the samples and music it handed out, so those pointers end with it.
cFModSystem::~cFModSystem()
{
    for (::cObject* o : m_Made)
        delete o;
}

bool cFModSystem::Init(int rate, int channels, int flags)
{
    gRecord.m_Calls.push_back("sound Init " + std::to_string(m_Output) + " " + std::to_string(rate) + " " +
                              std::to_string(channels) + " " + std::to_string(flags));
    // Outputs numbered above m_WorkingOutput fail: with 1 as the limit, output 2 is refused and 1
    // accepted. The attempt is recorded either way.
    return m_Output <= m_WorkingOutput;
}

void cFModSystem::Close()
{
    gRecord.m_Calls.push_back("sound Close");
}

void cFModSystem::SetWindow(HWND)
{
    gRecord.m_Calls.push_back("sound SetWindow");
}

void cFModSystem::SetDriver(int driver)
{
    gRecord.m_Calls.push_back("sound SetDriver " + std::to_string(driver));
}

cString* cFModSystem::GetDriverName(cString* name, int)
{
    *name = "Fake driver";
    return name;
}

void cFModSystem::SetOutput(int output)
{
    m_Output = output;
    gRecord.m_Calls.push_back("sound SetOutput " + std::to_string(output));
}

void cFModSystem::SetMixMode(int mode)
{
    gRecord.m_Calls.push_back("sound SetMixMode " + std::to_string(mode));
}

::cSample* cFModSystem::LoadSample(const cUrl& url, int)
{
    // Compared as exact text with the entries of m_Missing. A missing sample gives null and is not
    // added to m_Made.
    std::string text = url.GetText().GetReadPtr();
    // Logged as the real sound system does.
    for (const std::string& missing : m_Missing)
        if (missing == text)
        {
            trace(cLog::ltWarning, "fake LoadSample(%s): missing", text.c_str());
            return nullptr;
        }
    cSample* sample = new cSample;
    sample->m_Url = text;
    m_Made.push_back(sample);
    return sample;
}

::cMusic* cFModSystem::LoadStream(const cUrl& url, int, int)
{
    // Unlike a sample, missing music still yields a usable object and only logs a warning.
    cMusic* music = new cMusic;
    music->m_Url = url.GetText().GetReadPtr();
    for (const std::string& missing : m_Missing)
        if (missing == music->m_Url)
            trace(cLog::ltWarning, "fake LoadStream(%s): missing, plays silence", music->m_Url.c_str());
    // Hands ownership to the system, whose destructor deletes it.
    m_Made.push_back(music);
    return music;
}
} // namespace fake
