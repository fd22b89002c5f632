#pragma once
// Script steps of online play: conditions a run waits for, failing when the wait runs out, and
// what a run reads back.
//   expect-in-room            the client is in a room
//   expect-players N          the room holds N players
//   expect-cars N             the scene holds N networked cars (this client's and the copies)
//   expect-chat "text"        a chat line holding the text is shown
//   expect-water-step N       this client's water has been put at the room's step N or later
//   spectate NICK             the car camera follows that player's car (waits up to 5 s for it)
//   net-report                prints one JSON line: time (frame clock), monotonic (the machine's
//                             steady clock, comparable between processes), scene, traffic, actor,
//                             room, master, players (actor, nick, "pNr", readiness), objects (id,
//                             owner, pose), cars (id, owner, pose), chat lines, water (the room's
//                             step and height, and every step this client showed)
//   net-trace D               for D frames, one JSON line a frame: monotonic time, actor and
//                             every networked car as [id, owner, x, y, z] (smoothness figures)
#include <nlohmann/json_fwd.hpp>

namespace platform::script {
class StepRegistry;
}

namespace TeamplateGame {

void AddNetScriptSteps(platform::script::StepRegistry& registry);
// What net-report prints, now.
nlohmann::json NetReport();
// What net-trace prints for one frame.
nlohmann::json NetTrace();

}  // namespace TeamplateGame
