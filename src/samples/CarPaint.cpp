/*
 * Finds a car's paint materials by name prefix and passes the owning renderer's copies to a
 * callback.
 */
#include "samples/CarPaint.h"

#include <algorithm>
#include <string>

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"

namespace samples {
namespace {

bool IsBody(const platform::Material* material) {
  return material && material->Name().rfind("Paint", 0) == 0;
}

}  // namespace

void PaintBody(platform::GameObject& car, const std::function<void(platform::Material&)>& paint) {
  using platform::MeshRenderer;
  for (MeshRenderer* renderer : car.GetComponentsInChildren<MeshRenderer>(true)) {
    const auto& shared = renderer->SharedMaterials();
    // Tested on the shared list first, because calling Materials() is what makes the copies; a
    // renderer without body paint must not get that far.
    if (std::none_of(shared.begin(), shared.end(), [](const auto& m) { return IsBody(m.get()); })) continue;
    for (const auto& own : renderer->Materials())  // the first call makes the renderer's copies
      if (IsBody(own.get())) paint(*own);
  }
}

}  // namespace samples
