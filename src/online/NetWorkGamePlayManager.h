#pragma once
// The level's answer to a lost connection in an online room: the analytics event, then a
// question offering to leave for home ("Exit_SetText") or to rejoin the room
// ("Rejoin_SetText"). After a rejoin the player drives exactly one car: the networked one the
// room kept, or a new one; a car made locally meanwhile goes. A failed rejoin shows the
// one-button message whose only way on is home. Outside an online room it removes itself.
#include "platform/core/Component.h"
#include "platform/net/RoomEvents.h"

namespace platform {
class GameObject;
namespace net {
class RoomClient;
}
}  // namespace platform

namespace TeamplateGame {

class NetWorkGamePlayManager final : public platform::Component, private platform::net::RoomEvents {
 public:
  TIDECROSS_CLONEABLE(NetWorkGamePlayManager)
  NetWorkGamePlayManager() = default;
  NetWorkGamePlayManager(const NetWorkGamePlayManager& other) : Component(other) {}

  static constexpr const char* kDisconnectEvent = "DissconnectGamePlay";
  static constexpr const char* kMessageKey = "Disconnected__Message";
  static constexpr const char* kExitKey = "Exit_SetText";
  static constexpr const char* kRejoinKey = "Rejoin_SetText";

  void Exit();
  // Reconnects and rejoins the last room as the same actor; the car is settled on joining.
  void RejoinRoom();
  bool Rejoining() const { return rejoining_; }

  void Start() override;
  void OnDestroy() override;

 private:
  void ShowLost();
  void ShowRejoinFailed();
  void KeepOneCar();
  void OnDisconnected(platform::net::DisconnectCause cause) override;
  void OnJoinedRoom() override;
  void OnJoinRoomFailed(platform::net::ErrorCode code, const std::string& message) override;

  platform::net::RoomClient* listening_ = nullptr;
  bool rejoining_ = false;
};

}  // namespace TeamplateGame
