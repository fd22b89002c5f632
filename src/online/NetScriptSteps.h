#pragma once
// Script steps of online play: conditions a run waits for, failing when the wait runs out.
//   expect-in-room     the client is in a room
//   expect-players N   the room holds N players
//   net-report         prints one JSON line: time, scene, traffic, actor, room, master,
//                      players (actor, nick, "pNr", readiness), objects (id, owner, pose), water
#include <nlohmann/json_fwd.hpp>

namespace platform::script {
class StepRegistry;
}

namespace TeamplateGame {

void AddNetScriptSteps(platform::script::StepRegistry& registry);
// What net-report prints, now.
nlohmann::json NetReport();

}  // namespace TeamplateGame
