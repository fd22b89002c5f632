/*
 * Lets scripts check, print and watch the state of a networked game. Small helpers look up the
 * client, the networked cars and the chat afresh on each call, so nothing is held across scene
 * changes. NetReport and NetTrace turn that state into JSON, and AddNetScriptSteps registers the
 * steps built on them. Each registration has two stages: the outer function reads the arguments,
 * and the function it returns does the work with a step context. A check gives nullopt when it
 * holds and otherwise the reason it does not.
 */
#include "online/NetScriptSteps.h"

#include <chrono>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "online/CarNetworkSync.h"
#include "online/ChatBox.h"
#include "online/RoomWater.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/net/Protocol.h"
#include "platform/netview/NetworkService.h"
#include "platform/netview/NetworkView.h"
#include "platform/script/StepRegistry.h"
#include "platform/vehicle/VehicleCamera.h"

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

// A missing or non-numeric property becomes JSON null, not 0, so a reader can tell an unset water
// height from a height of zero.
nlohmann::json Number(const platform::net::Properties& properties, const char* key) {
  const auto found = properties.find(key);
  double value = 0.0;
  if (found == properties.end() || !found->second.AsNumber(value)) return nullptr;
  return value;
}

// Three coordinates as a JSON array; the rotation is not included.
nlohmann::json Pose(glm::vec3 at) { return {at.x, at.y, at.z}; }

// The networked cars in the scene, inactive ones too (a second car of one owner is a fault
// wherever it hides).
std::vector<const platform::netview::NetworkView*> Cars() {
  std::vector<const platform::netview::NetworkView*> cars;
  // Cars without a network view, or whose view id is 0, are skipped, so they count neither in the
  // reports nor in expect-cars.
  for (const CarNetworkSync* car : platform::FindObjectsOfType<CarNetworkSync>(true))
    if (const auto* view = car->gameObject().GetComponent<platform::netview::NetworkView>())
      if (view->ViewId() != 0) cars.push_back(view);
  return cars;
}

std::vector<std::string> ChatLines() {
  const ChatBox* chat = platform::FindObjectOfType<ChatBox>(true);
  return chat != nullptr ? chat->messages : std::vector<std::string>{};
}

// Points the car camera at NICK's car; why it cannot, or nullopt when it does.
std::optional<std::string> Spectate(const std::string& nick) {
  // This has to come first: the lines below use Client() and its current room without checking
  // them.
  if (std::optional<std::string> why = NotInRoom()) return why;
  // Zero stands for no match. The loop runs through all players even after a match, because it
  // also gathers the names for the message; if several share the nick, the last one visited is
  // taken.
  std::int32_t actor = 0;
  std::string names;
  for (const auto& [number, player] : Client()->CurrentRoom()->players) {
    if (player.nickName == nick) actor = number;
    names += (names.empty() ? "" : ", ") + player.nickName;
  }
  if (actor == 0) return "no player \"" + nick + "\" in the room (" + names + ")";
  const platform::netview::NetworkView* car = nullptr;
  // Cars() lists inactive cars too, but the camera may only follow one that is active in the
  // scene.
  for (const platform::netview::NetworkView* view : Cars())
    if (view->Owner() == actor && view->gameObject().ActiveInHierarchy()) car = view;
  if (car == nullptr) return "\"" + nick + "\" has no car in this scene";
  auto* camera = platform::FindObjectOfType<platform::VehicleCamera>();
  if (camera == nullptr) return std::string("no car camera is active");
  camera->SetTarget(&car->gameObject());
  return std::nullopt;
}

}  // namespace

// Seconds on a clock that never runs backwards. Only the difference between two readings means
// something; a single value is not a time of day.
double Monotonic() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// The report is filled in stages, and a missing key tells how far it got. Time, monotonic and
// scene are present in each report, traffic and actor need the network service, and everything
// from room onwards needs a joined room. In the menu before joining, for example, there is an
// actor but no players key.
nlohmann::json NetReport() {
  nlohmann::json report{{"time", platform::Time::UnscaledNow()}, {"monotonic", Monotonic()}};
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
    // As gives a null pointer for a value of another type, so an absent or non-boolean property
    // reads as not ready.
    const bool* isReady = ready != player.properties.end() ? ready->second.As<bool>() : nullptr;
    players.push_back({{"actor", actor},
                       {"nick", player.nickName},
                       {"pNr", Number(player.properties, platform::net::kPlayerNumberKey)},
                       {"ready", isReady != nullptr && *isReady},
                       {"inactive", player.inactive}});
  }
  nlohmann::json& objects = report["objects"] = nlohmann::json::array();
  for (const auto& [id, object] : room->objects) {
    // The position in the room state is the fallback for an object with no view here; where a view
    // exists, its transform gives the place this client really shows.
    glm::vec3 at(object.position[0], object.position[1], object.position[2]);
    if (const platform::netview::NetworkView* view = network->FindView(id)) at = view->transform().Position();
    objects.push_back(
        {{"id", id}, {"owner", object.owner}, {"template", object.templateName}, {"pose", Pose(at)}});
  }
  // The objects above come from the room state, these cars from the scene. Comparing the two lists
  // by id reveals a car that exists in only one of them.
  nlohmann::json& cars = report["cars"] = nlohmann::json::array();
  for (const platform::netview::NetworkView* car : Cars())
    cars.push_back(
        {{"id", car->ViewId()}, {"owner", car->Owner()}, {"pose", Pose(car->transform().Position())}});
  report["chat"] = ChatLines();
  nlohmann::json& water = report["water"] = {{"step", Number(room->properties, RoomWater::kStepKey)},
                                             {"height", Number(room->properties, RoomWater::kHeightKey)}};
  nlohmann::json& shown = water["shown"] = nlohmann::json::array();
  // The steps this client shows stand beside the room's own step and height, each as a pair of
  // step and height. An inactive water object is read too, and with none in the scene the list
  // stays empty.
  if (const RoomWater* local = platform::FindObjectOfType<RoomWater>(true))
    for (const RoomWater::Step& step : local->ShownSteps()) shown.push_back({step.step, step.height});
  return report;
}

// A compact snapshot meant for one line per frame. Each car is a flat array of view id, owner, x,
// y and z: view 7 of actor 2 at (1, 0, 3) gives [7, 2, 1.0, 0.0, 3.0]. Without a network service
// the actor is 0.
nlohmann::json NetTrace() {
  nlohmann::json cars = nlohmann::json::array();
  for (const platform::netview::NetworkView* car : Cars()) {
    const glm::vec3 at = car->transform().Position();
    cars.push_back({car->ViewId(), car->Owner(), at.x, at.y, at.z});
  }
  auto* network = platform::FindService<platform::netview::NetworkService>();
  return {{"trace", Monotonic()}, {"actor", network != nullptr ? network->LocalActor() : 0}, {"cars", cars}};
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
      // Output to a pipe or file is buffered; flushing lets a program reading it see the report at
      // once.
      std::fflush(stdout);
      return StepResult::Pass();
    };
  });
  registry.AddExpectation("expect-players", "N", [](const StepArgs& args) -> CheckFn {
    args.Count(1);
    // The number is captured by value because the returned check can run after args is gone.
    return [n = args.Int(0, 1, 1000)](StepContext&) -> std::optional<std::string> {
      if (std::optional<std::string> why = NotInRoom()) return why;
      const std::size_t players = Client()->PlayerList().size();
      // The count must match exactly, so one player too many fails as well.
      if (players == std::size_t(n)) return std::nullopt;
      return "the room holds " + std::to_string(players) + " players, not " + std::to_string(n);
    };
  });
  registry.AddExpectation("expect-cars", "N", [](const StepArgs& args) -> CheckFn {
    args.Count(1);
    return [n = args.Int(0, 1, 1000)](StepContext&) -> std::optional<std::string> {
      if (std::optional<std::string> why = NotInRoom()) return why;
      const std::size_t cars = Cars().size();
      // Also an exact match. Inactive cars are included, so a hidden duplicate makes the check
      // fail.
      if (cars == std::size_t(n)) return std::nullopt;
      return "the scene holds " + std::to_string(cars) + " networked cars, not " + std::to_string(n);
    };
  });
  registry.AddExpectation("expect-chat", "\"text\"", [](const StepArgs& args) -> CheckFn {
    args.Count(1);
    return [text = args.Text(0)](StepContext&) -> std::optional<std::string> {
      const std::vector<std::string> lines = ChatLines();
      // Part of a line is enough, and case matters. Being in a room is not required. On failure
      // the lines are printed as JSON, which keeps their borders and any quotes readable.
      for (const std::string& line : lines)
        if (line.find(text) != std::string::npos) return std::nullopt;
      return "the chat shows " + nlohmann::json(lines).dump();
    };
  });
  registry.AddExpectation("expect-water-step", "N", [](const StepArgs& args) -> CheckFn {
    args.Count(1);
    return [n = args.Int(0, 0, 1000000)](StepContext&) -> std::optional<std::string> {
      const RoomWater* water = platform::FindObjectOfType<RoomWater>();
      if (water == nullptr) return std::string("no room water in this scene");
      // A step already passed still counts, as the water may move on between two checks: at step
      // 5, expecting 3 holds and expecting 7 does not.
      if (water->CurrentStep() >= n) return std::nullopt;
      return "the water is at step " + std::to_string(water->CurrentStep());
    };
  });
  registry.Add("net-trace", "D", [](const StepArgs& args) -> StepFn {
    args.Count(1);
    return [frames = args.Duration(0).frames](StepContext& context) {
      for (std::int64_t i = 0; i < frames; ++i) {
        // The frame runs before the print, so a duration of 3 frames gives 3 lines, the first
        // showing the state after one frame. The flush waits until the loop ends.
        context.Frame();
        std::printf("%s\n", NetTrace().dump().c_str());
      }
      std::fflush(stdout);
      return StepResult::Pass();
    };
  });
  // An action that waits: the car may not have reached this client yet.
  registry.Add("spectate", "NICK", [](const StepArgs& args) -> StepFn {
    args.Count(1);
    return [nick = args.Text(0)](StepContext& context) {
      constexpr int kFrames = 300;
      std::optional<std::string> why;
      // Spectate is tried before the frame limit is tested, so the car gets a last chance after
      // the final wait: up to 300 frames pass and up to 301 attempts are made. Success empties why
      // and ends the loop at once; otherwise the step fails with the reason from the last attempt.
      for (int frame = 0; (why = Spectate(nick)) && frame < kFrames; ++frame) context.Frame();
      return why ? StepResult::Fail(*why) : StepResult::Pass();
    };
  });
}

}  // namespace TeamplateGame
