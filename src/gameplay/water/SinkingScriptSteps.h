#pragma once
// The sinking count's script step (docs/scripted-runs.md):
//   expect-sinking under      the player's car has been counting under water (count above 0)
//   expect-sinking held       the count is where the last passing expect-sinking left it
//   expect-sinking counting   the count is above where the last passing expect-sinking left it
// Each pass keeps the count it saw as the mark for the next.
#include <optional>
#include <string>

namespace platform::script {
class StepRegistry;
}

namespace TeamplateGame {

class Sinking;

void AddSinkingScriptSteps(platform::script::StepRegistry& registry);

// The player's car's sinking probe, if the level has a car with one.
Sinking* PlayerCarSinking();

// nullopt when `count` meets `form` ("under", "held", "counting") against `mark`, else why not.
std::optional<std::string> CheckSinkingCount(const std::string& form, float count, float mark);

}  // namespace TeamplateGame
