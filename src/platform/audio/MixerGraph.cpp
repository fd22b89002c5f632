/*
 * Numbers mixer groups as buses, with 0 reserved for the output, and writes their gains into
 * snapshots.
 */
#include "platform/audio/MixerGraph.h"

#include "platform/audio/Decibels.h"

namespace platform {

bool MixerGraph::Add(std::shared_ptr<AudioMixer> mixer) {
  // Checked for the whole mixer first, so a refusal leaves nothing half added.
  if (!mixer || buses_.size() + mixer->Groups().size() > static_cast<size_t>(kMaxBuses)) return false;
  for (const auto& group : mixer->Groups()) {
    // BusOf finds only groups already numbered, so a parent must precede its children in Groups();
    // otherwise the child feeds bus 0.
    const int parent = group->Parent() ? BusOf(group->Parent()) : 0;
    buses_.push_back(Bus{group.get(), parent});
  }
  mixers_.push_back(std::move(mixer));
  return true;
}

int MixerGraph::BusOf(const AudioMixerGroup* group) const {
  if (!group) return 0;
  for (size_t i = 1; i < buses_.size(); ++i) {
    if (buses_[i].group == group) return static_cast<int>(i);
  }
  return 0;
}

void MixerGraph::WriteBuses(MixSnapshot& snapshot) const {
  snapshot.busCount = static_cast<int>(buses_.size());
  snapshot.buses[0] = BusParams{-1, 1.0f};
  for (size_t i = 1; i < buses_.size(); ++i) {
    snapshot.buses[i] = BusParams{buses_[i].parent, DbToGain(buses_[i].group->VolumeDb())};
  }
}

}  // namespace platform
