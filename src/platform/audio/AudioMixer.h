#pragma once
// A mixer asset: a tree of groups and the parameters it exposes by name, in decibels.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioMixerGroup.h"
#include "platform/base/Result.h"

namespace platform {

class AudioMixer : public std::enable_shared_from_this<AudioMixer> {
 public:
  // Reads a mixer from JSON text:
  //   {"name": "GameMixer", "groups": [{"name": "Master"}, {"name": "SFX", "parent": "Master", "volume": 0}],
  //    "exposed": [{"name": "SFXParam", "group": "SFX"}]}
  // The first group is the root; every other names an earlier group as parent.
  static Result<std::shared_ptr<AudioMixer>> FromJson(std::string_view text,
                                                      std::string_view origin = "mixer");
  static Result<std::shared_ptr<AudioMixer>> Load(const std::string& path);

  const std::string& Name() const { return name_; }
  // Sets an exposed parameter (decibels, clamped to -80..20); false for an unknown name or NaN.
  bool SetFloat(std::string_view name, float value);
  // Reads an exposed parameter; false (value untouched) for an unknown name.
  bool GetFloat(std::string_view name, float& value) const;
  // Restores an exposed parameter to the group's volume as authored.
  bool ClearFloat(std::string_view name);
  // Groups whose path holds subPath as whole names ("SFX" matches "Master/SFX"), in tree order.
  std::vector<AudioMixerGroup*> FindMatchingGroups(std::string_view subPath) const;
  AudioMixerGroup* Master() const { return groups_.empty() ? nullptr : groups_.front().get(); }
  // Parents before children.
  const std::vector<std::unique_ptr<AudioMixerGroup>>& Groups() const { return groups_; }

 private:
  struct Exposed {
    std::string name;
    AudioMixerGroup* group = nullptr;
    float authored = 0.0f;
  };
  const Exposed* FindExposed(std::string_view name) const;

  std::string name_;
  std::vector<std::unique_ptr<AudioMixerGroup>> groups_;
  std::vector<Exposed> exposed_;
};

}  // namespace platform
