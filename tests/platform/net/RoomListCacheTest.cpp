// Lobby caches fed by real room-list updates from several rooms.
#include <gtest/gtest.h>

#include "Recorder.h"
#include "platform/net/EmbeddedServer.h"
#include "platform/net/RoomListCache.h"

namespace platform::net {
namespace {

using test::Peer;
using test::PumpUntil;

// A peer that keeps its own copy of the lobby's room list. The nested Feed hears the room-list
// updates, applies them to the owner's cache and counts them in `updates`. Feed reaches its
// Watcher through a raw pointer, so a Watcher must stay at one address once its feed is wired up.
struct Watcher : Peer {
  using Peer::Peer;
  RoomListCache cache;
  int updates = 0;
  struct Feed : RoomEvents {
    // Null until the test sets it. OnRoomListUpdate follows it without a check, so it has to be
    // set before the feed is added as a listener.
    Watcher* owner = nullptr;
    void OnRoomListUpdate(const std::vector<RoomListEntry>& e) override {
      owner->cache.Apply(e);
      ++owner->updates;
    }
  } feed;
};

TEST(RoomListCache, KeepsOnlyJoinableRoomsAndWhatAnUpdateLeavesOut) {
  RoomListCache cache;
  auto entry = [](const char* name, bool open, bool visible, bool removed, int players) {
    RoomListEntry e;
    e.name = name;
    e.open = open;
    e.visible = visible;
    e.removed = removed;
    e.playerCount = players;
    return e;
  };
  cache.Apply(
      {entry("a", true, true, false, 1), entry("b", true, true, false, 1), entry("c", true, true, false, 1)});
  // "a" closes and "b" hides without being marked removed, and both must still go. "c" stays
  // joinable and takes its new count, so one room is left, with 3 players.
  cache.Apply({entry("a", false, true, false, 1), entry("b", true, false, false, 1),
               entry("c", true, true, false, 3)});
  ASSERT_EQ(cache.Rooms().size(), 1u);
  EXPECT_EQ(cache.Rooms().at("c").playerCount, 3);
  cache.Apply({entry("d", true, true, false, 1)});
  EXPECT_EQ(cache.Rooms().size(), 2u);
  // The entry is still open and visible: the removed flag by itself must drop the room.
  cache.Apply({entry("c", true, true, true, 0)});
  EXPECT_EQ(cache.Rooms().count("c"), 0u);
  EXPECT_EQ(cache.Rooms().count("d"), 1u);
}

TEST(RoomListCache, EveryLobbyCacheFollowsClosedHiddenAndEndedRooms) {
  EmbeddedServer server;
  ServerConfig config;
  config.bindAddress = "127.0.0.1";
  // Port 0 lets the system pick a free port, so the real one is read from server.Port() after
  // Start.
  config.port = 0;
  const Result<void> started = server.Start(config);
  ASSERT_TRUE(started) << started.Error();
  ClientSettings settings;
  settings.port = server.Port();

  std::vector<std::unique_ptr<Watcher>> watchers;
  for (const char* nick : {"w1", "w2"}) {
    watchers.push_back(std::make_unique<Watcher>(settings, nick));
    watchers.back()->feed.owner = watchers.back().get();
    watchers.back()->client.AddListener(&watchers.back()->feed);
  }
  Peer closer(settings, "closer"), hider(settings, "hider"), leaver(settings, "leaver"),
      stayer(settings, "stayer");
  std::initializer_list<Peer*> all = {
      watchers[0].get(), watchers[1].get(), &closer, &hider, &leaver, &stayer};
  for (Peer* p : all) p->client.ConnectUsingSettings();
  ASSERT_TRUE(PumpUntil(all, [&] {
    return std::all_of(all.begin(), all.end(), [](Peer* p) { return p->client.IsConnected(); });
  }));
  for (auto& w : watchers) w->client.JoinLobby();
  ASSERT_TRUE(PumpUntil(all, [&] { return watchers[0]->client.InLobby() && watchers[1]->client.InLobby(); }));

  closer.client.CreateRoom("closed-later", {});
  hider.client.CreateRoom("hidden-later", {});
  leaver.client.CreateRoom("ended-later", {});
  stayer.client.CreateRoom("stays", {});
  auto cachesHold = [&](std::size_t n) {
    return std::all_of(watchers.begin(), watchers.end(),
                       [&](auto& w) { return w->cache.Rooms().size() == n; });
  };
  // The caches must reach four before rooms start to go. Otherwise the later wait for one room
  // could be met while the list was still filling.
  ASSERT_TRUE(PumpUntil(all, [&] { return cachesHold(4); }));

  closer.client.SetRoomProperties({}, false);
  hider.client.SetRoomProperties({}, std::nullopt, false);
  leaver.client.LeaveRoom(false);
  ASSERT_TRUE(PumpUntil(all, [&] { return cachesHold(1); }));
  for (auto& w : watchers) EXPECT_EQ(w->cache.Rooms().begin()->first, "stays");

  // An update about another room leaves "stays" where it was.
  int before = watchers[0]->updates;
  // The leaver's first room has ended, so it can host another; both caches go from one room to
  // two.
  leaver.client.CreateRoom("new", {});
  ASSERT_TRUE(PumpUntil(all, [&] { return cachesHold(2); }));
  EXPECT_GT(watchers[0]->updates, before);
  EXPECT_EQ(watchers[0]->cache.Rooms().count("stays"), 1u);
}

}  // namespace
}  // namespace platform::net
