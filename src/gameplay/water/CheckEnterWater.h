#pragma once
// The car's water contact, on its WaterSensor trigger. It counts the water colliders it
// overlaps, so a car standing where several volumes meet enters once and leaves once:
// EnterWater when the count goes 0 -> 1, ExitWater when it goes back to 0, StayInWater once per
// physics step while any overlaps. Only the local player's car raises them.
#include <array>
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
}

namespace TeamplateGame {

class CheckEnterWater : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(CheckEnterWater)

  // Game-wide, shared by every car; subscribe while enabled.
  static inline platform::Event<> EnterWater;
  static inline platform::Event<> StayInWater;
  static inline platform::Event<> ExitWater;

  bool isEnteredWater = false;  // true while any water collider overlaps the sensor

  // How many water colliders overlap the sensor now.
  int WaterContacts() const { return count_; }

  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(platform::Collider& other) override;
  void OnTriggerStay(platform::Collider& other) override;
  void OnTriggerExit(platform::Collider& other) override;

 private:
  // The maps' volumes meet four at a time; a fifth overlap is counted but not tracked.
  static constexpr int kTracked = 8;
  bool Counts(const platform::Collider& other) const;
  void Leave();
  void DropVanished();

  struct Contact {
    platform::Ref<platform::Collider> collider;  // reads null once the collider is destroyed
    bool used = false;
  };
  std::array<Contact, kTracked> overlapping_{};
  int count_ = 0;
  int64_t lastStayStep_ = -1;
};

}  // namespace TeamplateGame
