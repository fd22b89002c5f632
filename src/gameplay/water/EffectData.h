#pragma once
// How an effect object is placed: where, turned and scaled, and how it sorts. A plain record
// kept for the effect tools; no step of play reads it.
#include <glm/vec3.hpp>

#include "platform/core/Ref.h"

namespace platform {
class GameObject;
}

namespace TeamplateGame {

struct EffectData {
  bool m_bFoldoutOpen = true;
  float m_fTimeSec = 0.0f;
  platform::Ref<platform::GameObject> m_goEffect;
  bool m_bTransformFoldout = true;
  glm::vec3 m_goPos{0.0f};
  glm::vec3 m_goRotation{0.0f};
  glm::vec3 m_goScale{1.0f};
  bool m_bSortingFoldout = true;
  int m_SortingLayerID = 0;
  int m_SortingOrder = 0;
};

}  // namespace TeamplateGame
