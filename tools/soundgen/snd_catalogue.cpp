/*
 * Pairs the game's sound table with the functions that synthesise each entry, then builds, encodes
 * and writes the results. Synthesis and MP3 encoding run together in one task per asset, while the
 * calling thread collects the bytes in table order and does the file writing.
 */
#include "snd_catalogue.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>

#include "gamesounds.h"
#include "snd_effects.h"
#include "snd_encoder.h"
#include "snd_music.h"

namespace
{

// The table stores plain functions without arguments, so these wrappers bind each song plan to the
// renderer.
cSound gTitleMusic()
{
    return gRenderSong(gTitlePlan());
}
cSound gIngameMusic()
{
    return gRenderSong(gIngamePlan());
}
cSound gGameOverMusic()
{
    return gRenderSong(gGameOverPlan());
}

const int gMusicKbps = 160;
const int gEffectKbps = 128;

void gWriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes)
{
    std::filesystem::path temporary = path;
    temporary += ".part";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
        // Closing flushes buffered data, so a late write error still shows in the stream state
        // tested next.
        out.close();
        if (!out)
            throw std::runtime_error("cannot write " + temporary.string());
    }
    std::error_code error;
    std::filesystem::rename(temporary, path, error);
    if (error)
    {
        // The error code is reused so that a failed removal does not throw and hide the rename
        // failure.
        std::filesystem::remove(temporary, error);
        throw std::runtime_error("cannot rename to " + path.string());
    }
}

// How each sound of the game's table is made, by its name there.
struct cMaking
{
    cSound (*m_Build)();
    int m_Kbps;
};
// The part of the name before "Making" must match the table's entry, because the row macro below
// pastes the two together; an entry without its constant does not compile.
const cMaking sndGameOverMaking{gGameOverMusic, gMusicKbps};
const cMaking sndRazorMaking{gRazorLoop, gEffectKbps};
const cMaking sndFlyMaking{gFlyBuzz, gEffectKbps};
const cMaking sndFlyDiesMaking{gFlySquash, gEffectKbps};
const cMaking sndKeyClickMaking{gKeyClick, gEffectKbps};
const cMaking sndRadioOnMaking{gRadioOn, gEffectKbps};
const cMaking sndTimeRunningOutMaking{gClockWarning, gEffectKbps};
const cMaking sndExchangeMaking{gToolExchange, gEffectKbps};
const cMaking sndLightOnMaking{gLightOn, gEffectKbps};
const cMaking sndLightOffMaking{gLightOff, gEffectKbps};
const cMaking sndUnhappyDogMaking{gUnhappyDog, gEffectKbps};
const cMaking sndSwitchScreensMaking{gScreenSwoosh, gEffectKbps};
const cMaking sndHeadBackOnMaking{gHeadBackOn, gEffectKbps};
const cMaking sndHeadFallOffMaking{gHeadFallOff, gEffectKbps};
const cMaking sndWateringMaking{gWatering, gEffectKbps};
const cMaking musTitleMaking{gTitleMusic, gMusicKbps};
const cMaking musGameMaking{gIngameMusic, gMusicKbps};

} // namespace

const std::vector<cAsset>& gAssets()
{
#define QEL_ASSET_ROW(name, file, beforeGame) {file, name##Making.m_Build, name##Making.m_Kbps},
    static const std::vector<cAsset> assets = {QEL_GAME_SOUNDS(QEL_ASSET_ROW)};
#undef QEL_ASSET_ROW
    return assets;
}

void gWriteAssets(const std::string& folder)
{
    const std::filesystem::path dir(folder);
    std::error_code error;
    std::filesystem::create_directories(dir, error);
    if (!std::filesystem::is_directory(dir))
        throw std::runtime_error("cannot create folder " + folder);
    // Each asset has its own seeds, so building them side by side gives the
    // same bytes as one after another.
    std::vector<std::future<std::vector<uint8_t>>> encoded;
    // Capturing the asset by reference is sound because the list is a function-level static that
    // outlives the tasks.
    for (const cAsset& asset : gAssets())
        encoded.push_back(
            std::async(std::launch::async, [&asset] { return cMp3Encoder(asset.m_Kbps).Encode(asset.m_Build()); }));
    // get() rethrows a task's exception here. Files earlier in the table are then already written,
    // and destroying the remaining futures waits for their tasks.
    for (size_t i = 0; i < encoded.size(); ++i)
        gWriteFile(dir / gAssets()[i].m_File, encoded[i].get());
}
