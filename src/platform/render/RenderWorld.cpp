/*
 * Fetches the drawable lists from the current engine's services.
 */
#include "platform/render/RenderWorld.h"

#include "platform/core/Engine.h"

namespace platform {

RenderWorld& CurrentRenderWorld() { return Engine::Current().Service<RenderWorld>(); }

}  // namespace platform
