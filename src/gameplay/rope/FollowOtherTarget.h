#pragma once
// On the root of a towable object: while enabled it keeps the world-space offset it had from
// the object it follows when following began (the offset does not turn with it). Its body is
// carried kinematically meanwhile, so nothing builds up speed against the car, and gets its
// own dynamics back when following ends.
#include <glm/vec3.hpp>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace platform {
class Rigidbody;
}

namespace TeamplateGame {

class FollowOtherTarget : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(FollowOtherTarget)

  platform::Ref<platform::GameObject> OtherTransform;
  glm::vec3 Ofsset{0.0f};
  platform::Ref<platform::Rigidbody> rb;
  platform::Ref<platform::Rigidbody> otherRb;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override { Follow(); }
  // Puts this object at the followed one's position plus the offset (also run by the rope
  // before it draws, so the rope never trails the tow by a frame).
  void Follow();

  void SetTarget(platform::GameObject& other);
  // This object's position minus that of `other`.
  glm::vec3 OfssetBetweenObject(const platform::GameObject& other) const;

 private:
  bool wasKinematic_ = false;
  bool carrying_ = false;
};

}  // namespace TeamplateGame
