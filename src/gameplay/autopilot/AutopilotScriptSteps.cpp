/*
 * Lets scripts engage or remove the autopilot and check the player's rope. Engaging finds a route
 * object, reads its waypoints and puts them on a RouteAutopilot whose object has a fixed name, by
 * which a later engage or "off" finds it again. Results travel as text: an empty string means
 * engaged, and for the rope nullopt means the expectation holds. For both script entries the outer
 * lambda reads the arguments and returns the function that does the work.
 */
#include "gameplay/autopilot/AutopilotScriptSteps.h"

#include <fmt/format.h>

#include <optional>

#include "gameplay/GamePlayManager.h"
#include "gameplay/autopilot/RouteAutopilot.h"
#include "gameplay/rope/DrawRope.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/script/StepRegistry.h"

namespace TeamplateGame {
namespace {

constexpr const char* kAutopilotObject = "Autopilot";
constexpr const char* kRoute = "Route";
// Counts the retries after the first attempt, so a step makes at most 121 attempts.
constexpr int kWaitForCarFrames = 120;

// A route of the active scene's map: the root named after the scene, else (a scene built from
// another map, as the online ones are from "FullMap") the root that holds it.
const platform::GameObject* NamedRoute(const std::string& name) {
  const platform::Scene* scene = platform::SceneManager::GetActiveScene();
  if (scene == nullptr) return nullptr;
  // Once a root named after the scene is found its answer is final: a route missing there is not
  // looked for under the other roots.
  if (const platform::GameObject* map = platform::Find(scene->Name())) {
    const platform::Transform* route = map->transform().FindDeep(name);
    return route ? &route->gameObject() : nullptr;
  }
  for (const platform::GameObject* root : scene->RootObjects())
    if (const platform::Transform* route = root->transform().FindDeep(name)) return &route->gameObject();
  return nullptr;
}

// The shown layout's route, or the map's own (a free map's loop).
const platform::GameObject* LevelRoute(const GamePlayManager& manager, bool& loop) {
  if (const platform::GameObject* layouts = manager.Levels.Get(); layouts && layouts->ActiveInHierarchy()) {
    for (int i = 0; i < layouts->transform().ChildCount(); ++i) {
      const platform::GameObject& layout = layouts->transform().GetChild(i)->gameObject();
      // The first active child counts as the shown layout. If it has no route the result is null,
      // with no fallback to the map's loop.
      if (!layout.ActiveSelf()) continue;
      const platform::Transform* route = layout.transform().Find(kRoute);
      loop = false;
      return route ? &route->gameObject() : nullptr;
    }
  }
  // Reached when no layout is shown; the car then goes round and round instead of stopping at the
  // last waypoint.
  loop = true;
  return NamedRoute(kRoute);
}

// The rope anchor on the player's car, or why there is none.
const DrawRope* PlayerAnchor(std::string& why) {
  const platform::GameObject* car = GamePlayManager::PlayerCar();
  const DrawRope* anchor = car ? car->GetComponentInChildren<DrawRope>(true) : nullptr;
  if (!anchor) why = car ? "the player's car has no rope anchor" : "no player's car in this scene";
  return anchor;
}

// "tied [METRES]" or "untied": nullopt when the player's rope is so.
std::optional<std::string> CheckRope(bool tied, float metres) {
  std::string why;
  const DrawRope* anchor = PlayerAnchor(why);
  if (!anchor) return why;
  // The message names the actual state, which is the opposite of the expected one.
  if (anchor->isDrawLine != tied) return std::string(tied ? "the rope is untied" : "the rope is tied");
  // "tied" without a distance arrives here with metres at 0, which a towed distance of 0 already
  // meets.
  if (tied && anchor->TowedDistance() < metres)
    return fmt::format("towed {:.1f} m of {:g}", anchor->TowedDistance(), metres);
  return std::nullopt;
}

}  // namespace

std::string EngageAutopilot(const std::string& routeName) {
  const GamePlayManager* manager = GamePlayManager::Instance();
  if (!manager || !manager->CurrentCar()) return "no player's car in this scene";
  bool loop = false;
  // A route given by name leaves loop false, so it is driven once to its end even if it is the one
  // the map uses as its loop.
  const platform::GameObject* route = routeName.empty() ? LevelRoute(*manager, loop) : NamedRoute(routeName);
  if (!route)
    return "no route " + (routeName.empty() ? std::string("for this level") : "\"" + routeName + "\"");
  std::vector<glm::vec3> points = RouteAutopilot::RouteOf(*route);
  if (points.size() < 2) return "the route \"" + route->Name() + "\" has fewer than two waypoints";
  // The previous pilot goes only after the new route has proved usable, so a failed call leaves it
  // driving. It has to go before the new object is created, because both carry the same name.
  DisengageAutopilot();
  auto* pilot = platform::GameObject::Create(kAutopilotObject)->AddComponent<RouteAutopilot>();
  pilot->waypoints = std::move(points);
  pilot->loop = loop;
  pilot->routeName = routeName.empty() ? std::string(kRoute) : routeName;
  return {};
}

void DisengageAutopilot() {
  // Immediate destruction frees the name at once; the pilot's OnDisable is what releases the input
  // axes.
  if (platform::GameObject* pilot = platform::Find(kAutopilotObject)) platform::DestroyImmediate(pilot);
}

void AddAutopilotScriptSteps(platform::script::StepRegistry& registry) {
  using namespace platform::script;
  registry.Add("autopilot", "[ROUTE] | off", [](const StepArgs& args) -> StepFn {
    args.Count(0, 1);
    const bool off = args.Size() == 1 && args.Is(0, "off");
    std::string route = args.Size() == 1 && !off ? args.Name(0) : std::string();
    return [off, route](StepContext& context) {
      if (off) {
        DisengageAutopilot();
        context.Frame();
        return StepResult::Pass();
      }
      // A level that has just loaded puts its car down at its first frame.
      std::string why = EngageAutopilot(route);
      // Each error is retried, not just the missing car, so a misspelled route also takes the full
      // 120 frames to fail.
      for (int frame = 0; !why.empty() && frame < kWaitForCarFrames; ++frame) {
        context.Frame();
        why = EngageAutopilot(route);
      }
      if (!why.empty()) return StepResult::Fail(why);
      context.Frame();
      return StepResult::Pass();
    };
  });
  registry.AddExpectation("expect-rope", "tied [METRES] | untied", [](const StepArgs& args) -> CheckFn {
    args.Count(1, 2);
    const bool tied = args.Is(0, "tied");
    if (!tied && !args.Is(0, "untied")) args.Fail("expected \"tied\" or \"untied\"");
    // Narrows the earlier limit of two arguments to one, so "untied 5" is rejected.
    if (!tied) args.Count(1);
    const float metres = args.Size() == 2 ? args.Number(1) : 0.0f;
    if (metres < 0.0f) args.Fail("a distance is never negative");
    return [tied, metres](StepContext&) { return CheckRope(tied, metres); };
  });
}

}  // namespace TeamplateGame
