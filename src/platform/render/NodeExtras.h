#pragma once
// The custom properties a model node was exported with (tag, layer, active, collider,
// trigger, mass and any others), kept for physics and game set-up to read.
#include "platform/core/Component.h"
#include "platform/render/ModelData.h"

namespace platform {

class NodeExtras : public Component {
 public:
  TIDECROSS_CLONEABLE(NodeExtras)
  NodeExtras() = default;
  explicit NodeExtras(NodeExtrasData data) : extras(std::move(data)) {}

  NodeExtrasData extras;
};

}  // namespace platform
