#include "platform/render/RenderWorld.h"

#include "platform/core/Engine.h"

namespace platform {}  // namespace platform
