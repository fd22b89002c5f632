/*
 * Drives the player's car along a list of waypoints by injecting values into the control panel's
 * input axes. Each Update gathers the car's pose, speed and water state, lets Steer turn them into
 * a command, replaces that command while backing off an obstacle, and injects the result. Steer
 * works from progress kept between frames: Advance moves next_ along the route, PointAlong picks
 * the point to aim at, and CurvatureAhead limits the speed before bends. The waypoint list must be
 * filled in before the first Update that is meant to drive. Update also ties an offered rope and
 * logs the level's outcome once.
 */
#include "gameplay/autopilot/RouteAutopilot.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>
#include <optional>

#include "gameplay/GamePlayManager.h"
#include "gameplay/controls/CarControlsPanel.h"
#include "gameplay/levels/EndPoint.h"
#include "gameplay/levels/LevelDataManager.h"
#include "gameplay/levels/PreviewTimeLevel.h"
#include "gameplay/rope/DrawRope.h"
#include "gameplay/rope/RopePanel.h"
#include "platform/base/Log.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/WaterVolume.h"
#include "platform/vehicle/VehicleController.h"

namespace TeamplateGame {
namespace {

constexpr const char* kWaypointPrefix = "Waypoint_";
constexpr float kReachedMeters = 4.0f;
constexpr float kWheelbase = 2.7f;

// Drops the height, so that slopes and waypoints placed above the ground do not distort distances
// and angles.
glm::vec3 Flat(glm::vec3 v) { return {v.x, 0.0f, v.z}; }

// The index in a name "Waypoint_<i>", or nullopt.
std::optional<int> WaypointIndex(const std::string& name) {
  if (name.rfind(kWaypointPrefix, 0) != 0) return std::nullopt;
  int index = 0;
  const char* first = name.data() + std::char_traits<char>::length(kWaypointPrefix);
  const char* last = name.data() + name.size();
  const auto [end, error] = std::from_chars(first, last, index);
  // The rest of the name must be a number in full: "Waypoint_12" gives 12, while "Waypoint_" and
  // "Waypoint_3a" are ignored.
  if (error != std::errc() || end != last) return std::nullopt;
  return index;
}

}  // namespace

std::vector<glm::vec3> RouteAutopilot::RouteOf(const platform::GameObject& route) {
  std::vector<std::pair<int, glm::vec3>> found;
  const platform::Transform& parent = route.transform();
  for (int i = 0; i < parent.ChildCount(); ++i) {
    const platform::Transform* child = parent.GetChild(i);
    if (const std::optional<int> index = WaypointIndex(child->gameObject().Name()))
      found.emplace_back(*index, child->Position());
  }
  // Sorted by number, not by child order or text, so 10 comes after 9. Waypoints sharing a number
  // end up in no guaranteed order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::vector<glm::vec3> points;
  points.reserve(found.size());
  for (const auto& [index, point] : found) points.push_back(point);
  return points;
}

// Walks from `from` to the waypoint at segment and on, leg by leg, until distance is used up. With
// that waypoint 4 m away, a distance of 10 and a next leg of 20 m, 6 m remain after the first leg
// and the result lies 6/20 along the second. An open route ends at its last waypoint.
glm::vec3 RouteAutopilot::PointAlong(int segment, glm::vec3 from, float distance) const {
  const int n = static_cast<int>(waypoints.size());
  glm::vec3 at = from;
  for (int step = 0; step < n; ++step) {
    int index = segment + step;
    if (index >= n) {
      if (!loop) return waypoints.back();
      index %= n;
    }
    const glm::vec3 to = waypoints[static_cast<size_t>(index)];
    const float length = glm::length(Flat(to - at));
    // The floor on the divisor avoids 0/0 when two points coincide and no distance is left.
    if (length >= distance) return at + (to - at) * (distance / std::max(length, 1e-4f));
    distance -= length;
    at = to;
  }
  return at;
}

// Adds up the heading changes at the coming waypoints and divides by the length covered, giving
// radians per metre. With legs of 10 m, one right angle and a distance of 25, three legs are read:
// 1.571 / 30 is about 0.052.
float RouteAutopilot::CurvatureAhead(int segment, float distance) const {
  const int n = static_cast<int>(waypoints.size());
  float turned = 0.0f, travelled = 0.0f;
  for (int step = 0; step + 2 < n && travelled < distance; ++step) {
    const int a = segment + step, b = a + 1, c = a + 2;
    if (!loop && c >= n) break;
    const glm::vec3 pa = waypoints[static_cast<size_t>(a % n)], pb = waypoints[static_cast<size_t>(b % n)],
                    pc = waypoints[static_cast<size_t>(c % n)];
    const glm::vec3 u = Flat(pb - pa), v = Flat(pc - pb);
    // Coincident waypoints have no direction, and normalizing a zero vector would give NaN.
    if (glm::length(u) < 1e-3f || glm::length(v) < 1e-3f) continue;
    // Rounding can push the dot product just past 1, where acos returns NaN.
    turned += std::acos(std::clamp(glm::dot(glm::normalize(u), glm::normalize(v)), -1.0f, 1.0f));
    travelled += glm::length(u);
  }
  // The 8 m floor keeps a short stretch from looking like a hairpin: 0.5 rad over 2 m counts as
  // 0.0625, not 0.25.
  return travelled > 0.0f ? turned / std::max(travelled, 8.0f) : 0.0f;
}

// Looks at most six waypoints past next_, so a later stretch of the route that runs close by
// beyond that window cannot capture the car.
void RouteAutopilot::Advance(glm::vec3 position) {
  const int n = static_cast<int>(waypoints.size());
  // The closest of the next few waypoints: a car pushed ahead skips the ones it passed.
  int best = next_;
  float bestDistance = glm::length(Flat(waypoints[static_cast<size_t>(next_)] - position));
  for (int step = 1; step <= 6; ++step) {
    const int index = next_ + step;
    if (index >= n && !loop) break;
    const float d = glm::length(Flat(waypoints[static_cast<size_t>(index % n)] - position));
    if (d < bestDistance) bestDistance = d, best = index % n;
  }
  next_ = best;
  // The nearest waypoint stays the goal until the car is within 4 m of it, measured flat.
  if (bestDistance > kReachedMeters) return;
  if (next_ + 1 < n)
    ++next_;
  else if (loop)
    next_ = 0;
  else
    done_ = true;
}

// Pure pursuit: steers along the arc that passes through a point ahead on the route, then picks a
// speed. Once done_ is set, Advance is no longer called and the car aims at the last waypoint
// while it brakes.
AutopilotCommand RouteAutopilot::Steer(glm::vec3 position, glm::vec3 forward, float speedKmh,
                                       float maxSteerDegrees, float wheelbase, bool wading) {
  if (waypoints.empty()) return {};
  if (!done_) Advance(position);
  const float speed = speedKmh / 3.6f;
  // Grows with speed, because a near target makes a fast car weave: 36 km/h is 10 m/s and gives 10
  // m, while a standing car gets the 6 m minimum.
  const float lookAhead = std::clamp(4.0f + 0.6f * speed, 6.0f, 18.0f);
  target_ = done_ ? waypoints.back() : PointAlong(next_, position, lookAhead);

  // A car pointing straight up or down has no flat heading, so a fixed one stands in.
  const glm::vec3 ahead =
      glm::length(Flat(forward)) > 1e-4f ? glm::normalize(Flat(forward)) : glm::vec3(0, 0, -1);
  const glm::vec3 right(-ahead.z, 0.0f, ahead.x);
  const glm::vec3 toTarget = Flat(target_ - position);
  // The signed angle to the target, positive to the right: with ahead at (0, 0, -1), right is (1,
  // 0, 0).
  const float alpha = std::atan2(glm::dot(toTarget, right), glm::dot(toTarget, ahead));
  // With a wheelbase of 2.7, a target 30 degrees to the side and a 10 m look-ahead this is
  // atan(0.27), about 15 degrees, or half the axis when the lock is 30.
  const float wheel = std::atan(2.0f * wheelbase * std::sin(alpha) / lookAhead);
  AutopilotCommand command;
  command.horizontal = std::clamp(glm::degrees(wheel) / std::max(maxSteerDegrees, 1.0f), -1.0f, 1.0f);

  float wanted = kCruiseKmh;
  // Solves v * v * curvature = lateral acceleration for v, then converts to km/h. The threshold
  // skips straights, where the division would blow up.
  if (const float curvature = CurvatureAhead(next_, 25.0f); curvature > 1e-4f)
    wanted = std::min(wanted, std::sqrt(kLateralAcceleration / curvature) * 3.6f);
  // The order matters: the 15 km/h floor applies to the bend limit alone, and the lines after it
  // may go lower, down to 0 at the end of the route.
  wanted = std::max(wanted, 15.0f);
  if (std::fabs(alpha) > glm::radians(60.0f)) wanted = 12.0f;
  if (wading) wanted = std::min(wanted, kWadingKmh);
  if (done_) wanted = 0.0f;

  // Throttle is full from 6 km/h below the wanted speed and braking full from 8 above it, easing
  // off in between: 3 km/h too slow gives 0.5.
  const float error = wanted - speedKmh;
  if (done_ && speedKmh < 2.0f)
    command.vertical = 0.0f;  // stopped: holding the brake would back the car up
  else
    command.vertical =
        error > 0.0f ? std::clamp(error / 6.0f, 0.0f, 1.0f) : std::clamp(error / 8.0f, -1.0f, 0.0f);
  return command;
}

void RouteAutopilot::Update() {
  platform::GameObject* car = GamePlayManager::PlayerCar();
  const platform::VehicleController* controller =
      car ? car->GetComponent<platform::VehicleController>() : nullptr;
  if (!controller) return;
  const glm::vec3 position = car->transform().Position();
  bool wading = false;
  if (const auto* world = platform::FindService<platform::PhysicsWorld>())
    if (const std::optional<float> surface = platform::WaterVolume::SurfaceHeightAt(*world, position))
      wading = *surface > position.y - 0.1f;
  // Estimates the steering lock at the current speed by blending the two angles: 40 and 10 give 25
  // at half the reference speed. Steer divides by it, so a wrong lock would make the car turn too
  // much or too little.
  const float fade =
      std::clamp(controller->Speed() / std::max(controller->highspeedsteerAngleAtspeed, 1.0f), 0.0f, 1.0f);
  const float maxSteer =
      controller->steerAngle + (controller->highspeedsteerAngle - controller->steerAngle) * fade;
  AutopilotCommand command =
      Steer(position, car->transform().Forward(), controller->Speed(), maxSteer, kWheelbase, wading);

  // Pressed against something: back off for a moment with the wheel the other way.
  const float dt = platform::Time::DeltaTime();
  // Two seconds of asking for more than half throttle below 2 km/h start 1.5 s of reversing, from
  // the next frame on. A single frame that does not meet the condition restarts the count.
  if (reverseFor_ > 0.0f) {
    reverseFor_ -= dt;
    command = {-1.0f, -command.horizontal};
  } else if (command.vertical > 0.5f && controller->Speed() < 2.0f) {
    stuckFor_ += dt;
    if (stuckFor_ > 2.0f) reverseFor_ = 1.5f, stuckFor_ = 0.0f;
  } else {
    stuckFor_ = 0.0f;
  }
  platform::Input::InjectAxis(CarControlsPanel::kVerticalAxis, command.vertical);
  platform::Input::InjectAxis(CarControlsPanel::kHorizontalAxis, command.horizontal);
  TieWhenOffered();
  ReportEnd();
}

void RouteAutopilot::TieWhenOffered() {
  RopePanel* panel = RopePanel::Instance();
  if (tied_ || !panel || !panel->Shown() || !panel->DrawRopeButton) return;
  const DrawRope* anchor = panel->currentDrawRope.Get();
  if (!anchor || anchor->isDrawLine) return;
  // Pressed as the player's tap or Enter would: only while the button is shown and usable.
  panel->DrawRopeButton->OnSubmit();
  // Read back from the anchor, so a press that tied nothing is tried again next frame. Once set,
  // the pilot ties no further rope, even if this one comes undone.
  tied_ = anchor->isDrawLine;
  if (tied_) platform::Log::Info("autopilot: tied the rope");
}

void RouteAutopilot::ReportEnd() {
  const PreviewTimeLevel* timer = PreviewTimeLevel::Instance();
  if (reported_ || !timer || !timer->end) return;
  reported_ = true;
  const LevelDataManager* levels = LevelDataManager::Instance();
  const int position = levels ? levels->LevelPosition() : 0;
  // A position outside the list, including a negative one, which the cast turns into a huge
  // number, gives a limit of 0.
  const float limit = static_cast<size_t>(position) < timer->LevelTimes.size()
                          ? timer->LevelTimes[static_cast<size_t>(position)]
                          : 0.0f;
  const platform::Scene* scene = platform::SceneManager::GetActiveScene();
  const std::string map = scene ? scene->Name() : std::string();
  const GamePlayManager* manager = GamePlayManager::Instance();
  const platform::GameObject* finish = manager ? manager->EndPoint.Get() : nullptr;
  const EndPoint* endPoint = finish ? finish->GetComponent<EndPoint>() : nullptr;
  // targetTime is the time left, so the limit minus it is the time taken: 90 with 30 left is
  // reported as 60 s.
  if (endPoint && endPoint->Finished())
    platform::Log::Info("autopilot: {} level {} finished in {:.1f} s of {:g}", map, position + 1,
                        limit - timer->targetTime, limit);
  else
    platform::Log::Info("autopilot: {} level {} ran out of time ({:g} s)", map, position + 1, limit);
}

// nullopt withdraws the injected values, so the last throttle and steering do not outlast the
// pilot.
void RouteAutopilot::OnDisable() {
  platform::Input::InjectAxis(CarControlsPanel::kVerticalAxis, std::nullopt);
  platform::Input::InjectAxis(CarControlsPanel::kHorizontalAxis, std::nullopt);
}

}  // namespace TeamplateGame
