#pragma once
// The scripted-run steps of localization (see docs/scripted-runs.md):
//   expect-meaning NAME KEY   NAME shows GetMeaning(KEY) in the language in force, so a
//                             script checks Arabic and Urdu without holding shaped text.
namespace platform::script {
class StepRegistry;
}

namespace TeamplateGame {

void AddLocalizationSteps(platform::script::StepRegistry& registry);

}  // namespace TeamplateGame
