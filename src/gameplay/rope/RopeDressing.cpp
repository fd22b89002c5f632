/*
 * Readies a car and a level's towables for rope towing by adding components to nodes found by
 * name. What it adds to draw or follow starts switched off, so nothing changes in play until a
 * rope is tied.
 */
#include "gameplay/rope/RopeDressing.h"

#include <memory>
#include <vector>

#include "gameplay/NodesNamed.h"
#include "gameplay/rope/DrawRope.h"
#include "gameplay/rope/FollowOtherTarget.h"
#include "gameplay/rope/RopeNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"

namespace TeamplateGame::RopeDressing {

// Nothing here looks for components added earlier, so call it once per car.
bool DressAnchor(platform::GameObject& car) {
  platform::Transform* anchor = car.transform().FindDeep(RopeNames::kRopeAnchor);
  if (!anchor) return false;
  auto* line = anchor->gameObject().AddComponent<platform::LineRenderer>();
  line->material = std::make_shared<platform::Material>("Rope", platform::ShaderKind::Unlit);
  line->material->SetColor("_Color", {0.78f, 0.66f, 0.42f, 1.0f});  // hemp
  line->startWidth = line->endWidth = 0.06f;
  line->PositionCount(2);
  line->Enabled(false);
  anchor->gameObject().AddComponent<DrawRope>();
  return true;
}

int DressTowables(platform::GameObject& root) {
  const std::vector<platform::GameObject*> towables = NodesNamed(root, RopeNames::kTowablePrefix);
  // An enabled follower runs Follow every LateUpdate; off, it leaves the towable to its own
  // physics.
  for (platform::GameObject* tow : towables) tow->AddComponent<FollowOtherTarget>()->Enabled(false);
  return int(towables.size());
}

}  // namespace TeamplateGame::RopeDressing
