#include "online/TpsNetwork.h"

#include "platform/base/Log.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/CharacterMotor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/netview/NetworkService.h"

namespace TeamplateGame {

bool TpsNetwork::InRoom() const {
  auto* network = platform::FindService<platform::netview::NetworkService>();
  return network != nullptr && network->Client().InRoom() && view_ && view_->ViewId() != 0;
}

// Set up before any Start, so the shown state of a late joiner's copy comes from the stream.
void TpsNetwork::Awake() {
  view_ = gameObject().GetComponent<platform::netview::NetworkView>();
  if (!InRoom()) return;
  view_->Observe(*this);
  view_->OnCall(*this, kActiveCall, [this](const platform::net::Array& args, std::int32_t sender) {
    const bool* value = args.empty() ? nullptr : args.front().As<bool>();
    if (value == nullptr || sender != view_->Owner()) {
      platform::Log::Warning("{}: \"{}\" refused from actor {}", gameObject().Name(), kActiveCall, sender);
      return;
    }
    ActiveCharacter(*value);
  });
  InitValues();
  ActiveNaetworkValues();
  SetNameObject();
}

void TpsNetwork::InitValues() { controllerScript = gameObject().GetComponent<platform::CharacterInput>(); }

void TpsNetwork::ActiveNaetworkValues() {
  isMine = view_->IsMine();
  if (controllerScript) controllerScript->Enabled(isMine);
  if (isMine) SetActiveCharacter(true);
}

void TpsNetwork::SetNameObject() { gameObject().Name(gameObject().Name() + std::to_string(view_->ViewId())); }

void TpsNetwork::SetActiveCharacter(bool value) {
  if (!view_ || !view_->Call(kActiveCall, platform::net::RpcTarget::All, {platform::net::Value(value)}))
    ActiveCharacter(value);  // not in a room: show or hide here
}

void TpsNetwork::ActiveCharacter(bool value) {
  isActive = value;
  gameObject().SetActive(value);
}

void TpsNetwork::FixedUpdate() {
  if (!InRoom()) return;
  isMine = view_->IsMine();
  if (isMine && gameObject().ActiveSelf() != isActive) gameObject().SetActive(isActive);
}

void TpsNetwork::OnSerializeView(platform::netview::ViewStream& stream, bool writing) {
  platform::Transform& pose = gameObject().transform();
  const platform::CharacterMotor* motor = gameObject().GetComponent<platform::CharacterMotor>();
  if (writing) {
    stream.Send(platform::net::Value(isActive));
    stream.Send(pose.Position());
    stream.Send(pose.Rotation());
    stream.Send(motor != nullptr ? motor->Velocity() : glm::vec3(0.0f));
    stream.Send(platform::net::Value(motor == nullptr || motor->IsGrounded()));
    return;
  }
  bool active = isActive, grounded = grounded_;
  glm::vec3 position, velocity;
  glm::quat rotation;
  stream.Receive(active);
  stream.Receive(position);
  stream.Receive(rotation);
  stream.Receive(velocity);
  stream.Receive(grounded);
  if (stream.Failed() || std::abs(glm::length(rotation) - 1.0f) > 1e-3f) return;  // keep the last good state
  if (active != isActive) ActiveCharacter(active);
  pose.Position(position);
  pose.Rotation(rotation);
  velocity_ = velocity;
  grounded_ = grounded;
}

}  // namespace TeamplateGame
