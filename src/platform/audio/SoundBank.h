#pragma once
// A named list of clips to pick from (footsteps, impacts, splashes...).
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"

namespace platform {

struct SoundBank {
  std::string name;
  std::vector<std::shared_ptr<AudioClip>> clips;  // an entry may be empty: it plays nothing
};

}  // namespace platform
