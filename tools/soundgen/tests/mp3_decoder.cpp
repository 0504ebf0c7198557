/*
 * Decodes an MP3 through libmpg123 into interleaved 16-bit samples and gives tests two views of
 * them: one channel as doubles and the RMS level of a stretch. Failures are returned, not thrown,
 * so callers check the error text before using the samples. A failure midway keeps what was
 * decoded up to then.
 */
#include "mp3_decoder.h"

#include <mpg123.h>

#include <cmath>
#include <memory>

namespace
{
struct cHandleClose
{
    void operator()(mpg123_handle* handle) const
    {
        mpg123_close(handle);
        mpg123_delete(handle);
    }
};
} // namespace

std::vector<double> cDecoded::Channel(int channel) const
{
    std::vector<double> out(Frames());
    // Dividing by 32768 maps -32768 to exactly -1 and 32767 to just under 1. The channel must be
    // below m_Channels.
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = m_Samples[i * size_t(m_Channels) + size_t(channel)] / 32768.0;
    return out;
}

cDecoded gDecodeMp3(const std::string& path, bool gapless)
{
    cDecoded result;
    int error = MPG123_OK;
    std::unique_ptr<mpg123_handle, cHandleClose> handle(mpg123_new(nullptr, &error));
    if (!handle)
    {
        result.m_Error = "mpg123_new failed";
        return result;
    }
    mpg123_handle* mh = handle.get();
    // The library trims gaps by default, so turning it off needs the flag removed, not merely left
    // unset.
    mpg123_param(mh, gapless ? MPG123_ADD_FLAGS : MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0);
    // Clears the accepted formats so that only signed 16-bit output remains; the read loop
    // reinterprets the bytes as int16_t.
    mpg123_format_none(mh);
    for (long rate : {32000L, 44100L, 48000L, 22050L})
        mpg123_format(mh, rate, MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);
    if (mpg123_open(mh, path.c_str()) != MPG123_OK)
    {
        result.m_Error = std::string("cannot open: ") + mpg123_strerror(mh);
        return result;
    }
    int encoding = 0;
    if (mpg123_getformat(mh, &result.m_Rate, &result.m_Channels, &encoding) != MPG123_OK)
    {
        result.m_Error = std::string("no format: ") + mpg123_strerror(mh);
        return result;
    }
    std::vector<unsigned char> buffer(1 << 16);
    for (;;)
    {
        size_t done = 0;
        const int status = mpg123_read(mh, buffer.data(), buffer.size(), &done);
        const int16_t* samples = reinterpret_cast<const int16_t*>(buffer.data());
        // Appended before the status is looked at, because the final read may also deliver
        // samples.
        result.m_Samples.insert(result.m_Samples.end(), samples, samples + done / sizeof(int16_t));
        if (status == MPG123_DONE)
            break;
        if (status != MPG123_OK && status != MPG123_NEW_FORMAT)
        {
            result.m_Error = std::string("decoding failed: ") + mpg123_strerror(mh);
            break;
        }
    }
    return result;
}

// The range must lie inside samples; a count of zero gives 0 rather than a division by zero.
double gRms(const std::vector<double>& samples, size_t from, size_t count)
{
    double sum = 0;
    for (size_t i = from; i < from + count; ++i)
        sum += samples[i] * samples[i];
    return count ? std::sqrt(sum / double(count)) : 0;
}
