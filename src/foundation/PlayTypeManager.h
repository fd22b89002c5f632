#pragma once
// What the player is playing: free play, the challenge maps, online, or nothing (the home
// scene). Lives on the persistent root; the play-type menu sets it, the level scenes read it.
#include <cstdint>
#include <string_view>

#include "foundation/SingleInstance.h"

namespace TeamplateGame {

enum class Playtype : int32_t { FreePlayType = 0, ChalengeType = 1, OnlineType = 2, NonPlay = 3 };

// The value's name as declared ("ChalengeType"), for analytics.
constexpr std::string_view PlaytypeName(Playtype type) {
  switch (type) {
    case Playtype::FreePlayType:
      return "FreePlayType";
    case Playtype::ChalengeType:
      return "ChalengeType";
    case Playtype::OnlineType:
      return "OnlineType";
    case Playtype::NonPlay:
      return "NonPlay";
  }
  return "NonPlay";
}

class PlayTypeManager : public SingleInstance<PlayTypeManager> {
 public:
  TIDECROSS_CLONEABLE(PlayTypeManager)
  Playtype currentPLayType = Playtype::NonPlay;
};

}  // namespace TeamplateGame
