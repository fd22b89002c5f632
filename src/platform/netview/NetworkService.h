#pragma once
// The engine's connection to online play: owns the room client and, when no server is
// configured, the server started on loopback for it. Pumps the client once a frame in the
// Systems phase (the client's host lives on the main thread) and runs synchronized scene
// loads through the loader the game installs.
#include <cstdint>
#include <functional>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

#include "platform/base/Result.h"
#include "platform/core/Ref.h"
#include "platform/net/EmbeddedServer.h"
#include "platform/net/NetworkSettings.h"
#include "platform/net/RoomClient.h"

namespace platform {
class GameObject;
class Scene;
}  // namespace platform

namespace platform::netview {

class NetworkView;

class NetworkService : private net::RoomEvents {
 public:
  // Made by Service<NetworkService>() inside a running engine; reads the engine's clock.
  NetworkService();
  ~NetworkService();
  NetworkService(const NetworkService&) = delete;
  NetworkService& operator=(const NetworkService&) = delete;

  // Where to connect: --server, the network settings file, or (no server) the embedded
  // server. Takes effect at the next Connect().
  void Configure(net::NetworkSettings settings) { settings_ = std::move(settings); }
  const net::NetworkSettings& Settings() const { return settings_; }

  // Connects the client, starting the embedded server first when no server is set (its
  // port is logged). Fails when the address is bad, the server cannot start or the client
  // is already connecting or connected.
  Result<void> Connect();

  net::RoomClient& Client() { return *client_; }
  // The embedded server's port, or 0 when none runs.
  std::uint16_t EmbeddedPort() const { return embedded_ ? embedded_->Port() : 0; }

  // The game's scene loader for synchronized loads, and the scenes a room may ask for. A
  // scene name comes from another player: one outside `scenes` is logged and not loaded.
  // The loader returns whether the load started; until that scene is active, the room's
  // creations, destructions and calls are held in order, with the newest state of each view.
  using SceneLoader = std::function<bool(const std::string&)>;
  void SetSceneLoader(std::vector<std::string> scenes, SceneLoader loader);
  // The synchronized load under way, if any.
  const std::optional<std::string>& LoadingScene() const { return loading_; }
  // The newest state held for a view during the load, or null.
  const net::Array* HeldState(std::int32_t viewId) const;

  // This client's actor number in the room, or 0 outside one.
  std::int32_t LocalActor() const;
  // The live view with this id, or null.
  NetworkView* FindView(std::int32_t viewId) const;

  // Creates `templatePath` for the room (see NetworkInstantiate).
  GameObject* Instantiate(std::string_view templatePath, glm::vec3 position, glm::quat rotation,
                          std::uint8_t group, net::Array values);

 private:
  friend class NetworkView;
  // A view with an id woke up: false (logged) when another live view holds its id.
  bool Register(NetworkView& view);
  // A view is being destroyed; its owner's own creations go for the whole room.
  void Unregister(NetworkView& view);

  void Pump();
  void SerializeViews();
  void LoadRoomScene(const std::string& scene);
  void OnSceneActive(Scene& scene);
  // Makes the scene hold exactly the room's objects: a view the room no longer has goes, a
  // room object missing here is made, and one already here (the same id) is kept.
  void Reconcile();
  // Destroys a view's object here only (the room has no such object, or no longer).
  void DropLocally(NetworkView& view);
  // Makes the local copy of a room object; null (logged) when the object is malformed.
  GameObject* MakeCopy(const net::NetObject& object);

  void OnJoinedRoom() override;
  void OnLeftRoom() override;
  void OnDisconnected(net::DisconnectCause cause) override;
  void OnInstantiate(const net::NetObject& object) override;
  void OnInstantiateFailed(std::int32_t viewId) override;
  void OnDestroy(std::int32_t viewId) override;
  void OnRemoteCall(const net::RemoteCallInfo& call) override;
  void OnStateUpdate(std::int32_t sender, std::int32_t viewId, const net::Array& values) override;

  net::NetworkSettings settings_;
  std::unique_ptr<net::EmbeddedServer> embedded_;  // outlives the client, which says goodbye to it
  std::unique_ptr<net::RoomClient> client_;
  std::set<std::string, std::less<>> scenes_;
  SceneLoader loader_;
  std::optional<std::string> loading_;
  int sceneLoadedListener_ = -1;
  // Room traffic held during a synchronized load: creations, destructions and calls in order,
  // and the newest state of each view (its sender and values).
  std::vector<std::variant<net::NetObject, std::int32_t, net::RemoteCallInfo>> held_;
  std::map<std::int32_t, std::pair<std::int32_t, net::Array>> heldStates_;
  std::map<std::int32_t, Ref<NetworkView>> views_;
  int pumpSystem_ = -1;
};

// Creates the template at `templatePath` here and for everybody in the room: the new view's
// id, owner (this client) and `values` are set before any Awake of the object. Null (logged)
// when not in a room, the template is unknown or the actor's ids are used up.
GameObject* NetworkInstantiate(std::string_view templatePath, glm::vec3 position, glm::quat rotation,
                               std::uint8_t group, net::Array values);

}  // namespace platform::netview
