/*
 * Replaces a level's local water rise with numbered steps shared through room properties. TakeOver
 * runs from Start, Update and OnJoinedRoom, and on its first success in a room adopts the
 * published step or the base height. After that the master's Update publishes the next step when
 * its time is due, while other members receive steps in OnRoomPropertiesUpdate. Both ways end in
 * Show, which moves the water, sets the gauge and restarts the step timer.
 */
#include "online/RoomWater.h"

#include <cmath>

#include "gameplay/water/IncreaseWater.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/netview/NetworkService.h"

namespace TeamplateGame {

namespace net = platform::net;

std::optional<RoomWater::Step> RoomWater::Published(const net::Properties& room) {
  const auto step = room.find(kStepKey);
  const auto height = room.find(kHeightKey);
  if (step == room.end() || height == room.end()) return std::nullopt;
  const std::int32_t* s = step->second.As<std::int32_t>();
  const float* h = height->second.As<float>();
  // Both values are needed with exactly these types; a negative step or a height that is not
  // finite rejects the pair as a whole.
  if (s == nullptr || h == nullptr || *s < 0 || !std::isfinite(*h)) return std::nullopt;
  return Step{*s, *h};
}

net::RoomClient* RoomWater::Client() const {
  auto* network = platform::FindService<platform::netview::NetworkService>();
  return network != nullptr ? &network->Client() : nullptr;
}

// The height before any rise, whichever of the level's components starts first.
void RoomWater::Awake() { baseHeight_ = transform().Position().y; }

void RoomWater::Start() {
  water_ = gameObject().GetComponent<IncreaseWater>();
  // Kept so that OnDestroy removes the listener from the very client it was added to.
  listening_ = Client();
  if (listening_ != nullptr) listening_->AddListener(this);
  TakeOver();
}

void RoomWater::OnDestroy() {
  if (listening_ != nullptr) listening_->RemoveListener(this);
  listening_ = nullptr;
}

// In a room the local rise gives way to the room's steps; the height before any step is the base.
bool RoomWater::TakeOver() {
  net::RoomClient* client = Client();
  if (!water_ || client == nullptr || !client->InRoom()) return false;
  if (!active_) {
    active_ = true;
    // Whatever rose locally before the room took over goes: the room's step, or the start.
    const auto* room = client->CurrentRoom();
    std::optional<Step> published = room != nullptr ? Published(room->properties) : std::nullopt;
    // Back to step 0 first, so that Show cannot turn down the adopted step as older than the one
    // shown.
    shown_ = {};
    Show(published.value_or(Step{0, baseHeight_}));
  }
  // Tested on each call, not just the first, so a local rise that is switched on later is stopped
  // as well.
  if (water_->isIncreaseWater) {
    water_->StopAllCoroutines();
    water_->isIncreaseWater = false;
  }
  return true;
}

float RoomWater::Rise() const {
  const int i = water_->index;
  return i >= 0 && i < int(water_->valueIncrease.size()) ? water_->valueIncrease[i] : 0.0f;
}

void RoomWater::Update() {
  if (!TakeOver()) return;
  net::RoomClient& client = *Client();
  // Counted on every member, not just the master: if the wait is 20 seconds and the master changes
  // after 15, the new one publishes in about 5.
  sinceStep_ += platform::Time::UnscaledDeltaTime();
  if (!client.IsMasterClient() || Rise() == 0.0f) return;
  const double due = shown_.step == 0 ? water_->startTime : water_->waitTime;
  if (sinceStep_ < due) return;
  // The next step after the room's last one, whoever published it.
  const std::int32_t next = shown_.step + 1;
  // Worked out from the base rather than the present height, so errors don't add up: base 1, rise
  // 0.5 and step 3 give 2.5.
  const float height = baseHeight_ + Rise() * float(next);
  client.SetRoomProperties({{kStepKey, net::Value(next)}, {kHeightKey, net::Value(height)}});
  Show({next, height});
}

void RoomWater::Show(const Step& step) {
  // An equal step passes, so a repeat of the shown one is applied again and restarts the timer,
  // but isn't added to shownSteps_.
  if (step.step < shown_.step) return;  // an older step arriving late
  shown_ = step;
  sinceStep_ = 0.0;
  glm::vec3 position = transform().Position();
  position.y = step.height;
  transform().Position(position);
  if (shownSteps_.empty() || shownSteps_.back().step != step.step)
    shownSteps_.push_back({step.step, transform().Position().y});
  if (platform::ui::Slider* gauge = water_->WaterSlider.Get()) {
    // Full is raised only when the gauge crosses its maximum: with a maximum of 10, going from 8
    // to 10 raises it, and setting 10 again does not.
    const bool wasFull = gauge->Value() >= gauge->MaxValue();
    gauge->Value(Rise() * float(step.step));
    if (!wasFull && gauge->Value() >= gauge->MaxValue()) IncreaseWater::Full.Invoke();
  }
}

void RoomWater::OnRoomPropertiesUpdate(const net::Properties& changed) {
  if (!active_ || !changed.contains(kStepKey)) return;
  const net::RoomClient* client = Client();
  const auto* room = client != nullptr ? client->CurrentRoom() : nullptr;
  // The room's whole property set is preferred, with the changed entries alone used when there is
  // no current room.
  std::optional<Step> published = Published(room != nullptr ? room->properties : changed);
  if (!published) {
    platform::Log::Warning("The room's water step is malformed; the water stays at step {}", shown_.step);
    return;
  }
  Show(*published);
}

void RoomWater::OnJoinedRoom() { TakeOver(); }

}  // namespace TeamplateGame
