#include "online/TpsNetwork.h"

#include <cmath>

#include "platform/base/Log.h"
#include "platform/character/CharacterInput.h"
#include "platform/character/CharacterMotor.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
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
  if (!InRoom()) {
    ActiveCharacter(isActive);  // shown or hidden as the template starts it
    return;
  }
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

// The owner tells the room how its character starts; a copy starts the same way until the
// owner's call or stream says otherwise (a late joiner's copy of a hidden character stays hidden).
void TpsNetwork::ActiveNaetworkValues() {
  isMine = view_->IsMine();
  if (controllerScript) controllerScript->Enabled(isMine);
  // A copy is moved by the stream; its motor would sweep it back onto its own path.
  if (auto* motor = gameObject().GetComponent<platform::CharacterMotor>()) motor->Enabled(isMine);
  ActiveCharacter(isActive);
  if (isMine) SetActiveCharacter(isActive);
}

void TpsNetwork::SetNameObject() { gameObject().Name(gameObject().Name() + std::to_string(view_->ViewId())); }

void TpsNetwork::SetActiveCharacter(bool value) {
  if (!view_ || !view_->Call(kActiveCall, platform::net::RpcTarget::All, {platform::net::Value(value)}))
    ActiveCharacter(value);  // not in a room: show or hide here
}

void TpsNetwork::ActiveCharacter(bool value) {
  isActive = value;
  // A copy shown again appears where its owner is, not where it was hidden.
  if (value && !isMine && updated_)
    gameObject().transform().SetPositionAndRotation(received_.position, received_.rotation);
  gameObject().SetActive(value);
}

void TpsNetwork::FixedUpdate() {
  if (!InRoom()) return;
  isMine = view_->IsMine();
  if (isMine) {
    if (gameObject().ActiveSelf() != isActive) gameObject().SetActive(isActive);
  } else if (updated_) {
    Follow();
  }
}

void TpsNetwork::Follow() {
  platform::Transform& pose = gameObject().transform();
  const CarPose next =
      CarFollow::Next({pose.Position(), pose.Rotation()}, received_, velocity_,
                      platform::Time::Now() - updateTime_, platform::Time::FixedDeltaTime(), kJumpDistance);
  pose.SetPositionAndRotation(next.position, next.rotation);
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
    stream.Send(platform::net::Value(motor != nullptr && motor->InWater()));
    return;
  }
  bool active = isActive, grounded = grounded_, inWater = inWater_;
  CarPose received;
  glm::vec3 velocity;
  stream.Receive(active);
  stream.Receive(received.position);
  stream.Receive(received.rotation);
  stream.Receive(velocity);
  stream.Receive(grounded);
  stream.Receive(inWater);
  if (stream.Failed() || std::abs(glm::length(received.rotation) - 1.0f) > 1e-3f)
    return;  // keep the last good
  const bool first = !updated_;
  received_ = received;
  velocity_ = velocity;
  grounded_ = grounded;
  inWater_ = inWater;
  updateTime_ = platform::Time::Now();
  updated_ = true;
  if (first) pose.SetPositionAndRotation(received.position, received.rotation);  // from its spawn pose
  if (active != isActive) ActiveCharacter(active);
}

}  // namespace TeamplateGame
