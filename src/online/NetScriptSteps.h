#pragma once
// Script steps of online play: conditions a run waits for, failing when the wait runs out.
//   expect-in-room     the client is in a room
//   expect-players N   the room holds N players
namespace platform::script {
class StepRegistry;
}

namespace TeamplateGame {

void AddNetScriptSteps(platform::script::StepRegistry& registry);

}  // namespace TeamplateGame
