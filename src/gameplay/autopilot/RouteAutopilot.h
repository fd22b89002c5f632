#pragma once
// A driver for acceptance runs and benchmarks: follows a route of waypoints with the player's
// car by holding the "Vertical" and "Horizontal" input axes, so the driving panel's own path
// is the one exercised. Pure pursuit with a speed-dependent look-ahead; the speed comes from
// the curvature ahead, slower while wading; a car that stops against something backs off and
// tries again. The first time the rope button shows (a towable in reach) it presses it and
// drives on with the tow; it never ties again, so an untie by the player stands. When the
// level ends it logs one line with the time taken.
#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace platform {
class GameObject;
class VehicleController;
}  // namespace platform

namespace TeamplateGame {

struct AutopilotCommand {
  float vertical = 0.0f;    // -1..1: throttle up, brake (and reverse) down
  float horizontal = 0.0f;  // -1..1: steering
};

class RouteAutopilot : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(RouteAutopilot)
  static constexpr float kCruiseKmh = 55.0f;
  static constexpr float kWadingKmh = 12.0f;
  static constexpr float kLateralAcceleration = 4.5f;  // m/s^2 the cornering speed allows

  std::vector<glm::vec3> waypoints;
  bool loop = false;
  std::string routeName;

  // The waypoints of a route node (children "Waypoint_<i>" in index order).
  static std::vector<glm::vec3> RouteOf(const platform::GameObject& route);
  // Steering and pedal for a car at `position` heading along `forward` (on the ground plane)
  // at `speedKmh`, given the controller's steering limits. Advances the route progress.
  AutopilotCommand Steer(glm::vec3 position, glm::vec3 forward, float speedKmh, float maxSteerDegrees,
                         float wheelbase, bool wading);
  // The look-ahead point chosen on the last Steer.
  glm::vec3 Target() const { return target_; }
  int Progress() const { return next_; }
  bool Done() const { return done_; }

  void Update() override;
  void OnDisable() override;

 private:
  glm::vec3 PointAlong(int segment, glm::vec3 from, float distance) const;
  float CurvatureAhead(int segment, float distance) const;
  void Advance(glm::vec3 position);
  void ReportEnd();
  void TieWhenOffered();

  int next_ = 0;  // the waypoint being driven towards
  glm::vec3 target_{0.0f};
  bool done_ = false;
  float stuckFor_ = 0.0f;
  float reverseFor_ = 0.0f;
  bool reported_ = false;
  bool tied_ = false;
};

}  // namespace TeamplateGame
