#pragma once
// One water for the whole room, beside the level's IncreaseWater. In a room the local rise
// stops: only the master steps the water, on unscaled time (a member's pause stops nobody's
// water), and publishes each step as "WaterStep" and "WaterHeight" in one room-property
// update. Every member, a late joiner too, puts its water and gauge exactly there, and a new
// master carries on from the last published step. Outside a room it does nothing.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/net/RoomEvents.h"
#include "platform/net/Value.h"

namespace platform::net {
class RoomClient;
}

namespace TeamplateGame {

class IncreaseWater;

class RoomWater final : public platform::Component, private platform::net::RoomEvents {
 public:
  TIDECROSS_CLONEABLE(RoomWater)
  RoomWater() = default;
  RoomWater(const RoomWater& other) : Component(other) {}

  static constexpr const char* kStepKey = "WaterStep";
  static constexpr const char* kHeightKey = "WaterHeight";

  struct Step {
    std::int32_t step = 0;
    float height = 0.0f;
  };
  // The room's published step, when both values are there and sound (a step of 0 or more,
  // a finite height); nullopt otherwise.
  static std::optional<Step> Published(const platform::net::Properties& room);

  // The step this client last put its water at (0 before the first).
  std::int32_t CurrentStep() const { return shown_.step; }
  // Every step this client has put its water at, in order: what a run compares between members.
  const std::vector<Step>& ShownSteps() const { return shownSteps_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  platform::net::RoomClient* Client() const;
  bool TakeOver();
  float Rise() const;
  void Show(const Step& step);
  void OnRoomPropertiesUpdate(const platform::net::Properties& changed) override;
  void OnJoinedRoom() override;

  platform::Ref<IncreaseWater> water_;
  platform::net::RoomClient* listening_ = nullptr;
  float baseHeight_ = 0.0f;
  bool active_ = false;
  Step shown_;
  std::vector<Step> shownSteps_;
  double sinceStep_ = 0.0;  // unscaled seconds since the last step this client saw
};

}  // namespace TeamplateGame
