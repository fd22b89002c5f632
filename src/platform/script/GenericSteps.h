#pragma once
// The engine's own steps: setup, input, the app, outputs and expectations. The step table
// and what each step does are in docs/scripted-runs.md.
#include <optional>
#include <string>

#include "platform/script/StepRegistry.h"

namespace platform::ui {
class Text;
}

namespace platform::script {

void AddGenericSteps(StepRegistry& registry);

// The groups AddGenericSteps adds, one file each.
void AddAppSteps(
    StepRegistry& registry);  // seed size clock wait load-scene relaunch quit screenshot dump-ui log
void AddInputSteps(
    StepRegistry& registry);  // tap press release hold drag slide type select key key-down key-up axis
void AddExpectSteps(StepRegistry& registry);  // expect-*

// For steps the game adds: the Text an expectation on NAME reads (the one on the active
// object, else its first Text child), or null with what was found instead in `why`.
const ui::Text* ShownText(const std::string& name, std::optional<std::string>& why);

}  // namespace platform::script
