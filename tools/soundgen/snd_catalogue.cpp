#include "snd_catalogue.h"

#include <filesystem>
#include <fstream>
#include <future>
#include <stdexcept>

#include "snd_effects.h"
#include "snd_encoder.h"
#include "snd_music.h"

namespace {

cSound gTitleMusic() { return gRenderSong(gTitlePlan()); }
cSound gIngameMusic() { return gRenderSong(gIngamePlan()); }
cSound gGameOverMusic() { return gRenderSong(gGameOverPlan()); }

const int gMusicKbps = 160;
const int gEffectKbps = 128;

void gWriteFile(const std::filesystem::path& path, const std::vector<uint8_t>& bytes) {
  std::filesystem::path temporary = path;
  temporary += ".part";
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    out.close();
    if (!out) throw std::runtime_error("cannot write " + temporary.string());
  }
  std::error_code error;
  std::filesystem::rename(temporary, path, error);
  if (error) {
    std::filesystem::remove(temporary, error);
    throw std::runtime_error("cannot rename to " + path.string());
  }
}

}  // namespace

const std::vector<cAsset>& gAssets() {
  static const std::vector<cAsset> assets = {
      {"Brassmoth_-_Tondeo_-_Game_Over.MP3", gGameOverMusic, gMusicKbps},
      {"sfx_razor_active_LOOP.mp3", gRazorLoop, gEffectKbps},
      {"sfx_fly.mp3", gFlyBuzz, gEffectKbps},
      {"sfx_fly_dies.mp3", gFlySquash, gEffectKbps},
      {"sfx_keyclick.mp3", gKeyClick, gEffectKbps},
      {"sfx_radio_on_switch.mp3", gRadioOn, gEffectKbps},
      {"sfx_timerunningout.mp3", gClockWarning, gEffectKbps},
      {"sfx_exchange_razor_for_other_object.mp3", gToolExchange, gEffectKbps},
      {"sfx_light_back_on.mp3", gLightOn, gEffectKbps},
      {"sfx_light_switches_off.mp3", gLightOff, gEffectKbps},
      {"sfx_mainscreen_unhappy_dog.mp3", gUnhappyDog, gEffectKbps},
      {"sfx_switch_screens.mp3", gScreenSwoosh, gEffectKbps},
      {"sfx_teddybear_head_back_on.mp3", gHeadBackOn, gEffectKbps},
      {"sfx_teddybear_head_falloff.mp3", gHeadFallOff, gEffectKbps},
      {"sfx_watering_plant.mp3", gWatering, gEffectKbps},
      {"Brassmoth_-_Tondeo_-_Title.MP3", gTitleMusic, gMusicKbps},
      {"Brassmoth_-_Tondeo_-_Ingame.MP3", gIngameMusic, gMusicKbps},
  };
  return assets;
}

void gWriteAssets(const std::string& folder) {
  const std::filesystem::path dir(folder);
  std::error_code error;
  std::filesystem::create_directories(dir, error);
  if (!std::filesystem::is_directory(dir)) throw std::runtime_error("cannot create folder " + folder);
  // Each asset has its own seeds, so building them side by side gives the
  // same bytes as one after another.
  std::vector<std::future<std::vector<uint8_t>>> encoded;
  for (const cAsset& asset : gAssets())
    encoded.push_back(std::async(std::launch::async, [&asset] { return cMp3Encoder(asset.m_Kbps).Encode(asset.m_Build()); }));
  for (size_t i = 0; i < encoded.size(); ++i) gWriteFile(dir / gAssets()[i].m_File, encoded[i].get());
}
