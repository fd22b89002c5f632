#pragma once
#include <string>

// The autopilot's script step (docs/scripted-runs.md):
//   autopilot [ROUTE]   the player's car follows ROUTE (default: the level's own route, the
//                       shown layout's in challenge play, the map's loop in free play)
//   autopilot off       hands the axes back
namespace platform::script {
class StepRegistry;
}

namespace TeamplateGame {

void AddAutopilotScriptSteps(platform::script::StepRegistry& registry);

// Engages the autopilot on the route named `route` (empty: the level's own); an error text
// when there is no level, car or such route.
std::string EngageAutopilot(const std::string& route);
void DisengageAutopilot();

}  // namespace TeamplateGame
