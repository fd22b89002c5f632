#pragma once
// Painting a car's body: each "Paint..." material is changed through its renderer's own copy,
// never the model's cached one, so every other car of the same model keeps its colour.
#include <functional>

#include "platform/render/Material.h"

namespace platform {
class GameObject;
}  // namespace platform

namespace samples {

// Calls `paint` on the renderer's own copy of each body material ("Paint", "PaintMatte", ...)
// below `car`; renderers without one keep sharing.
void PaintBody(platform::GameObject& car, const std::function<void(platform::Material&)>& paint);

}  // namespace samples
