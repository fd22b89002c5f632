#include "platform/audio/SoundFontSynth.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <vector>

namespace platform {
namespace {

// FluidSynth prints to stderr by default; its errors come back to us as return codes instead.
void QuietFluidLog() {
  static const bool once = [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
      fluid_set_log_function(level, nullptr, nullptr);
    return true;
  }();
  (void)once;
}

// A RIFF file of form "sfbk"; checked first so other files never reach FluidSynth's loaders.
bool LooksLikeSoundFont(const std::string& path) {
  char head[12] = {};
  std::ifstream file(path, std::ios::binary);
  return file.read(head, sizeof head) && std::memcmp(head, "RIFF", 4) == 0 &&
         std::memcmp(head + 8, "sfbk", 4) == 0;
}

}  // namespace

std::string SoundFontSynth::FindSoundFont(const std::string& chosen) {
  if (!chosen.empty()) return std::filesystem::is_regular_file(chosen) ? chosen : std::string();
  for (const char* path : {"/usr/share/sounds/sf2/FluidR3_GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
                           "/usr/share/soundfonts/default.sf2", "/usr/share/sounds/sf2/default-GM.sf2"}) {
    if (std::filesystem::is_regular_file(path)) return path;
  }
  return {};
}

Result<std::shared_ptr<SoundFontSynth>> SoundFontSynth::Create(const std::string& soundFontPath,
                                                               int sampleRate) {
  QuietFluidLog();
  if (soundFontPath.empty() || !std::filesystem::is_regular_file(soundFontPath)) {
    return Fail("SoundFont \"" + soundFontPath + "\": no such file");
  }
  if (!LooksLikeSoundFont(soundFontPath)) {
    return Fail("SoundFont \"" + soundFontPath + "\": not a SoundFont FluidSynth can load");
  }
  std::shared_ptr<SoundFontSynth> synth(new SoundFontSynth());
  synth->path_ = soundFontPath;
  synth->rate_ = sampleRate;
  synth->settings_ = new_fluid_settings();
  fluid_settings_setnum(synth->settings_, "synth.sample-rate", sampleRate);
  fluid_settings_setnum(synth->settings_, "synth.gain", 0.6);
  fluid_settings_setint(synth->settings_, "synth.polyphony", 192);
  fluid_settings_setint(synth->settings_, "synth.threadsafe-api", 0);  // one thread at a time plays it
  fluid_settings_setint(synth->settings_, "synth.reverb.active", 1);
  fluid_settings_setint(synth->settings_, "synth.chorus.active", 1);
  synth->synth_ = new_fluid_synth(synth->settings_);
  if (!synth->synth_) return Fail("SoundFont \"" + soundFontPath + "\": FluidSynth would not start");
  if (fluid_synth_sfload(synth->synth_, soundFontPath.c_str(), 1) == FLUID_FAILED) {
    return Fail("SoundFont \"" + soundFontPath + "\": not a SoundFont FluidSynth can load");
  }
  fluid_synth_set_reverb_group_roomsize(synth->synth_, -1, 0.55);
  fluid_synth_set_reverb_group_level(synth->synth_, -1, 0.35);
  return synth;
}

SoundFontSynth::~SoundFontSynth() {
  if (synth_) delete_fluid_synth(synth_);
  if (settings_) delete_fluid_settings(settings_);
}

void SoundFontSynth::Send(const MidiEvent& e) {
  const int channel = e.status & 0x0F;
  switch (e.status & 0xF0) {
    case 0x80:
      fluid_synth_noteoff(synth_, channel, e.data1);
      break;
    case 0x90:
      fluid_synth_noteon(synth_, channel, e.data1, e.data2);
      break;  // velocity 0 is a note-off
    case 0xA0:
      fluid_synth_key_pressure(synth_, channel, e.data1, e.data2);
      break;
    case 0xB0:
      fluid_synth_cc(synth_, channel, e.data1, e.data2);
      break;
    case 0xC0:
      fluid_synth_program_change(synth_, channel, e.data1);
      break;
    case 0xD0:
      fluid_synth_channel_pressure(synth_, channel, e.data1);
      break;
    case 0xE0:
      fluid_synth_pitch_bend(synth_, channel, e.data1 | (e.data2 << 7));
      break;
    default:
      break;
  }
}

void SoundFontSynth::Render(float* stereo, int frames) {
  fluid_synth_write_float(synth_, frames, stereo, 0, 2, stereo, 1, 2);
}

void SoundFontSynth::Reset() {
  // Cut every voice first (a reset alone lets notes release into the reverb), then reset programs
  // and controllers. The reverb keeps ringing through both, so let it die out below -80 dBFS here:
  // about 10 ms of work, and the next score starts from silence.
  std::vector<float> scratch(2 * 1024);
  fluid_synth_all_sounds_off(synth_, -1);
  fluid_synth_write_float(synth_, 64, scratch.data(), 0, 2, scratch.data(), 1, 2);
  fluid_synth_system_reset(synth_);
  int quiet = 0;
  for (int block = 0; block < 3 * rate_ / 1024 && quiet < 4; ++block) {
    fluid_synth_write_float(synth_, 1024, scratch.data(), 0, 2, scratch.data(), 1, 2);
    float peak = 0.0f;
    for (float v : scratch) peak = std::max(peak, std::fabs(v));
    quiet = peak < 1e-4f ? quiet + 1 : 0;
  }
}

}  // namespace platform
