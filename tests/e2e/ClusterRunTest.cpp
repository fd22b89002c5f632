// The online run through a cluster: two `tidecross-server` nodes share one Redis registry and the
// four players of the synced-lobby run come in on different nodes. The room lives on one node,
// so the players on the other are redirected there; what every player sees must be what it sees
// with one server.
#include <algorithm>
#include <random>

#include "ClusterNodes.h"
#include "HostNetwork.h"
#include "SyncLobbyReports.h"
#include "support/RedisServerProcess.h"

namespace e2e {
namespace {

using nlohmann::json;

// A cluster of two nodes: node "a" is the fixture's server (read with the players) and node
// "b" takes its log to a file. What the registry holds is read with `--cluster-status`.
class Cluster : public OnlineRun {
 protected:
  // Starts both nodes, each bound to its address on the port given (0: a free one).
  void StartNodes(const std::vector<std::string>& a, const std::vector<std::string>& b) {
    server_ = std::make_unique<GameProcess>("a", TIDECROSS_SERVER_BINARY, a);
    ASSERT_TRUE(ReadUntil(
        {server_.get()}, [&] { return ServerPort() != 0; }, Clock::now() + kStall))
        << server_->Output();
    nodeB_ = std::make_unique<NodeProcess>(b, (logs_ / "b.log").string());
    portB_ = nodeB_->ReadPort();
    ASSERT_NE(portB_, 0) << nodeB_->Log();
  }

  virtual std::string Status() {
    return ClusterStatus(registry_, (logs_ / "status.log").string(), registryOptions_);
  }

  // Reads the players until the registry counts `a` and `b` clients on the nodes ("2/16").
  bool UntilCounted(const std::string& a, const std::string& b) {
    std::string status;
    auto next = Clock::now();
    const bool counted = Until([&] {
      if (Clock::now() < next) return false;
      next = Clock::now() + std::chrono::milliseconds(250);
      status = Status();
      return StatusColumn(status, "a", 2) == a && StatusColumn(status, "b", 2) == b;
    });
    if (!counted) ADD_FAILURE() << "the registry never counted " << a << " and " << b << ":\n" << status;
    return counted;
  }

  std::string registry_;
  std::vector<std::string> registryOptions_;  // every registry client's options besides the address
  TempFolder logs_;
  std::unique_ptr<NodeProcess> nodeB_;
  std::uint16_t portB_ = 0;
};

// Both nodes and Redis on loopback; b takes four times a's clients, so with as many players on
// each the registry places a room on b.
class ClusterRun : public Cluster {
 protected:
  void SetUp() override {
    ASSERT_TRUE(redis_.Ready()) << "redis-server did not start (scripts/install-deps provides it)";
    registry_ = redis_.Address();
    StartNodes(NodeArgs(registry_, "a", "127.0.0.1", 0, 16), NodeArgs(registry_, "b", "127.0.0.1", 0, 64));
  }

  RedisServerProcess redis_;
};

TEST_F(ClusterRun, FourPlayersOnTwoNodesMeetInOneRoomChatAndOneRejoinsAfterGoingDark) {
  const double loss = LongRun() ? 0.05 : 0.0;
  // Ana and Badr come in on a, Cai and Dana on b, where the room will be: Dana's way to it is
  // her own proxy, the one that goes dark. Badr and Dana play on a phone held upright.
  Player& ana = AddPlayer("Ana", kLooks[0], loss);
  Player& badr = AddPlayer("Badr", kLooks[1], loss);
  Player& cai = AddPlayer("Cai", kLooks[2], loss, "", portB_);
  Player& dana = AddPlayer("Dana", kLooks[3], loss, "timeout_ms = 2000\n", portB_);
  ASSERT_FALSE(HasFatalFailure());
  Launch(
      ana,
      FromTheSyncedLobby({"../cluster/placed", "sync-host", "drive", "look", "say", "hear", "wait-rejoin"}),
      FourPlayerValues("Ana", 11,
                       {{"WATCH", "Badr"}, {"SAY", "hello harbour"}, {"AFTER", "joined the game"}}));
  Launch(badr, FromTheSyncedLobby({"sync-guest", "drive", "look", "say", "hear", "wait-rejoin"}),
         FourPlayerValues("Badr", 12,
                          {{"WATCH", "Ana"},
                           {"SAY", "مرحبا بالجميع"},
                           {"AFTER", "hello harbour : Ana"},
                           {"SIZE", "720x1280"}}));
  Launch(cai, FromTheSyncedLobby({"sync-guest", "drive", "hear", "wait-rejoin"}),
         FourPlayerValues("Cai", 13));
  Launch(dana, FromTheSyncedLobby({"sync-guest", "drive", "hear", "dark"}),
         FourPlayerValues("Dana", 14, {{"SIZE", "720x1280"}}));

  // Everybody is in a lobby: a is four times as loaded as b, and Ana's create goes to b.
  ASSERT_TRUE(UntilCounted("2/16", "2/64"));
  ana.Signal("placed");
  ASSERT_TRUE(Until([&] { return !ana.Reports(InRoom).empty(); }));
  const std::string room = (*ana.Reports(InRoom).front())["room"];
  EXPECT_EQ(StatusColumn(Status(), room, 1), "b") << Status();
  for (Player* guest : {&badr, &cai, &dana}) guest->Signal("room-made");

  // Everybody drives and shows both messages, in the same order.
  const std::vector<Player*> everyone{&ana, &badr, &cai, &dana};
  ASSERT_TRUE(Until([&] {
    return std::all_of(everyone.begin(), everyone.end(),
                       [&](Player* p) { return !p->Reports(HeardBoth).empty(); });
  }));
  // All four play on b; a keeps none of them.
  EXPECT_EQ(StatusColumn(Status(), room, 2), "4/4") << Status();
  EXPECT_EQ(StatusColumn(Status(), "a", 2), "0/16") << Status();
  ExpectOneChatInOneRoom(everyone);

  Away away;
  GoDarkAndRejoin(
      dana, {&ana, &badr, &cai}, [this](const std::function<bool()>& done) { return Until(done); }, away);
  if (HasFatalFailure()) return;
  ExpectAllPassed();
  ExpectTheRunsEnd({&ana, &badr, &cai}, everyone, away);
}

// Hosts of their own: node a on 10.77.0.2, node b on 10.77.0.3, each advertising its address,
// Redis on the hub both reach, and two players on a third host. Ana comes in on a, whose four
// places make b the room's node, and follows her redirect across the network; Badr comes in on
// b; they meet, drive and film each other's cars.
class ClusterHosts : public Cluster {
 protected:
  static constexpr int kPort = 7777;
  void SetUp() override {
    // Network namespaces need root, as the install scripts this suite runs after do.
    ASSERT_EQ(::geteuid(), 0u) << "the hosts run makes network namespaces: run the tests as root";
    network_ = std::make_unique<HostNetwork>(std::to_string(::getpid()), "10.77.0");
    const std::string a = network_->AddHost("a", 2), b = network_->AddHost("b", 3);
    network_->AddHost("c", 4);
    ASSERT_TRUE(network_->Ok()) << network_->Steps();
    network_->On("hub", [&] { redis_ = std::make_unique<RedisServerProcess>(6379, Bind("10.77.0.1")); });
    ASSERT_TRUE(redis_ && redis_->Ready()) << "redis-server did not start on the hub";
    ASSERT_TRUE(RequirePassword());
    registry_ = "redis://10.77.0.1:6379";
    auto node = [&](const std::string& id, const std::string& host, int places) {
      std::vector<std::string> args = NodeArgs(registry_, id, host, kPort, places);
      args.insert(args.end(), {"--advertise", host + ":" + std::to_string(kPort)});
      args.insert(args.end(), registryOptions_.begin(), registryOptions_.end());
      return args;
    };
    // Each node forks on its own host.
    std::vector<std::string> argsA = node("a", a, 4), argsB = node("b", b, 64);
    network_->On("a", [&] { server_ = std::make_unique<GameProcess>("a", TIDECROSS_SERVER_BINARY, argsA); });
    network_->On("b", [&] { nodeB_ = std::make_unique<NodeProcess>(argsB, (logs_ / "b.log").string()); });
    ASSERT_TRUE(server_ && nodeB_) << network_->Steps();
    ASSERT_TRUE(ReadUntil(
        {server_.get()}, [&] { return ServerPort() != 0; }, Clock::now() + kStall))
        << server_->Output();
    portB_ = nodeB_->ReadPort();
    ASSERT_EQ(portB_, kPort) << nodeB_->Log();
    hosts_ = {{"a", a}, {"b", b}};
  }
  static std::vector<std::string> Bind(const std::string& address) { return {"--bind", address}; }
  // Redis refuses other hosts unless it has a password: a fresh one, in a file only this user
  // reads, given to Redis on its input and to the nodes as their password file (never on a
  // command line, where every user of the machine could read it).
  bool RequirePassword() {
    const std::filesystem::path file = logs_ / "registry-password";
    std::random_device random;
    std::ofstream(file) << std::hex << random() << random() << random() << random();
    std::filesystem::permissions(file,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    registryOptions_ = {"--registry-password-file", file.string()};
    const std::string set = "redis-cli -s '" + redis_->SocketPath() + "' -x CONFIG SET requirepass < '" +
                            file.string() + "' > /dev/null";
    const bool done = std::system(set.c_str()) == 0;
    EXPECT_TRUE(done) << set;
    return done;
  }
  // The status tool asks Redis from the hub.
  std::string Status() override {
    std::string status;
    network_->On("hub", [&] { status = Cluster::Status(); });
    return status;
  }
  // The player comes in on `node`, named by its address.
  void ComeInOn(const Player& player, const std::string& node) {
    std::ofstream(player.data / "NetworkSettings") << "server = " << hosts_[node] << ":" << kPort << "\n";
  }

  std::unique_ptr<HostNetwork> network_;
  std::unique_ptr<RedisServerProcess> redis_;
  std::map<std::string, std::string> hosts_;
};

TEST_F(ClusterHosts, APlayerOnAThirdHostIsRedirectedToTheRoomsNodeAndMeetsTheOther) {
  Player& ana = AddPlayer("Ana", kLooks[0], 0.0, "", kEmbedded);
  Player& badr = AddPlayer("Badr", kLooks[1], 0.0, "", kEmbedded);
  ASSERT_FALSE(HasFatalFailure());
  ComeInOn(ana, "a");
  ComeInOn(badr, "b");
  auto values = [](const std::string& nick, const std::string& watch) {
    std::map<std::string, std::string> all = Values(nick, nick == "Ana" ? 41 : 42, 2);
    all["WATCH"] = watch;
    return all;
  };
  network_->On("c", [&] {
    Launch(ana, {"home-online", "sync-login", "../cluster/placed", "sync-host", "drive", "look", "hold"},
           values("Ana", "Badr"));
    Launch(badr, {"home-online", "sync-login", "sync-guest", "drive", "look"}, values("Badr", "Ana"));
  });
  ASSERT_TRUE(UntilCounted("1/4", "1/64"));
  ana.Signal("placed");
  ASSERT_TRUE(Until([&] { return !ana.Reports(InRoom).empty(); }));
  const std::string room = (*ana.Reports(InRoom).front())["room"];
  EXPECT_EQ(StatusColumn(Status(), room, 1), "b") << Status();
  badr.Signal("room-made");
  // Badr's run ends after his picture of Ana's car; then Ana may go.
  ASSERT_TRUE(Until([&] { return badr.game->Exited(); }));
  ana.Signal("done");
  ExpectAllPassed();
  auto driving = [](const json& report) { return report.value("cars", json::array()).size() == 2; };
  ASSERT_FALSE(ana.Reports(driving).empty()) << Outputs();
  ASSERT_FALSE(badr.Reports(driving).empty()) << Outputs();
  const json& host = *ana.Reports(driving).front();
  const json& guest = *badr.Reports(driving).front();
  EXPECT_EQ(guest["room"], room);
  EXPECT_EQ(guest["master"], host["actor"]);
  EXPECT_EQ(guest["players"].size(), 2u);
  EXPECT_EQ(StatusColumn(Status(), "a", 2), "0/4") << "Ana left a for b: " << Status();
}

}  // namespace
}  // namespace e2e
