/*
 * Passes the question to the ownership service, looked up on each call so that providing one later
 * takes effect.
 */
#include "gameplay/PlayerOwnership.h"

#include "platform/core/Engine.h"

namespace TeamplateGame {

bool IsMine(const platform::GameObject& object) {
  const PlayerOwnership* ownership = platform::FindService<PlayerOwnership>();
  return !ownership || ownership->IsMine(object);
}

}  // namespace TeamplateGame
