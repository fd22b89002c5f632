/*
 * Keeps a local pose per node and derives world values from it on demand. Setters store local
 * values, converting world input through the parent, then call Changed, which stamps the subtree
 * and marks its cached matrices stale; LocalToWorldMatrix rebuilds them on the next read. A node
 * sits either in its parent's child list or, as a root, in its scene's root list. SetParent moves
 * it between the two and then lets ObjectLifecycle bring component state in line with the new
 * ancestors.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#define GLM_ENABLE_EXPERIMENTAL
#include <glm/gtx/euler_angles.hpp>

#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/internal/ObjectLifecycle.h"

namespace platform {
namespace {

// One counter serves all transforms, so two changes never share a stamp. The first stamp is 1,
// which leaves the initial version of 0 to mean "never changed".
uint64_t NextVersion() {
  static uint64_t counter = 0;
  return ++counter;
}

// The rightmost factor acts first, so this turns about Z, then X, then Y. ToEuler extracts in the
// same YXZ layout; change both together or angles stop round-tripping.
glm::quat FromEuler(glm::vec3 degrees) {
  const glm::vec3 r = glm::radians(degrees);
  return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
         glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

// Maps an angle into 0..360 with 360 excluded. fmod keeps the sign, so -30 stays -30 and becomes
// 330, while 725 becomes 5.
float Wrap360(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  if (wrapped < 0.0f) wrapped += 360.0f;
  // A tiny negative such as -0.000001 rounds to 360 after the addition; snapping makes it 0.
  if (wrapped >= 360.0f - 1e-4f) wrapped = 0.0f;
  return wrapped;
}

glm::vec3 ToEuler(glm::quat rotation) {
  float y = 0.0f;
  float x = 0.0f;
  float z = 0.0f;
  glm::extractEulerAngleYXZ(glm::mat4_cast(rotation), y, x, z);
  return {Wrap360(glm::degrees(x)), Wrap360(glm::degrees(y)), Wrap360(glm::degrees(z))};
}

// A parent flattened to zero on an axis gives a local scale of 0 there instead of infinity or NaN.
float SafeDivide(float a, float b) { return std::abs(b) > 1e-12f ? a / b : 0.0f; }

// The index counts positions after the item is taken out: moving a to 1 in [a, b, c] gives [b, a,
// c]. Out-of-range indices clamp to the ends, and an item not in the list changes nothing.
template <class T>
void MoveTo(std::vector<T>& list, T item, int index) {
  auto found = std::find(list.begin(), list.end(), item);
  if (found == list.end()) return;
  list.erase(found);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, item);
}

// Removes one entry, searching from the end (where teardown and recent objects are).
template <class T>
void EraseFromBack(std::vector<T>& list, T item) {
  // A reverse iterator's base() is one past its element, hence the step by next before converting.
  auto found = std::find(list.rbegin(), list.rend(), item);
  if (found != list.rend()) list.erase(std::next(found).base());
}

}  // namespace

void Transform::LocalPosition(glm::vec3 position) {
  localPosition_ = position;
  Changed();
}

void Transform::LocalRotation(glm::quat rotation) {
  // Kept at unit length so that the matrix built from it is a pure rotation.
  localRotation_ = glm::normalize(rotation);
  Changed();
}

void Transform::LocalScale(glm::vec3 scale) {
  localScale_ = scale;
  Changed();
}

glm::vec3 Transform::Position() const { return glm::vec3(LocalToWorldMatrix()[3]); }

void Transform::Position(glm::vec3 position) {
  // With a parent at (10, 0, 0) scaled by 2, world (14, 0, 0) is stored as local (2, 0, 0).
  localPosition_ =
      parent_ != nullptr ? glm::vec3(parent_->WorldToLocalMatrix() * glm::vec4(position, 1.0f)) : position;
  Changed();
}

// Multiplies quaternions up the chain instead of reading the world matrix, whose axes also carry
// scale. Nothing is cached, so the cost grows with depth.
glm::quat Transform::Rotation() const {
  return parent_ != nullptr ? parent_->Rotation() * localRotation_ : localRotation_;
}

void Transform::Rotation(glm::quat rotation) {
  localRotation_ =
      glm::normalize(parent_ != nullptr ? glm::inverse(parent_->Rotation()) * rotation : rotation);
  Changed();
}

glm::vec3 Transform::EulerAngles() const { return ToEuler(Rotation()); }
void Transform::EulerAngles(glm::vec3 degrees) { Rotation(FromEuler(degrees)); }
glm::vec3 Transform::LocalEulerAngles() const { return ToEuler(localRotation_); }
void Transform::LocalEulerAngles(glm::vec3 degrees) { LocalRotation(FromEuler(degrees)); }

glm::vec3 Transform::Forward() const { return Rotation() * glm::vec3(0.0f, 0.0f, -1.0f); }
glm::vec3 Transform::Right() const { return Rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }
glm::vec3 Transform::Up() const { return Rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }

glm::vec3 Transform::LossyScale() const {
  return parent_ != nullptr ? parent_->LossyScale() * localScale_ : localScale_;
}

// Scales first, then rotates, then translates.
glm::mat4 Transform::LocalMatrix() const {
  return glm::translate(glm::mat4(1.0f), localPosition_) * glm::mat4_cast(localRotation_) *
         glm::scale(glm::mat4(1.0f), localScale_);
}

// Changed marks whole subtrees, so a clear flag means that no ancestor has moved either, and the
// parent chain need not be checked.
glm::mat4 Transform::LocalToWorldMatrix() const {
  if (worldStale_) {
    world_ = parent_ != nullptr ? parent_->LocalToWorldMatrix() * LocalMatrix() : LocalMatrix();
    worldStale_ = false;
  }
  return world_;
}

glm::mat4 Transform::WorldToLocalMatrix() const { return glm::inverse(LocalToWorldMatrix()); }

glm::vec3 Transform::TransformPoint(glm::vec3 point) const {
  return glm::vec3(LocalToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(glm::vec3 point) const {
  return glm::vec3(WorldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(glm::vec3 direction) const { return Rotation() * direction; }

glm::vec3 Transform::InverseTransformDirection(glm::vec3 direction) const {
  return glm::inverse(Rotation()) * direction;
}

void Transform::SetPositionAndRotation(glm::vec3 position, glm::quat rotation) {
  Position(position);
  Rotation(rotation);
}

void Transform::Translate(glm::vec3 delta, bool world) {
  // A local delta is rotated but not scaled, so its length is in world units.
  Position(Position() + (world ? delta : Rotation() * delta));
}

// Multiplying on the right turns about the local axes; on the left it would turn about the
// parent's.
void Transform::Rotate(glm::vec3 eulerDegrees) { LocalRotation(localRotation_ * FromEuler(eulerDegrees)); }

void Transform::LookAt(glm::vec3 worldTarget, glm::vec3 up) {
  const glm::vec3 offset = worldTarget - Position();
  // Within a millionth of a unit of the target there is no direction to normalize, so the rotation
  // stays as it is.
  if (glm::dot(offset, offset) < 1e-12f) return;
  const glm::vec3 direction = glm::normalize(offset);
  if (glm::dot(up, up) < 1e-12f) up = glm::vec3(0.0f, 1.0f, 0.0f);
  // Looking straight along `up` leaves the roll undefined: take another up.
  if (std::abs(glm::dot(direction, glm::normalize(up))) > 0.9999f)
    up = std::abs(direction.z) < 0.9f ? glm::vec3(0.0f, 0.0f, 1.0f) : glm::vec3(1.0f, 0.0f, 0.0f);
  Rotation(glm::quatLookAtRH(direction, up));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  if (parent == this || (parent != nullptr && parent->IsChildOf(*this))) {
    Log::Error("cannot make \"{}\" a child of itself or of its own child", owner_->Name());
    return;
  }
  // The world pose and scene are read before Detach, which clears the links they are derived from.
  const glm::vec3 position = Position();
  const glm::quat rotation = Rotation();
  const glm::vec3 scale = LossyScale();
  Scene* scene = owner_->GetScene();
  Detach();
  if (parent != nullptr) {
    parent_ = parent;
    parent->children_.push_back(this);
  } else {
    owner_->scene_ = scene;
    if (scene != nullptr) scene->roots_.push_back(owner_);
  }
  worldStale_ = true;
  if (worldPositionStays) {
    // A world scale of 6 under a parent scale of 2 becomes a local scale of 3.
    const glm::vec3 parentScale = parent_ != nullptr ? parent_->LossyScale() : glm::vec3(1.0f);
    localScale_ = {SafeDivide(scale.x, parentScale.x), SafeDivide(scale.y, parentScale.y),
                   SafeDivide(scale.z, parentScale.z)};
    localRotation_ =
        glm::normalize(parent_ != nullptr ? glm::inverse(parent_->Rotation()) * rotation : rotation);
    Position(position);
  }
  // Needed even when the local pose is kept, because the new parent alters the world pose of the
  // whole subtree.
  Changed();
  // Comes last because it can run component hooks, which must see the finished hierarchy.
  ObjectLifecycle::Refresh(*owner_);
}

// Leaves the node in neither list; the caller must place it again or free it. For a root this also
// clears the owner's scene.
void Transform::Detach() {
  if (parent_ != nullptr) {
    EraseFromBack(parent_->children_, this);
    parent_ = nullptr;
  } else if (owner_->scene_ != nullptr) {
    EraseFromBack(owner_->scene_->roots_, owner_);
    owner_->scene_ = nullptr;
  }
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= ChildCount()) return nullptr;
  return children_[static_cast<size_t>(index)];
}

int Transform::GetSiblingIndex() const {
  if (parent_ != nullptr) {
    const auto& siblings = parent_->children_;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
  }
  if (owner_->scene_ == nullptr) return 0;
  const auto& roots = owner_->scene_->roots_;
  return static_cast<int>(std::find(roots.begin(), roots.end(), owner_) - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  if (parent_ != nullptr) {
    MoveTo(parent_->children_, this, index);
  } else if (owner_->scene_ != nullptr) {
    MoveTo(owner_->scene_->roots_, owner_, index);
  }
}

// Consumes one segment per pass: "arm/hand" looks for "arm" here, then "hand" below it. The first
// child with a matching name is taken and there is no backtracking into a later sibling of the
// same name.
Transform* Transform::Find(std::string_view pathOrName) const {
  if (pathOrName.empty()) return nullptr;
  const Transform* current = this;
  while (!pathOrName.empty()) {
    const size_t slash = pathOrName.find('/');
    const std::string_view name = pathOrName.substr(0, slash);
    pathOrName = slash == std::string_view::npos ? std::string_view() : pathOrName.substr(slash + 1);
    const auto& children = current->children_;
    auto found = std::find_if(children.begin(), children.end(),
                              [name](const Transform* child) { return child->owner_->Name() == name; });
    if (found == children.end()) return nullptr;
    current = *found;
  }
  return const_cast<Transform*>(current);
}

// Searches a child's whole subtree before its next sibling; this node itself is not tested.
Transform* Transform::FindDeep(std::string_view name) const {
  for (Transform* child : children_) {
    if (child->owner_->Name() == name) return child;
    if (Transform* found = child->FindDeep(name)) return found;
  }
  return nullptr;
}

Transform* Transform::Root() const {
  const Transform* t = this;
  while (t->parent_ != nullptr) t = t->parent_;
  return const_cast<Transform*>(t);
}

// The walk starts at this node, so a transform counts as a child of itself.
bool Transform::IsChildOf(const Transform& ancestor) const {
  for (const Transform* t = this; t != nullptr; t = t->parent_)
    if (t == &ancestor) return true;
  return false;
}

// Visits descendants even if they are already stale: stopping there would leave their Version
// unchanged after a second move.
void Transform::Changed() {
  version_ = NextVersion();
  worldStale_ = true;
  for (Transform* child : children_) child->Changed();
}

}  // namespace platform
