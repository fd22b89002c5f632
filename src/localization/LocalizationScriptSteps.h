#pragma once
// The script steps of localization (docs/scripted-runs.md): scripts name word keys and
// never hold shaped strings.
namespace platform::script {
class StepRegistry;
}

namespace TeamplateGame {

// expect-meaning NAME KEY: NAME shows GetMeaning(KEY) in the current language.
void AddLocalizationScriptSteps(platform::script::StepRegistry& registry);

}  // namespace TeamplateGame
