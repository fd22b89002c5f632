#pragma once
// Whether a car, a character or anything under one belongs to the local player. Every
// gameplay "is it mine" goes through IsMine(): offline nothing is provided and every object
// is the player's; online play provides an implementation that asks the object's network
// view while a room is joined.
#include "platform/core/GameObject.h"

namespace TeamplateGame {

class PlayerOwnership {
 public:
  virtual ~PlayerOwnership() = default;
  // Whether `object` (or the networked object it sits under) is the local player's.
  virtual bool IsMine(const platform::GameObject& object) const = 0;
};

// The provided ownership's answer; true when none is provided.
bool IsMine(const platform::GameObject& object);

}  // namespace TeamplateGame
