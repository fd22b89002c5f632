#pragma once
// The on-foot character's part in a room, beside its networked view. The owner drives it with
// its input; every other client switches the input and the motor off and follows the owner's
// stream: the shown state first, then the pose and the walk state (velocity, on the ground, in
// the water), so remote characters walk, glide between updates and play their clips rather
// than stand. Only the owner's "ActiveCharacter" call is obeyed.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "online/CarState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/netview/NetworkView.h"

namespace platform {
class CharacterInput;
class CharacterMotor;
}  // namespace platform

namespace TeamplateGame {

class TpsNetwork final : public platform::Component, public platform::netview::ViewObserver {
 public:
  TIDECROSS_CLONEABLE(TpsNetwork)
  TpsNetwork() = default;
  TpsNetwork(const TpsNetwork& other) : Component(other), isActive(other.isActive) {}

  static constexpr const char* kActiveCall = "ActiveCharacter";
  // A copy this far from its owner's pose jumps to it rather than walking there.
  static constexpr float kJumpDistance = 5.0f;

  bool isMine = true;
  platform::Ref<platform::CharacterInput> controllerScript;
  // Whether the character is shown; the template's value is how it starts, online or not.
  bool isActive = true;

  // Remote call "ActiveCharacter" with `value` to every member, this client included.
  void SetActiveCharacter(bool value);
  // The call's handler: shows or hides the character.
  void ActiveCharacter(bool value);

  void InitValues();
  void ActiveNaetworkValues();
  void SetNameObject();

  // A copy's last received walk state.
  glm::vec3 RemoteVelocity() const { return velocity_; }
  bool RemoteGrounded() const { return grounded_; }
  bool RemoteInWater() const { return inWater_; }
  // Another player's character, moved by its owner's stream.
  bool IsCopy() const { return !isMine; }

  void Awake() override;
  void FixedUpdate() override;
  void OnSerializeView(platform::netview::ViewStream& stream, bool writing) override;

 private:
  bool InRoom() const;
  void Follow();

  platform::Ref<platform::netview::NetworkView> view_;
  CarPose received_;
  glm::vec3 velocity_{0.0f};
  bool grounded_ = true;
  bool inWater_ = false;
  bool updated_ = false;
  double updateTime_ = 0.0;
};

}  // namespace TeamplateGame
