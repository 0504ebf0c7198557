/*
 * Encodes a whole sound in one pass: configure LAME, convert to 16-bit samples, encode, flush,
 * then overwrite the first frame with the finished info tag. Failures surface as exceptions, and
 * the encoder handle is released on each way out.
 */
#include "snd_encoder.h"

#include <lame/lame.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace
{

struct cLameClose
{
    void operator()(lame_global_flags* flags) const { lame_close(flags); }
};

// LAME reports errors as negative numbers; zero and positive results, such as byte counts, pass.
void gCheck(int result, const char* what)
{
    if (result < 0)
        throw std::runtime_error(std::string("LAME: ") + what + " failed (" + std::to_string(result) + ")");
}

const int gQuality = 2; // 0 best .. 9 fastest; 2 is LAME's "high quality"

} // namespace

std::vector<uint8_t> cMp3Encoder::Encode(const cSound& sound) const
{
    std::unique_ptr<lame_global_flags, cLameClose> lame(lame_init());
    if (!lame)
        throw std::runtime_error("LAME: out of memory");
    lame_global_flags* gf = lame.get();
    const int channels = sound.Channels();
    gCheck(lame_set_num_channels(gf, channels), "channels");
    gCheck(lame_set_in_samplerate(gf, gSampleRate), "input rate");
    gCheck(lame_set_out_samplerate(gf, gSampleRate), "output rate");
    gCheck(lame_set_mode(gf, channels == 1 ? MONO : JOINT_STEREO), "mode");
    gCheck(lame_set_VBR(gf, vbr_off), "constant rate");
    gCheck(lame_set_brate(gf, m_Kbps), "bit rate");
    gCheck(lame_set_quality(gf, gQuality), "quality");
    gCheck(lame_set_bWriteVbrTag(gf, 1), "info tag");
    lame_set_write_id3tag_automatic(gf, 0);
    // Validates and applies the settings above, so it must follow them and precede encoding.
    gCheck(lame_init_params(gf), "settings");

    const std::vector<int16_t> pcm = sound.ToPcm16();
    const int frames = int(sound.Length());
    // Worst case from lame.h: 1.25 * samples + 7200 bytes.
    std::vector<uint8_t> mp3(size_t(frames) * 5 / 4 + 7200);
    int written;
    // Mono passes the same samples for left and right; stereo data is interleaved, and frames
    // counts samples per channel.
    if (channels == 1)
        written = lame_encode_buffer(gf, pcm.data(), pcm.data(), frames, mp3.data(), int(mp3.size()));
    else
        written = lame_encode_buffer_interleaved(gf, const_cast<short*>(pcm.data()), frames, mp3.data(),
                                                 int(mp3.size()));
    // Must come before the resize, where a negative result would turn into a huge size.
    gCheck(written, "encoding");
    mp3.resize(size_t(written));

    std::vector<uint8_t> tail(7200);
    const int flushed = lame_encode_flush(gf, tail.data(), int(tail.size()));
    gCheck(flushed, "flush");
    mp3.insert(mp3.end(), tail.begin(), tail.begin() + flushed);

    // LAME left an empty first frame for the tag; fill it in now that the
    // delay, padding and length are known.
    std::vector<uint8_t> tag(mp3.size());
    const size_t tagSize = lame_get_lametag_frame(gf, tag.data(), tag.size());
    // A size above the buffer means the tag was not copied, so it is refused along with zero.
    if (tagSize == 0 || tagSize > mp3.size())
        throw std::runtime_error("LAME: no info tag");
    // The tag replaces bytes in place; inserting it would add a frame and leave the empty one
    // behind.
    std::copy(tag.begin(), tag.begin() + long(tagSize), mp3.begin());
    return mp3;
}
