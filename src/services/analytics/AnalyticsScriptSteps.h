#pragma once
// Script steps over the engine's analytics:
//   expect-events NAME...   these events were stored since the last expect-events, in this order
//                           (others between them allowed)
//   expect-no-event NAME    no event of that name was stored since the last expect-events
#include "platform/script/StepRegistry.h"

namespace TeamplateGame {

void AddAnalyticsScriptSteps(platform::script::StepRegistry& registry);

}  // namespace TeamplateGame
