#pragma once
// A rigid body: the colliders on its object and its children form its shape (a compound),
// it moves under forces and gravity and writes its pose back to its transform.
#include <cstdint>
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/physics/ShapePtr.h"

class btRigidBody;

namespace platform {

class Collider;
class PhysicsWorld;

// Frozen axes as a bit mask: position X 2, Y 4, Z 8, rotation X 16, Y 32, Z 64 (world axes).
struct RigidbodyConstraints {
  static constexpr int None = 0;
  static constexpr int FreezePositionX = 2;
  static constexpr int FreezePositionY = 4;
  static constexpr int FreezePositionZ = 8;
  static constexpr int FreezeRotationX = 16;
  static constexpr int FreezeRotationY = 32;
  static constexpr int FreezeRotationZ = 64;
  static constexpr int FreezePosition = 14;
  static constexpr int FreezeRotation = 112;
  static constexpr int FreezeAll = 126;
};

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

class Rigidbody : public Component {
 public:
  TIDECROSS_CLONEABLE(Rigidbody)
  Rigidbody();
  Rigidbody(const Rigidbody& other);
  Rigidbody& operator=(const Rigidbody&) = delete;
  ~Rigidbody() override;

  float Mass() const { return mass_; }
  void Mass(float kg);
  float Drag() const { return drag_; }  // linear: velocity loses drag * dt per step
  void Drag(float drag) { drag_ = drag; }
  float AngularDrag() const { return angularDrag_; }
  void AngularDrag(float drag) { angularDrag_ = drag; }
  glm::vec3 CenterOfMass() const { return centerOfMass_; }  // in the object's local space
  void CenterOfMass(glm::vec3 local);
  bool IsKinematic() const { return kinematic_; }
  void IsKinematic(bool kinematic);  // going kinematic stops the body
  bool UseGravity() const { return useGravity_; }
  void UseGravity(bool use);
  int Constraints() const { return constraints_; }
  void Constraints(int mask);

  glm::vec3 Velocity() const;
  void Velocity(glm::vec3 v);
  glm::vec3 AngularVelocity() const;  // rad/s, world
  void AngularVelocity(glm::vec3 w);
  glm::vec3 WorldCenterOfMass() const;
  glm::vec3 GetPointVelocity(glm::vec3 worldPoint) const;

  void AddForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(glm::vec3 localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(glm::vec3 force, glm::vec3 worldPoint, ForceMode mode = ForceMode::Force);
  void AddTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(glm::vec3 localTorque, ForceMode mode = ForceMode::Force);

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  // Moves a kinematic body to this pose during the next step (others see its velocity).
  void MovePosition(glm::vec3 position);
  void MoveRotation(glm::quat rotation);

  // The colliders that make the shape, in compound child order (one destroyed since the last
  // rebuild reads null until the next step rebuilds the shape).
  const std::vector<Ref<Collider>>& ShapeColliders() const { return shapeColliders_; }
  // Rebuilds the shape at the next step (a collider was added, removed or changed).
  void MarkShapeDirty() { shapeDirty_ = true; }

  void OnEnable() override;
  void OnDisable() override;

  // Engine-internal, called by the physics world.
  void SyncToPhysics();
  void ApplyDrag(float dt);
  void SyncFromPhysics();
  btRigidBody* Body() const { return body_.get(); }
  void WorldDestroyed();  // the world goes first: drop every Bullet object

 private:
  void Build();
  void Teardown();
  void UpdateMassProps();
  void ApplyFactors();
  glm::vec3 ModeToForce(glm::vec3 v, ForceMode mode) const;

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  glm::vec3 centerOfMass_{0.0f};
  bool kinematic_ = false;
  bool useGravity_ = true;
  int constraints_ = RigidbodyConstraints::None;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<btRigidBody> body_;
  ShapePtr shape_;  // a compound of the colliders' shapes
  std::vector<Ref<Collider>> shapeColliders_;
  std::unique_ptr<struct PhysicsProxy> proxy_;
  bool shapeDirty_ = true;
  uint64_t writtenVersion_ = 0;
  bool hasMoveTarget_ = false;
  glm::vec3 movePosition_{0.0f};
  glm::quat moveRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 pendingVelocity_{0.0f};
  glm::vec3 pendingAngular_{0.0f};
};

}  // namespace platform
