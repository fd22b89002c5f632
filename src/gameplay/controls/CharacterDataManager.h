#pragma once
// Creates the level's on-foot character where the play type has one (free play here, online
// play for the whole room), shows or hides it as the player leaves or enters the car (in a
// room on every member's screen) and moves it to the car's get-out point. Without a character
// (challenge play) every operation does nothing.
#include <string>

#include "foundation/SingleInstance.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
}

namespace TeamplateGame {
class TpsNetwork;
}

namespace TeamplateGame {

class CharacterDataManager : public SingleInstance<CharacterDataManager> {
 public:
  TIDECROSS_CLONEABLE(CharacterDataManager)
  std::string CharacterTemplate = "Character";  // the template's resource path
  platform::Ref<platform::GameObject> CurrentCharacter;
  platform::Ref<TpsNetwork> CurrentTpsNetwork;  // the character's network part, online play only

  // Forgets the current character and creates one at `valueTransform`: in free play outside a
  // room here, in online play inside a room for the whole room.
  void SpawnCharceter(const platform::Transform& valueTransform);
  // Shows or hides the character and moves it to the car's get-out point (position only).
  void ActiveCharacter(bool value);
  // Moves the character to the car's get-out point.
  void ResetTransform();
  // Makes the third-person camera follow the character.
  void SetTargetCamera();
  bool HasCharacter() const { return static_cast<bool>(CurrentCharacter); }
};

}  // namespace TeamplateGame
