/*
 * Keeps a fixed table of voices on the game side and sends its state to the audio thread as
 * numbered snapshots. Sources start, stop and pause voices by changing the table. Once a frame
 * Update reads the feedback, frees finished voices, recomputes each remaining voice's gains and
 * step, and publishes the result. Table, snapshot and feedback share slot indices, and a playId
 * tells a slot's successive occupants apart. Clips and streams of freed voices are held until the
 * audio thread has taken a snapshot without them.
 */
#include "platform/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/audio/AudioDecoder.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/Decibels.h"
#include "platform/audio/MidiMusic.h"
#include "platform/audio/SoundFontSynth.h"
#include "platform/audio/SoundFontSynthPool.h"
#include "platform/audio/internal/MixExchange.h"
#include "platform/audio/internal/SdlAudioDevice.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"

namespace platform {
namespace {

// An explicit Null or Device setting wins; only Auto looks at whether the engine is headless.
bool WantsNullDevice() {
  const Engine& engine = Engine::Current();
  switch (engine.Config().audio) {
    case AudioOutput::Null:
      return true;
    case AudioOutput::Device:
      return false;
    case AudioOutput::Auto:
      break;
  }
  return engine.Headless();
}

}  // namespace

AudioSystem::AudioSystem()
    : exchange_(std::make_unique<MixExchange>(kSampleRate)),
      voices_(kMaxVoices),
      snapshot_(std::make_unique<MixSnapshot>()),
      feedback_(std::make_unique<MixFeedback>()) {
  if (!WantsNullDevice()) {
    if (Result<std::unique_ptr<SdlAudioDevice>> opened = SdlAudioDevice::Open(*exchange_); opened)
      device_ = std::move(*opened);
    else
      Log::Warning("No audio device ({}); the game runs without sound", opened.Error());
  }
  // Reached by choice or after a failed open, so device_ is set from here on. nullDevice_ merely
  // borrows the object device_ owns.
  if (!device_) {
    auto null = std::make_unique<NullAudioDevice>(*exchange_);
    nullDevice_ = null.get();
    device_ = std::move(null);
  }
  Log::Info("Audio: {} at {} Hz", device_->Name(), kSampleRate);
  systemId_ = Engine::Current().AddSystem(LoopPhase::Systems, [this] { Update(); });
}

AudioSystem::~AudioSystem() {
  // The registered callback captures this, so it has to go before the members it uses are
  // destroyed.
  if (Engine::Exists()) Engine::Current().RemoveSystem(systemId_);
  device_.reset();  // the callback has returned for good before any clip is freed
}

// Only successes are cached, so a name that failed is read from disk again on the next request.
std::shared_ptr<AudioMixer> AudioSystem::LoadMixer(std::string_view name) {
  const std::string key(name);
  if (auto found = mixers_.find(key); found != mixers_.end()) return found->second;
  const std::string path = Application::ContentPath() + "/audio/" + key + ".json";
  auto loaded = AudioMixer::Load(path);
  if (!loaded) {
    Log::Error("Audio mixer \"{}\" not loaded: {}", key, loaded.Error());
    return nullptr;
  }
  AddMixer(*loaded);
  mixers_[key] = *loaded;
  return *loaded;
}

// Compares mixers by pointer and returns true for a known one, which lets ParamsFor call it for
// playing voices at every update.
bool AudioSystem::AddMixer(const std::shared_ptr<AudioMixer>& mixer) {
  if (!mixer) return false;
  for (const auto& known : graph_.Mixers()) {
    if (known == mixer) return true;
  }
  if (!graph_.Add(mixer)) {
    Log::Error("Audio mixer \"{}\" not added: more than {} groups in all", mixer->Name(), kMaxBuses - 1);
    return false;
  }
  return true;
}

const std::string& AudioSystem::SoundFontPath() {
  if (!soundFontChecked_) {
    // Set before the attempt, so a failure is not retried and its warning appears once; later
    // calls return the stored path, empty after a failure.
    soundFontChecked_ = true;
    soundFont_ = SoundFontSynth::FindSoundFont(Engine::Current().Config().soundFont);
    // Load one synthesizer now: it proves the SoundFont and is kept for the first track.
    auto synth = soundFont_.empty() ? Fail("no General MIDI SoundFont is installed")
                                    : SoundFontSynthPool::Shared()->Acquire(soundFont_, kSampleRate);
    if (synth) {
      SoundFontSynthPool::Shared()->Release(*synth);
    } else {
      Log::Warning("Music is silent: {} (install fluid-soundfont-gm or choose a SoundFont file)",
                   synth.Error());
      soundFont_.clear();
    }
  }
  return soundFont_;
}

// The cache key is the path exactly as given, and failures are not cached. The extension test is
// case-sensitive: only ".mid" takes the MIDI route, and everything else goes to the decoder.
std::shared_ptr<AudioClip> AudioSystem::LoadClip(const std::string& contentPath) {
  if (auto found = clips_.find(contentPath); found != clips_.end()) return found->second;
  const std::string path = Application::ContentPath() + "/" + contentPath;
  std::shared_ptr<AudioClip> clip;
  if (std::filesystem::path(path).extension() == ".mid") {
    auto score = MidiScore::Load(path);
    if (!score) {
      Log::Error("Music \"{}\" not loaded: {}", contentPath, score.Error());
      return nullptr;
    }
    clip = MidiMusic::MakeClip(*score, SoundFontPath());
  } else {
    auto decoded = AudioDecoder::Load(path);
    if (!decoded) {
      Log::Error("Sound \"{}\" not loaded: {}", contentPath, decoded.Error());
      return nullptr;
    }
    clip = *decoded;
  }
  clips_[contentPath] = clip;
  return clip;
}

int AudioSystem::ActiveVoices() const {
  return static_cast<int>(
      std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playId != 0; }));
}

// Precondition: clip is not null, since it is dereferenced here; Play, PlayDelayed and PlayOneShot
// check it. The voice is only entered in the table and reaches the audio thread with the next
// Update.
void AudioSystem::StartVoice(AudioSource* source, std::shared_ptr<AudioClip> clip, float volumeScale,
                             double delaySeconds, bool oneShot) {
  auto slot = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.playId == 0; });
  if (slot == voices_.end()) {
    if (!voicesFullWarned_) Log::Warning("Audio: all {} voices busy; a sound was dropped", kMaxVoices);
    voicesFullWarned_ = true;
    return;
  }
  Voice& v = *slot;
  v = Voice{};
  v.source = source;
  v.playId = nextPlayId_++;
  // 0 marks a free slot, so the counter skips it when it wraps around.
  if (nextPlayId_ == 0) nextPlayId_ = 1;
  if (clip->IsStream()) v.stream = clip->OpenStream(kSampleRate);
  v.clip = std::move(clip);
  v.volumeScale = volumeScale;
  // Seconds become output frames: 0.5 s at 48000 Hz is 24000 frames.
  v.delayFrames = std::llround(delaySeconds * kSampleRate);
  v.oneShot = oneShot;
}

// A voice already published keeps its slot until CollectFinished sees it reported as finished, so
// Play can briefly occupy two slots: the old voice fading and the new one.
void AudioSystem::StopVoices(const AudioSource* source, bool all) {
  for (Voice& v : voices_) {
    if (v.playId == 0 || v.source != source || (v.oneShot && !all)) continue;
    v.stopped = true;
    if (!v.published) Free(v);  // never heard: nothing to fade
  }
}

void AudioSystem::PauseVoices(const AudioSource* source, bool paused) {
  for (Voice& v : voices_) {
    if (v.playId != 0 && v.source == source) v.paused = paused;
  }
}

bool AudioSystem::IsPlaying(const AudioSource* source) const {
  return std::any_of(voices_.begin(), voices_.end(), [source](const Voice& v) {
    return v.playId != 0 && v.source == source && !v.stopped && !v.paused;
  });
}

double AudioSystem::PlaybackTime(const AudioSource* source) const {
  for (int i = 0; i < kMaxVoices; ++i) {
    const Voice& v = voices_[i];
    if (v.playId == 0 || v.source != source || v.oneShot || v.stopped) continue;
    // The feedback may still describe the slot's previous occupant, or nothing yet; the new voice
    // then reads as 0.
    if (feedback_->voices[i].playId != v.playId) return 0.0;
    // Positions count output frames for a stream but the clip's own frames for samples: position
    // 44100 in a 22050 Hz clip is 2 seconds.
    const double rate = v.stream ? kSampleRate : v.clip->Frequency();
    return feedback_->voices[i].position / rate;
  }
  return 0.0;
}

void AudioSystem::AddSource(AudioSource* source) {
  // A duplicate entry would make Update track the same source's motion twice per frame.
  if (std::find(sources_.begin(), sources_.end(), source) == sources_.end()) sources_.push_back(source);
}

void AudioSystem::RemoveSource(AudioSource* source) {
  sources_.erase(std::remove(sources_.begin(), sources_.end(), source), sources_.end());
  for (Voice& v : voices_) {
    if (v.playId == 0 || v.source != source) continue;
    v.stopped = true;
    // Without a source, ParamsFor repeats the last gains and step, so the fade never touches an
    // object that may be gone.
    v.source = nullptr;
    if (!v.published) Free(v);
  }
}

void AudioSystem::AddListener(AudioListener* listener) {
  if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
    listeners_.push_back(listener);
}

void AudioSystem::RemoveListener(AudioListener* listener) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), listener), listeners_.end());
}

void AudioSystem::Free(Voice& v) {
  // The next snapshot no longer points at the clip or stream; they die once it has been taken.
  if (v.clip || v.stream) {
    // snapshot_->sequence is the last one published. If that is 41, the voice may still be in it
    // and 42 is the first without it, so the references stay until 42 has been consumed.
    retired_.push_back({snapshot_->sequence + 1, v.stream});
    retired_.push_back({snapshot_->sequence + 1, v.clip});
  }
  v = Voice{};
}

void AudioSystem::CollectFinished() {
  exchange_->ReadFeedback(*feedback_);
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = voices_[i];
    const VoiceFeedback& fb = feedback_->voices[i];
    // The playId check keeps a finished report about an earlier occupant from freeing the voice
    // that now holds the slot.
    if (v.playId != 0 && fb.playId == v.playId && fb.finished) Free(v);
  }
  std::erase_if(retired_, [this](const Retired& r) { return r.sequence <= feedback_->consumedSequence; });
}

// The earliest registered listener that is active wins; with none, a default pose is used.
ListenerPose AudioSystem::CurrentListener() {
  for (AudioListener* listener : listeners_) {
    if (listener->IsActiveAndEnabled()) return listener->Pose();
  }
  return ListenerPose{};
}

// Starts from the values sent last, so whatever is not set again below carries over from one
// snapshot to the next.
VoiceParams AudioSystem::ParamsFor(Voice& v, const ListenerPose& listener) {
  VoiceParams p = v.last;
  p.playId = v.playId;
  p.stopped = v.stopped;
  p.paused = v.paused;
  // Fixed for the life of the voice, so filled in once. The raw pointers stay valid because the
  // voice, and later retired_, holds the clip and stream. A negative length gives -1 stream
  // frames; 2.5 s gives 120000.
  if (!v.published) {
    p.samples = v.clip->IsStream() ? nullptr : v.clip->Data().data();
    p.frames = v.clip->Samples();
    p.channels = v.clip->Channels();
    p.stream = v.stream.get();
    p.streamFrames = v.clip->Length() < 0.0 ? -1 : std::llround(v.clip->Length() * kSampleRate);
    p.startDelay = v.delayFrames;
    p.startFrame = 0.0;
  }
  if (AudioSource* s = v.source) {
    const SpatialResult placed =
        SpatialAudio::Compute(s->Spatial(), s->transform().Position(), s->Velocity(), listener);
    // Mute zeroes only the gain; the step below is unaffected, so the position keeps moving.
    const float gain = s->Mute() ? 0.0f : s->Volume() * v.volumeScale;
    p.gainL = gain * placed.gainL;
    p.gainR = gain * placed.gainR;
    // Source frames per output frame: a 24000 Hz clip gives 0.5, and pitch 2 without Doppler
    // brings the step to 1. Streams are opened at the output rate, hence 1.
    const double rate = v.stream ? 1.0 : static_cast<double>(v.clip->Frequency()) / kSampleRate;
    p.step = s->Pitch() * placed.pitch * rate;
    p.loop = s->Loop() && !v.oneShot;
    AudioMixerGroup* group = s->OutputAudioMixerGroup();
    // Has to precede BusOf, so that a group whose mixer was never loaded through LoadMixer is in
    // the graph when its bus is looked up.
    if (group && group->Mixer()) AddMixer(group->Mixer()->shared_from_this());
    p.bus = graph_.BusOf(group);
  }
  return p;
}

void AudioSystem::Update() {
  // Runs before the sequence number rises, since Free counts from the last published one; slots
  // freed here go out blank in this same snapshot.
  CollectFinished();
  const float dt = Time::UnscaledDeltaTime();
  for (AudioSource* s : sources_) s->TrackMotion(dt);
  for (AudioListener* l : listeners_) l->TrackMotion(dt);
  const ListenerPose listener = CurrentListener();
  ++snapshot_->sequence;
  for (int i = 0; i < kMaxVoices; ++i) {
    Voice& v = voices_[i];
    if (v.playId == 0) {
      // Blanking the entry removes its clip and stream pointers from the snapshot, which the
      // release rule in Free relies on.
      snapshot_->voices[i] = VoiceParams{};
      continue;
    }
    v.last = ParamsFor(v, listener);
    // Set only after ParamsFor, which uses the flag to decide whether to fill in the clip data.
    v.published = true;
    snapshot_->voices[i] = v.last;
  }
  graph_.WriteBuses(*snapshot_);
  exchange_->Publish(*snapshot_);
  // A device that does not pull audio itself is driven by frame time, after Publish so that the
  // new snapshot is already there.
  if (!device_->PullsItself()) device_->Advance(dt);
}

}  // namespace platform
