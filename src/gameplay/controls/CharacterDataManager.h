#pragma once
// Creates the level's on-foot character where the play type has one (free play), shows or
// hides it as the player leaves or enters the car, and moves it to the car's get-out point.
// Without a character (challenge play) every operation does nothing.
#include <string>

#include "foundation/SingleInstance.h"
#include "platform/core/Ref.h"

namespace platform {
class Transform;
}

namespace TeamplateGame {

class CharacterDataManager : public SingleInstance<CharacterDataManager> {
 public:
  TIDECROSS_CLONEABLE(CharacterDataManager)
  std::string CharacterTemplate = "Character";  // the template's resource path
  platform::Ref<platform::GameObject> CurrentCharacter;

  // Forgets the current character and, in free play, creates one at `valueTransform`.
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
