/*
 * Lets a test drive real clients and look afterwards at what happened to them. A Peer hooks its
 * log up to its client, the pump functions service the clients until a condition holds, and that
 * condition typically reads the log or the client's state. Entries pile up for the life of the
 * Peer, so a test interested in one step clears them before it.
 */
#pragma once
// A room-event listener that records what it was told, for loopback tests.
#include <chrono>
#include <functional>
#include <initializer_list>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "platform/net/RoomClient.h"

namespace platform::net {

// How test failures show a server's address.
inline void PrintTo(const HostPort& server, std::ostream* out) { *out << server.host << ':' << server.port; }

}  // namespace platform::net

namespace platform::net::test {

// Callbacks that carry data worth checking store it before adding their name to events, so a name
// found there has its data in place.
struct Recorder : RoomEvents {
  std::vector<std::string> events;  // names in the order they fired
  // Updates are appended one after another, so a room reported twice appears twice; this is a
  // history and not the current list.
  std::vector<RoomListEntry> roomList;
  std::vector<RemoteCallInfo> calls;
  std::vector<NetObject> created;
  std::vector<std::int32_t> destroyed;
  std::vector<PlayerInfo> left;
  std::vector<Array> states;
  // Shared by all the failure callbacks and overwritten by each; the name in events tells which
  // operation failed.
  ErrorCode lastError = ErrorCode::None;
  DisconnectCause cause = DisconnectCause::None;
  int numberingChanges = 0;

  bool Saw(const std::string& name) const {
    return std::find(events.begin(), events.end(), name) != events.end();
  }
  void OnConnectedToMaster() override { events.push_back("connected"); }
  void OnDisconnected(DisconnectCause c) override {
    cause = c;
    events.push_back("disconnected");
  }
  void OnJoinedLobby() override { events.push_back("joinedLobby"); }
  void OnLeftLobby() override { events.push_back("leftLobby"); }
  void OnRoomListUpdate(const std::vector<RoomListEntry>& e) override {
    roomList.insert(roomList.end(), e.begin(), e.end());
    events.push_back("roomList");
  }
  void OnCreateRoomFailed(ErrorCode c, const std::string&) override {
    lastError = c;
    events.push_back("createFailed");
  }
  void OnJoinRoomFailed(ErrorCode c, const std::string&) override {
    lastError = c;
    events.push_back("joinFailed");
  }
  void OnJoinRandomFailed(ErrorCode c, const std::string&) override {
    lastError = c;
    events.push_back("joinRandomFailed");
  }
  void OnOperationFailed(MessageCode, ErrorCode c, const std::string&) override {
    lastError = c;
    events.push_back("opFailed");
  }
  void OnJoinedRoom() override { events.push_back("joinedRoom"); }
  void OnLeftRoom() override { events.push_back("leftRoom"); }
  void OnPlayerEnteredRoom(const PlayerInfo&) override { events.push_back("playerEntered"); }
  void OnPlayerLeftRoom(const PlayerInfo& p) override {
    left.push_back(p);
    events.push_back("playerLeft");
  }
  void OnMasterClientSwitched(const PlayerInfo&) override { events.push_back("masterSwitched"); }
  void OnRoomPropertiesUpdate(const Properties&) override { events.push_back("roomProps"); }
  void OnPlayerPropertiesUpdate(const PlayerInfo&, const Properties&) override {
    events.push_back("playerProps");
  }
  void OnPlayerNumberingChanged() override {
    ++numberingChanges;
    events.push_back("numbering");
  }
  // From here on the callbacks fill their own vectors and add no name to events: Saw() cannot find
  // them, and tests comparing events exactly are not disturbed by them.
  void OnInstantiate(const NetObject& o) override { created.push_back(o); }
  void OnDestroy(std::int32_t id) override { destroyed.push_back(id); }
  void OnRemoteCall(const RemoteCallInfo& c) override { calls.push_back(c); }
  void OnStateUpdate(std::int32_t, std::int32_t, const Array& v) override { states.push_back(v); }
};

// One client with its recorder attached.
struct Peer {
  // The client is given the address of this object's own log, so a Peer has to stay where it was
  // built. The listener goes in before the caller can connect, so the first events are recorded
  // too.
  explicit Peer(ClientSettings settings, const std::string& nick, const Clock* clock = nullptr)
      : client(std::move(settings), clock) {
    client.AddListener(&log);
    client.SetNickName(nick);
    client.SetSendRate(100);
  }
  RoomClient client;
  Recorder log;
};

// Services every client until `done` holds or `timeoutMs` of real time pass (a bound for a
// failing test only); returns `done()`. Each client waits on its socket for traffic instead of
// the loop sleeping.
template <class Peers>
bool PumpEach(const Peers& peers, const std::function<bool()>& done, int timeoutMs) {
  // Measured on the steady clock even when the clients run on a manual one, which may stand still
  // and would then never end the loop.
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < until) {
    // Every client gets its turn before the condition is asked, so one round can carry a message
    // from one client and let another take in earlier traffic.
    for (const auto& p : peers) p->client.Service(1);
    if (done()) return true;
  }
  // Asked once more after the time is up, so a timeout of 0 still gives a true answer. The
  // condition may do work of its own, as LoopbackCluster::Until does by pumping its servers in it.
  return done();
}

// A braced list of peers cannot be deduced by the template above, hence this overload naming the
// type.
inline bool PumpUntil(std::initializer_list<Peer*> peers, const std::function<bool()>& done,
                      int timeoutMs = 3000) {
  return PumpEach(peers, done, timeoutMs);
}

inline bool PumpUntil(const std::vector<std::unique_ptr<Peer>>& peers, const std::function<bool()>& done,
                      int timeoutMs = 3000) {
  return PumpEach(peers, done, timeoutMs);
}

}  // namespace platform::net::test
