// Position, rotation and scale of a GameObject, relative to its parent; children in order.
// Forward is local -Z, angles at this interface are in degrees.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string_view>
#include <vector>

namespace platform {

class GameObject;

class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  glm::vec3 LocalPosition() const { return localPosition_; }
  void LocalPosition(glm::vec3 position);
  glm::quat LocalRotation() const { return localRotation_; }
  void LocalRotation(glm::quat rotation);
  glm::vec3 LocalScale() const { return localScale_; }
  void LocalScale(glm::vec3 scale);

  // World space.
  glm::vec3 Position() const;
  void Position(glm::vec3 position);
  glm::quat Rotation() const;
  void Rotation(glm::quat rotation);
  // Euler angles in degrees, 0..360, applied Z then X then Y.
  glm::vec3 EulerAngles() const;
  void EulerAngles(glm::vec3 degrees);
  glm::vec3 LocalEulerAngles() const;
  void LocalEulerAngles(glm::vec3 degrees);

  glm::vec3 Forward() const;  // -Z
  glm::vec3 Right() const;    // +X
  glm::vec3 Up() const;       // +Y
  // World scale, ignoring any shear from rotated, non-uniformly scaled parents.
  glm::vec3 LossyScale() const;

  glm::mat4 LocalToWorldMatrix() const;
  glm::mat4 WorldToLocalMatrix() const;
  glm::vec3 TransformPoint(glm::vec3 point) const;
  glm::vec3 InverseTransformPoint(glm::vec3 point) const;
  // Directions rotate only (no scale).
  glm::vec3 TransformDirection(glm::vec3 direction) const;
  glm::vec3 InverseTransformDirection(glm::vec3 direction) const;

  void SetPositionAndRotation(glm::vec3 position, glm::quat rotation);
  // Moves by `delta`, in local axes unless `world`.
  void Translate(glm::vec3 delta, bool world = false);
  // Rotates about the local axes by Euler degrees.
  void Rotate(glm::vec3 eulerDegrees);
  // Turns so that Forward() points at the target.
  void LookAt(glm::vec3 worldTarget, glm::vec3 up = {0.0f, 1.0f, 0.0f});

  Transform* Parent() const { return parent_; }
  // Re-parents (null: a root of the object's scene). With worldPositionStays the world pose is
  // kept, else the local one. Refuses (and logs) a parent that is this object or below it.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  int ChildCount() const { return static_cast<int>(children_.size()); }
  // The child at `index`, or null when out of range.
  Transform* GetChild(int index) const;
  // Place among the parent's children (or the scene's roots).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  // A descendant by "a/b/c" path, or a direct child by name; null if none.
  Transform* Find(std::string_view pathOrName) const;
  // Any descendant by name, depth first; null if none.
  Transform* FindDeep(std::string_view name) const;
  Transform* Root() const;
  bool IsChildOf(const Transform& ancestor) const;

  GameObject& gameObject() const { return *owner_; }
  // Changes whenever this transform's or an ancestor's pose changes.
  uint64_t Version() const { return version_; }

 private:
  void Changed();  // marks this subtree's world poses stale
  glm::mat4 LocalMatrix() const;
  void Detach();

  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPosition_{0.0f};
  glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 localScale_{1.0f};
  mutable glm::mat4 world_{1.0f};
  mutable bool worldStale_ = true;
  uint64_t version_ = 0;

  friend class ObjectLifecycle;
  friend class GameObject;
};

}  // namespace platform
