#pragma once
// The on-foot character's part in a room, beside its networked view. The owner drives it with
// its input; every other client switches the input off and follows the owner's stream: the
// shown state first, then the pose and the walk state (velocity, on the ground), so remote
// characters walk rather than stand. Only the owner's "ActiveCharacter" call is obeyed.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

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
  TpsNetwork(const TpsNetwork& other) : Component(other) {}

  static constexpr const char* kActiveCall = "ActiveCharacter";

  bool isMine = true;
  platform::Ref<platform::CharacterInput> controllerScript;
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

  void Awake() override;
  void FixedUpdate() override;
  void OnSerializeView(platform::netview::ViewStream& stream, bool writing) override;

 private:
  bool InRoom() const;

  platform::Ref<platform::netview::NetworkView> view_;
  glm::vec3 velocity_{0.0f};
  bool grounded_ = true;
};

}  // namespace TeamplateGame
