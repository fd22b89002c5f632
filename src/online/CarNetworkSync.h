#pragma once
// The car's part in a room, on every car beside its networked view and vehicle controller.
// The owner streams its CarState at each serialization; every other client reads it (checked,
// a bad update is dropped and the last good state kept) and, every physics step, pulls its
// copy toward the received pose along the received velocity and writes the received driving
// state into the copy's controller, which drives wheels, sounds and lights from it.
#include <string>

#include "online/CarState.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/netview/NetworkView.h"

namespace platform {
class Rigidbody;
class VehicleController;
}  // namespace platform

namespace TeamplateGame {

class CarNetworkSync final : public platform::Component, public platform::netview::ViewObserver {
 public:
  TIDECROSS_CLONEABLE(CarNetworkSync)
  CarNetworkSync() = default;
  CarNetworkSync(const CarNetworkSync& other) : Component(other) {}

  // Updates per second the service sends and serializes at while a car is in a room.
  static constexpr int kRate = 60;

  bool isMine = false;

  // The last good state received, and the engine time (seconds) it arrived at.
  const CarState& Received() const { return received_; }
  double UpdateTime() const { return updateTime_; }
  // Updates dropped so far, and why the last one was.
  int Dropped() const { return dropped_; }
  const std::string& LastDropReason() const { return lastDrop_; }

  // What a car's owner writes into its view's stream: the state now of `car`, on its body.
  static void Write(const platform::VehicleController& car, const platform::Rigidbody* body,
                    platform::netview::ViewStream& stream);

  void Start() override;
  void FixedUpdate() override;
  void OnSerializeView(platform::netview::ViewStream& stream, bool writing) override;

 private:
  bool InRoom() const;
  void RefreshOwnership();
  void Follow();

  platform::Ref<platform::VehicleController> controller_;
  platform::Ref<platform::Rigidbody> body_;
  platform::Ref<platform::netview::NetworkView> view_;
  CarState received_;
  double updateTime_ = 0.0;
  int dropped_ = 0;
  std::string lastDrop_;
  bool observing_ = false;
  bool updated_ = false;  // a good update has arrived
};

}  // namespace TeamplateGame
