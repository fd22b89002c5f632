#pragma once
// Lays the groups of every loaded mixer out as numbered buses for the audio thread.
#include <memory>
#include <vector>

#include "platform/audio/AudioMixer.h"
#include "platform/audio/MixSnapshot.h"

namespace platform {

class MixerGraph {
 public:
  // Bus 0 is the output itself; a mixer's root group feeds it. False when the buses run out.
  bool Add(std::shared_ptr<AudioMixer> mixer);
  // The bus a source sending to `group` writes into (0 for no group or a group of no added mixer).
  int BusOf(const AudioMixerGroup* group) const;
  // Copies every group's current volume into the snapshot's buses.
  void WriteBuses(MixSnapshot& snapshot) const;
  const std::vector<std::shared_ptr<AudioMixer>>& Mixers() const { return mixers_; }

 private:
  struct Bus {
    const AudioMixerGroup* group = nullptr;
    int parent = 0;
  };
  std::vector<std::shared_ptr<AudioMixer>> mixers_;
  std::vector<Bus> buses_{Bus{}};
};

}  // namespace platform
