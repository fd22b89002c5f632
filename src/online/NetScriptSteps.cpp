#include "online/NetScriptSteps.h"

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "online/RoomWater.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/Protocol.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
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

nlohmann::json Number(const platform::net::Properties& properties, const char* key) {
  const auto found = properties.find(key);
  double value = 0.0;
  if (found == properties.end() || !found->second.AsNumber(value)) return nullptr;
  return value;
}

}  // namespace

nlohmann::json NetReport() {
  nlohmann::json report{{"time", platform::Time::UnscaledNow()}};
  const platform::Scene* scene = platform::SceneManager::GetActiveScene();
  report["scene"] = scene != nullptr ? scene->Name() : "";
  auto* network = platform::FindService<platform::netview::NetworkService>();
  if (network == nullptr) return report;
  const platform::net::RoomClient& client = network->Client();
  const platform::net::Traffic traffic = client.Traffic();
  report["traffic"] = {{"bytesSent", traffic.bytesSent},
                       {"bytesReceived", traffic.bytesReceived},
                       {"datagramsSent", traffic.datagramsSent},
                       {"datagramsReceived", traffic.datagramsReceived}};
  report["actor"] = network->LocalActor();
  const platform::net::RoomState* room = client.InRoom() ? client.CurrentRoom() : nullptr;
  if (room == nullptr) return report;
  report["room"] = room->name;
  report["master"] = room->master;
  nlohmann::json& players = report["players"] = nlohmann::json::array();
  for (const auto& [actor, player] : room->players) {
    const auto ready = player.properties.find("IsPlayerReady");
    const bool* isReady = ready != player.properties.end() ? ready->second.As<bool>() : nullptr;
    players.push_back({{"actor", actor},
                       {"nick", player.nickName},
                       {"pNr", Number(player.properties, platform::net::kPlayerNumberKey)},
                       {"ready", isReady != nullptr && *isReady},
                       {"inactive", player.inactive}});
  }
  nlohmann::json& objects = report["objects"] = nlohmann::json::array();
  for (const auto& [id, object] : room->objects) {
    glm::vec3 at(object.position[0], object.position[1], object.position[2]);
    if (const platform::netview::NetworkView* view = network->FindView(id)) at = view->transform().Position();
    objects.push_back({{"id", id},
                       {"owner", object.owner},
                       {"template", object.templateName},
                       {"pose", {at.x, at.y, at.z}}});
  }
  report["water"] = {{"step", Number(room->properties, RoomWater::kStepKey)},
                     {"height", Number(room->properties, RoomWater::kHeightKey)}};
  return report;
}

void AddNetScriptSteps(StepRegistry& registry) {
  registry.AddExpectation("expect-in-room", "", [](const StepArgs& args) -> CheckFn {
    args.Count(0);
    return [](StepContext&) { return NotInRoom(); };
  });
  registry.Add("net-report", "", [](const StepArgs& args) -> StepFn {
    args.Count(0);
    return [](StepContext&) {
      std::printf("%s\n", NetReport().dump().c_str());
      std::fflush(stdout);
      return StepResult::Pass();
    };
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
