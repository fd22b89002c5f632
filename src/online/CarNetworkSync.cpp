#include "online/CarNetworkSync.h"

#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/netview/NetworkService.h"
#include "platform/physics/Rigidbody.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {

using platform::netview::NetworkService;

namespace {

NetworkService* Network() { return platform::FindService<NetworkService>(); }

}  // namespace

bool CarNetworkSync::InRoom() const {
  NetworkService* network = Network();
  return network != nullptr && network->Client().InRoom() && view_ && view_->ViewId() != 0;
}

void CarNetworkSync::Start() {
  view_ = gameObject().GetComponent<platform::netview::NetworkView>();
  if (!InRoom()) return;
  controller_ = gameObject().GetComponent<platform::VehicleController>();
  body_ = gameObject().GetComponent<platform::Rigidbody>();
  if (!controller_) {
    platform::Log::Warning("Car {} has no vehicle controller: it is not streamed", gameObject().Name());
    return;
  }
  if (!observing_) view_->Observe(*this);
  observing_ = true;
  // Until the first update a copy shows its own state.
  received_ = CarState::Capture(*controller_, gameObject().transform(), body_.Get());
  updateTime_ = platform::Time::Now();
  RefreshOwnership();
  gameObject().Name(gameObject().Name() + std::to_string(view_->ViewId()));
  Network()->Client().SetSendRate(kRate);
  Network()->Client().SetSerializationRate(kRate);
}

void CarNetworkSync::RefreshOwnership() {
  isMine = view_->IsMine();
  controller_->externalController = !isMine;
  controller_->canControl = isMine;
}

void CarNetworkSync::FixedUpdate() {
  if (!observing_ || !controller_ || !InRoom()) return;
  RefreshOwnership();
  // Until the first update a copy keeps its own state (and the look its record gave it).
  if (isMine || !updated_) return;
  Follow();
  received_.ApplyTo(*controller_);
}

void CarNetworkSync::Follow() {
  platform::Transform& pose = gameObject().transform();
  const double sinceUpdate = platform::Time::Now() - updateTime_;
  const CarPose next = CarFollow::Next({pose.Position(), pose.Rotation()}, received_, sinceUpdate,
                                       platform::Time::FixedDeltaTime());
  pose.Position(next.position);
  pose.Rotation(next.rotation);
  // The body moves as its owner's does, so that between steps its own physics carries it along
  // the stream instead of piling up a fall (or a spin) that the blend then fights: a copy of a
  // resting car sank under it, one of a car parked on a kerb hung below it.
  if (platform::Rigidbody* body = body_.Get()) {
    body->Velocity(sinceUpdate <= CarFollow::kExtrapolation ? received_.velocity : glm::vec3(0.0f));
    body->AngularVelocity(glm::vec3(0.0f));
  }
}

void CarNetworkSync::Write(const platform::VehicleController& car, const platform::Rigidbody* body,
                           platform::netview::ViewStream& stream) {
  CarState::Capture(car, car.transform(), body).Serialize(stream);
}

void CarNetworkSync::OnSerializeView(platform::netview::ViewStream& stream, bool writing) {
  if (!controller_) return;
  if (writing) {
    Write(*controller_, body_.Get(), stream);
    return;
  }
  std::string why;
  std::optional<CarState> state = CarState::Read(stream, controller_->AllWheels().size(), &why);
  if (!state) {
    if (dropped_++ == 0 || why != lastDrop_)
      platform::Log::Warning("Car {}: an update was dropped ({})", gameObject().Name(), why);
    lastDrop_ = std::move(why);
    return;
  }
  received_ = std::move(*state);
  updated_ = true;
  updateTime_ = platform::Time::Now();
}

}  // namespace TeamplateGame
