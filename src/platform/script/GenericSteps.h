#pragma once
// The engine's own steps: setup, input, the app, outputs and expectations. The step table
// and what each step does are in docs/scripted-runs.md.
#include "platform/script/StepRegistry.h"

namespace platform::script {

void AddGenericSteps(StepRegistry& registry);

// The groups AddGenericSteps adds, one file each.
void AddAppSteps(
    StepRegistry& registry);  // seed size clock wait load-scene relaunch quit screenshot dump-ui log
void AddInputSteps(
    StepRegistry& registry);  // tap press release hold drag slide type select key key-down key-up axis
void AddExpectSteps(StepRegistry& registry);  // expect-*

}  // namespace platform::script
