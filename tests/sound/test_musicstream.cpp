// Music read from its own stream as it is decoded: the same sound as from
// the whole file, a read that fails while it plays, and the stream given
// back when the system closes.
#include "fmod_mixer.h"
#include "fmod_music.h"
#include "fmod_soundfile.h"
#include "fmod_system.h"

#include "sound_fixture.h"

#include <algorithm>
#include <memory>

using namespace sound;

namespace
{
class MusicStream : public SoundTest
{
protected:
    // The whole sound, and its first frames again after a rewind.
    static void decode(cDecodedSource& sound, tFrames& whole, tFrames& again)
    {
        whole = gReadRest(sound, kMixChannels).m_Data;
        ASSERT_FALSE(whole.empty());
        sound.Rewind();
        again.resize(std::min<size_t>(gFrameCount(whole), kMixRate) * kMixChannels);
        again.resize(size_t(sound.Read(again.data(), int(gFrameCount(again)))) * kMixChannels);
    }

    void put(const char* url, const std::vector<uint8_t>& bytes)
    {
        iIOStream* stream = m_Streams->Open(url, 1);
        ASSERT_NE(nullptr, stream) << url;
        if (!bytes.empty())
        {
            EXPECT_EQ(int(bytes.size()), stream->Write(bytes.data(), int(bytes.size())));
        }
        m_Streams->Close(stream);
    }
};

bool silent(const tFrames& frames, size_t from)
{
    return std::all_of(frames.begin() + long(from * kMixChannels), frames.end(), [](int16_t v) { return v == 0; });
}
} // namespace

TEST_F(MusicStream, DecodesExactlyAsTheWholeFile)
{
    iChunkSys* archive = m_Streams->Register(("file://" + std::string(QEL_HOST_BUILD) + "/poodle.qel").c_str(), 2);
    ASSERT_NE(nullptr, archive) << "the host build makes poodle.qel";
    std::vector<uint8_t> pcm(44100); // a second of 16-bit mono at 22050 Hz, read whole
    for (size_t i = 0; i < pcm.size(); ++i)
        pcm[i] = uint8_t(i * 37 / 3);
    gWriteBytes("music.wav", gMakeWave(1, 22050, 16, pcm));
    for (const char* url : {"file://tone441_44k_mono.mp3", "file://tone1000_22k_stereo.mp3", "file://music.wav",
                            "chunk://sfx\\Brassmoth_-_Tondeo_-_Title.MP3"})
    {
        std::string why;
        std::vector<uint8_t> bytes;
        ASSERT_TRUE(gReadSoundFile(cUrl(url), 2, bytes, why)) << url << ": " << why;
        std::unique_ptr<cDecodedSource> fromBytes = gOpenSoundFile(bytes, why);
        ASSERT_TRUE(fromBytes) << url << ": " << why;
        auto file = std::make_shared<cSoundStream>();
        ASSERT_TRUE(file->Open(cUrl(url), 2, why)) << url << ": " << why;
        std::unique_ptr<cDecodedSource> fromStream = gOpenSoundFile(file, why);
        ASSERT_TRUE(fromStream) << url << ": " << why;

        tFrames whole[2], again[2];
        decode(*fromBytes, whole[0], again[0]);
        decode(*fromStream, whole[1], again[1]);
        EXPECT_GT(gFrameCount(whole[0]), size_t(kMixRate / 2)) << url;
        EXPECT_TRUE(whole[0] == whole[1]) << url << ": " << gFrameCount(whole[0]) << " and " << gFrameCount(whole[1]);
        EXPECT_TRUE(again[1] == tFrames(whole[0].begin(), whole[0].begin() + long(again[1].size())))
            << url << ": a rewind starts again at the first frame";
        EXPECT_FALSE(file->HasFailed()) << url;
    }
    m_Streams->Unregister(archive);
}

// The mixer's thread only notes the failure; the game's next call logs it,
// once, and the piece plays silence.
TEST_F(MusicStream, AReadThatFailsWhilePlayingEndsInSilenceLoggedOnce)
{
    put("memory://music.mp3", gReadBytes("tone441_44k_mono.mp3"));
    std::string why;
    auto file = std::make_shared<cSoundStream>();
    ASSERT_TRUE(file->Open(cUrl("memory://music.mp3"), 2, why)) << why;
    std::unique_ptr<cDecodedSource> sound = gOpenSoundFile(file, why);
    ASSERT_TRUE(sound) << why;
    cMixer mixer;
    sound::cMusic music(mixer, std::move(sound), file);
    music.Play();
    tFrames out(size_t(kMixRate / 5) * kMixChannels);
    mixer.Mix(out.data(), int(gFrameCount(out)));
    EXPECT_FALSE(silent(out, 0));

    put("memory://music.mp3", {}); // the file is emptied under the playing piece
    out.resize(size_t(kMixRate) * 2 * kMixChannels);
    mixer.Mix(out.data(), int(gFrameCount(out)));
    EXPECT_TRUE(silent(out, gFrameCount(out) / 2));
    EXPECT_TRUE(file->HasFailed());
    const char* line = "cMusic(memory://music.mp3): the file could not be read while it played; it plays silence";
    EXPECT_EQ(0u, logLines(line).size()) << "nothing is logged from the mixer's thread";
    EXPECT_FALSE(music.IsPlaying());
    EXPECT_EQ(1u, logLines(line).size());
    music.Play();
    mixer.Mix(out.data(), int(gFrameCount(out)));
    EXPECT_TRUE(silent(out, 0));
    music.Stop();
    EXPECT_EQ(1u, logLines(line).size());
}

// The piece holds its file open until the system closes (so the archives
// may close after it); the next Play opens it again.
TEST_F(MusicStream, TheSystemsCloseGivesTheFileBackAndPlayOpensItAgain)
{
    gWriteBytes("held.mp3", gReadBytes("tone441_44k_mono.mp3"));
    sound::cFModSystem system;
    system.SetOutput(0);
    ASSERT_TRUE(system.Init(44100, 32, 1));
    ::cMusic* music = system.LoadStream(cUrl("file://held.mp3"), 2, 1);
    ASSERT_NE(nullptr, music);
    EXPECT_FALSE(MoveFileA("held.mp3", "moved.mp3")) << "the piece holds its file open";
    music->Play();
    system.Close();
    ASSERT_TRUE(MoveFileA("held.mp3", "moved.mp3")) << "closing gave the file back";
    ASSERT_TRUE(MoveFileA("moved.mp3", "held.mp3"));

    ASSERT_TRUE(system.Init(44100, 32, 1));
    music->Play();
    EXPECT_FALSE(MoveFileA("held.mp3", "moved.mp3")) << "playing opened it again";
    EXPECT_TRUE(static_cast<sound::cMusic*>(music)->IsPlaying());
    system.Close();
    EXPECT_EQ(0u, logLines("could not be read").size());
    EXPECT_EQ(0u, logLines("LoadStream").size());
}

// The archive is unregistered under music that the mixer reads from it, and
// under music of the system: the piece ends in silence, and closing the
// system afterwards gives back the streams that the archive closed.
TEST_F(MusicStream, AnArchiveUnregisteredUnderPlayingMusicSilencesIt)
{
    const char* url = "chunk://sfx\\Brassmoth_-_Tondeo_-_Title.MP3";
    iChunkSys* archive = m_Streams->Register(("file://" + std::string(QEL_HOST_BUILD) + "/poodle.qel").c_str(), 2);
    ASSERT_NE(nullptr, archive) << "the host build makes poodle.qel";
    sound::cFModSystem system;
    system.SetOutput(0);
    ASSERT_TRUE(system.Init(44100, 32, 1));
    ::cMusic* held = system.LoadStream(cUrl(url), 2, 1);
    held->Play();

    std::string why;
    auto file = std::make_shared<cSoundStream>();
    ASSERT_TRUE(file->Open(cUrl(url), 2, why)) << why;
    std::unique_ptr<cDecodedSource> sound = gOpenSoundFile(file, why);
    ASSERT_TRUE(sound) << why;
    cMixer mixer;
    sound::cMusic music(mixer, std::move(sound), file);
    music.Play();
    tFrames out(size_t(kMixRate) * kMixChannels);
    mixer.Mix(out.data(), int(gFrameCount(out)));
    ASSERT_FALSE(silent(out, 0));

    m_Streams->Unregister(archive);
    out.resize(size_t(kMixRate) * 4 * kMixChannels);
    mixer.Mix(out.data(), int(gFrameCount(out)));
    EXPECT_TRUE(silent(out, gFrameCount(out) / 2));
    EXPECT_TRUE(file->HasFailed());
    EXPECT_FALSE(music.IsPlaying());
    auto& heldMusic = *static_cast<sound::cMusic*>(held);
    for (int waited = 0; heldMusic.IsPlaying() && waited < 3000; waited += 10)
        Sleep(10);
    EXPECT_FALSE(heldMusic.IsPlaying()) << "the system's piece ends too";
    EXPECT_EQ(2u, logLines("the file could not be read while it played").size());
    music.CloseFile();
    system.Close();
}
