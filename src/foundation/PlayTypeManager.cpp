/*
 * Maps each play type to a fixed name; the views point to string literals, so they stay valid for
 * the whole run.
 */
#include "foundation/PlayTypeManager.h"

namespace TeamplateGame {

std::string_view PlaytypeName(Playtype type) {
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
  // Reached only by a value outside the enumeration, such as one cast from an integer.
  return "NonPlay";
}

}  // namespace TeamplateGame
