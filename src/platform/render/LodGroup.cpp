/*
 * Swaps visibility between an object's own subtree and its "_LOD1" sibling by setting LodHidden on
 * their renderers. Choose decides by distance, SetHidden applies the choice, and low_ remembers
 * the level shown. Enabling starts from the detailed level.
 */
#include "platform/render/LodGroup.h"

#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"

namespace platform {
namespace {
// The renderers of one level: the object's own subtree (detail) or its "_LOD1" sibling's.
Transform* LowLevel(Transform& detail) {
  Transform* parent = detail.Parent();
  const std::string name = detail.gameObject().Name() + "_LOD1";
  return parent ? parent->Find(name) : nullptr;
}
}  // namespace

void LodGroup::SetHidden(bool detailHidden) {
  for (MeshRenderer* r : gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->LodHidden(detailHidden);
  if (Transform* low = LowLevel(transform()))
    for (MeshRenderer* r : low->gameObject().GetComponentsInChildren<MeshRenderer>(true))
      r->LodHidden(!detailHidden);
}

void LodGroup::Choose(float cameraDistance) {
  const bool low = cameraDistance > switchDistance;
  // The subtrees are walked only when the level changes; a distance equal to switchDistance keeps
  // the detail.
  if (low == low_) return;
  low_ = low;
  SetHidden(low);
}

void LodGroup::OnEnable() {
  RenderWorld::Add(Service<RenderWorld>().lodGroups, this);
  low_ = false;
  SetHidden(false);
}

void LodGroup::OnDisable() {
  RenderWorld::Remove(Service<RenderWorld>().lodGroups, this);
  // With no group left to switch it, the low level is no longer held hidden.
  if (Transform* low = LowLevel(transform()))
    for (MeshRenderer* r : low->gameObject().GetComponentsInChildren<MeshRenderer>(true)) r->LodHidden(false);
}

}  // namespace platform
