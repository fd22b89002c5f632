#pragma once
// The rope anchor on a car (its RopeAnchor node): every frame it looks straight ahead up to
// 15 m for a tie point (layer "RopePlace") and shows the rope button when it sees one. Tying
// (the button or Space) carries the towed object along at its offset, draws the rope from the
// anchor to the tie point and puts the gearbox in manual one gear lower; untying (the button
// or R) lets it go and gives back the gearbox mode found at tying. Only the local player's
// anchor reacts.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/Event.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Collider;
class LineRenderer;
class VehicleController;
}  // namespace platform

namespace TeamplateGame {

class DrawRope : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(DrawRope)

  static constexpr float kReach = 15.0f;  // metres ahead of the anchor
  // Raised when the local player's car ties a rope.
  static inline platform::Event<> Tied;

  // The last tie point seen: its collider (null once destroyed) and where it was hit.
  struct TieHit {
    platform::Ref<platform::Collider> collider;
    glm::vec3 point{0.0f};
  };

  platform::Ref<platform::LineRenderer> ropeLine;
  platform::Ref<platform::GameObject> othertransform;  // the tie point tied to
  bool isDrawLine = false;
  TieHit currentHit;

  void Awake() override;
  void OnDisable() override;
  void Update() override;
  void LateUpdate() override;

  // Ties to the last tie point seen; refused while tied, when none was seen, or when it is
  // gone or out of reach now.
  bool DrawRopeLine();
  void RemoveRope();
  // How far (on the ground plane) the towed object has been carried since the rope was tied.
  float TowedDistance() const { return towedDistance_; }
  // Sets the car's automatic gearbox.
  void EnableReverseCar(bool value);

 private:
  void Look();
  void DrawLine();
  void MeasureTow();
  platform::VehicleController* Car() const;

  int ropeLayer_ = -1;
  bool automaticAtTie_ = true;
  float towedDistance_ = 0.0f;
  glm::vec3 lastTiePosition_{0.0f};
};

}  // namespace TeamplateGame
