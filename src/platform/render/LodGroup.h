#pragma once
// Switches a node between its detailed renderers and its "<name>_LOD1" renderers by
// the live camera's distance.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace platform {

class MeshRenderer;

class LodGroup : public Component {
 public:
  TIDECROSS_CLONEABLE(LodGroup)

  float switchDistance = 40.0f;  // metres: beyond it the lower level shows

  // Shows one level; the renderer calls this each frame with the camera's position.
  void Choose(float cameraDistance);
  bool ShowingLow() const { return low_; }

  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetHidden(bool detailHidden);
  bool low_ = false;
};

}  // namespace platform
