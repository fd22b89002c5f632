#pragma once
// Remembers how the current game was started: free play, a challenge or online.
#include <cstdint>
#include <string_view>

#include "foundation/SingleInstance.h"

namespace TeamplateGame {

enum class Playtype : int32_t { FreePlayType = 0, ChalengeType = 1, OnlineType = 2, NonPlay = 3 };

// The enumeration name ("FreePlayType", ...), as analytics spells it.
std::string_view PlaytypeName(Playtype type);

class PlayTypeManager : public SingleInstance<PlayTypeManager> {
 public:
  TIDECROSS_CLONEABLE(PlayTypeManager)

  Playtype currentPLayType = Playtype::FreePlayType;

  Playtype CurrentPlayType() const { return currentPLayType; }
  void CurrentPlayType(Playtype value) { currentPLayType = value; }
};

}  // namespace TeamplateGame
