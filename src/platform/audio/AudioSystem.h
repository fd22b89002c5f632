#pragma once
// The engine's sound service: the device, loaded mixers and clips, and every playing voice.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioMixer.h"
#include "platform/audio/MixerGraph.h"
#include "platform/audio/NullAudioDevice.h"
#include "platform/audio/SpatialAudio.h"
#include "platform/core/Engine.h"

namespace platform {

class AudioSource;
class AudioListener;
class MixExchange;

class AudioSystem {
 public:
  static constexpr int kSampleRate = 48000;

  // Opens the sound card, or the null device when the engine is headless, when its config asks
  // for AudioOutput::Null, or when no card opens (one warning); joins the Systems phase.
  AudioSystem();
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // The mixer content/audio/<name>.json, loaded once; null (error logged) when missing or damaged.
  std::shared_ptr<AudioMixer> LoadMixer(std::string_view name);
  // Makes a mixer's groups available to sources (done by LoadMixer and on first use of a group).
  bool AddMixer(const std::shared_ptr<AudioMixer>& mixer);
  // A clip from content/ (.wav, .ogg, or .mid played through the SoundFont), loaded once;
  // null with the reason logged when it cannot be read.
  std::shared_ptr<AudioClip> LoadClip(const std::string& contentPath);
  // The SoundFont music plays through; empty when none is installed (warned once).
  const std::string& SoundFontPath();

  AudioDevice& Device() { return *device_; }
  // The null device when it is in use (tests record from it), else null.
  NullAudioDevice* NullDevice() { return nullDevice_; }
  int SampleRate() const { return kSampleRate; }
  // Voices in use, including ones fading out.
  int ActiveVoices() const;

  // ---- used by AudioSource and AudioListener ----
  void StartVoice(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale,
                  double delaySeconds, bool oneShot);
  // Stops the source's main voice, or every voice (one-shots too) when `all`.
  void StopVoices(const AudioSource* source, bool all);
  void PauseVoices(const AudioSource* source, bool paused);
  bool IsPlaying(const AudioSource* source) const;
  double PlaybackTime(const AudioSource* source) const;
  void AddSource(AudioSource* source);
  // The source is going away: its voices fade out on their last settings.
  void RemoveSource(AudioSource* source);
  void AddListener(AudioListener* listener);
  void RemoveListener(AudioListener* listener);

 private:
  struct Voice {
    AudioSource* source = nullptr;
    uint32_t playId = 0;  // 0: slot free
    std::shared_ptr<AudioClip> clip;
    std::shared_ptr<AudioStream> stream;
    float volumeScale = 1.0f;
    int64_t delayFrames = 0;
    bool oneShot = false;
    bool stopped = false;
    bool paused = false;
    bool published = false;  // sent to the audio thread at least once
    VoiceParams last;        // what was sent last, kept for fading out after the source is gone
  };
  struct Retired {
    uint64_t sequence = 0;  // free once the audio thread has taken this snapshot
    std::shared_ptr<const void> keep;
  };

  void Update();
  void CollectFinished();
  void Free(Voice& voice);
  VoiceParams ParamsFor(Voice& voice, const ListenerPose& listener);
  ListenerPose CurrentListener();

  std::unique_ptr<MixExchange> exchange_;
  std::unique_ptr<AudioDevice> device_;
  NullAudioDevice* nullDevice_ = nullptr;
  MixerGraph graph_;
  std::unordered_map<std::string, std::shared_ptr<AudioMixer>> mixers_;
  std::unordered_map<std::string, std::shared_ptr<AudioClip>> clips_;
  std::vector<Voice> voices_;
  std::vector<Retired> retired_;
  std::vector<AudioSource*> sources_;
  std::vector<AudioListener*> listeners_;
  std::unique_ptr<MixSnapshot> snapshot_;
  std::unique_ptr<MixFeedback> feedback_;
  uint32_t nextPlayId_ = 1;
  std::string soundFont_;
  bool soundFontChecked_ = false;
  bool voicesFullWarned_ = false;
  int systemId_ = -1;
};

}  // namespace platform
