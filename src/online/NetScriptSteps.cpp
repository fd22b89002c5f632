#include "online/NetScriptSteps.h"

#include <string>

#include "platform/core/Engine.h"
#include "platform/netview/NetworkService.h"
#include "platform/script/StepRegistry.h"

namespace TeamplateGame {

using namespace platform::script;

namespace {

const platform::net::RoomClient* Client() {
  auto* network = platform::FindService<platform::netview::NetworkService>();
  return network != nullptr ? &network->Client() : nullptr;
}

// Why the client is not in a room, or nullopt when it is.
std::optional<std::string> NotInRoom() {
  const platform::net::RoomClient* client = Client();
  if (client == nullptr) return "no networking service is running";
  if (!client->InRoom()) return std::string("not in a room (") + client->StateName() + ")";
  return std::nullopt;
}

}  // namespace

void AddNetScriptSteps(StepRegistry& registry) {
  registry.AddExpectation("expect-in-room", "", [](const StepArgs& args) -> CheckFn {
    args.Count(0);
    return [](StepContext&) { return NotInRoom(); };
  });
  registry.AddExpectation("expect-players", "N", [](const StepArgs& args) -> CheckFn {
    args.Count(1);
    return [n = args.Int(0, 1, 1000)](StepContext&) -> std::optional<std::string> {
      if (std::optional<std::string> why = NotInRoom()) return why;
      const std::size_t players = Client()->PlayerList().size();
      if (players == std::size_t(n)) return std::nullopt;
      return "the room holds " + std::to_string(players) + " players, not " + std::to_string(n);
    };
  });
}

}  // namespace TeamplateGame
