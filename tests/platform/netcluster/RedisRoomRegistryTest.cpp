// What only the Redis registry does: keys that expire on their own, a password kept out of
// sight, and the behaviour while redis-server is gone and after it comes back. The rules it
// shares with the in-memory registry are in tests/platform/net/RoomRegistryTest.cpp.
#include <gtest/gtest.h>
#include <signal.h>

#include <optional>

#include "platform/base/LogCapture.h"
#include "platform/netcluster/RedisRoomRegistry.h"
#include "support/RedisServerProcess.h"

namespace platform::netcluster {
namespace {

using namespace platform::net;

struct RedisRegistryTest : ::testing::Test {
  ManualClock clock;

  static RedisRegistryConfig Config(const RedisServerProcess& server, std::string password = "") {
    RedisRegistryConfig config;
    config.endpoint.socketPath = server.SocketPath();
    config.prefix = "t";
    config.password = std::move(password);
    return config;
  }
  // Polls until the call answers (bounded by the registry's own socket timeouts).
  template <class T, class Call>
  RegistryResult<T> Run(RedisRoomRegistry& registry, Call call) {
    std::optional<RegistryResult<T>> answer;
    call([&answer](RegistryResult<T> result) { answer = std::move(result); });
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    for (registry.Poll(); !answer && std::chrono::steady_clock::now() < until; registry.Poll())
      registry.WaitForWork(std::chrono::milliseconds(100));
    EXPECT_TRUE(answer.has_value());
    return answer.value_or(RegistryResult<T>{ErrorCode::ServiceUnavailable, "no answer", T{}});
  }
  ErrorCode Beat(RedisRoomRegistry& registry, const std::string& id = "a", std::uint64_t epoch = 1) {
    return Run<Done>(registry,
                     [&](auto done) {
                       registry.Heartbeat(NodeInfo{id, id + ":7777", epoch, 0, 0, 10, 0}, done);
                     })
        .error;
  }
  // Waits until `registry` reports the connection state `up`.
  static bool AwaitConnected(RedisRoomRegistry& registry, bool up) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(15);
    while (registry.Connected() != up && std::chrono::steady_clock::now() < until)
      registry.WaitForWork(std::chrono::milliseconds(100));
    return registry.Connected() == up;
  }
  // Waits until the change feed has subscribed `count` times in all.
  static bool AwaitSubscriptions(RedisRoomRegistry& registry, std::uint64_t count,
                                 std::chrono::milliseconds within = std::chrono::seconds(15)) {
    const auto until = std::chrono::steady_clock::now() + within;
    while (registry.FeedGeneration() < count && std::chrono::steady_clock::now() < until)
      registry.WaitForWork(std::chrono::milliseconds(100));
    return registry.FeedGeneration() >= count;
  }
  static long long Pttl(RedisConnection& admin, const std::string& key) {
    return admin.Command({"PTTL", key}).Integer();
  }
};

TEST_F(RedisRegistryTest, HeartbeatsAndTicketsExpireInRedisOnTheirOwn) {
  RedisServerProcess server;
  ASSERT_TRUE(server.Ready());
  RedisRoomRegistry registry(Config(server), clock);
  auto admin = RedisConnection::Open(Config(server).endpoint, "", std::chrono::seconds(2));
  ASSERT_TRUE(admin.Ok()) << admin.Error();
  ASSERT_EQ(Beat(registry), ErrorCode::None);
  const long long nodeTtl = Pttl(*admin, "t:node:a");
  EXPECT_GT(nodeTtl, kNodeHeartbeatTtlMs - 1000);
  EXPECT_LE(nodeTtl, kNodeHeartbeatTtlMs);

  auto ticket = Run<Ticket>(registry, [&](auto done) {
    registry.IssueTicket({TicketOperation::JoinRoom, "harbour", "Mira"}, done);
  });
  ASSERT_TRUE(ticket.Ok()) << ticket.reason;
  auto keys = admin->Command({"KEYS", "t:ticket:*"});
  ASSERT_EQ(keys.Size(), 1u);
  const long long ticketTtl = Pttl(*admin, std::string(RedisReply::TextOf(keys.Element(0))));
  EXPECT_GT(ticketTtl, kTicketTtlMs - 1000);
  EXPECT_LE(ticketTtl, kTicketTtlMs);
}

TEST_F(RedisRegistryTest, APasswordIsSentButNeverLogged) {
  const std::string password = "tide-7f3a-secret";
  RedisServerProcess server(0, {"--requirepass", password});
  ASSERT_TRUE(server.Ready());
  LogCapture log;
  {
    RedisRoomRegistry right(Config(server, password), clock);
    EXPECT_EQ(Beat(right), ErrorCode::None);
  }
  {
    RedisRoomRegistry wrong(Config(server, "not-it"), clock);
    EXPECT_EQ(Beat(wrong), ErrorCode::ServiceUnavailable);
    RedisRoomRegistry none(Config(server), clock);
    EXPECT_NE(Beat(none), ErrorCode::None) << "no password, no service";
  }
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "authentication failed"));
  for (const std::string& line : log.Lines()) {
    EXPECT_EQ(line.find(password), std::string::npos) << line;
    EXPECT_EQ(line.find("not-it"), std::string::npos) << line;
  }
}

TEST_F(RedisRegistryTest, WhileRedisIsGoneCallsFailAtOnceAndItsReturnIsPickedUp) {
  RedisServerProcess server;
  ASSERT_TRUE(server.Ready());
  RedisRoomRegistry registry(Config(server), clock);
  ASSERT_EQ(Beat(registry), ErrorCode::None);
  ASSERT_EQ(Run<Done>(registry, [&](auto done) { registry.ReserveName("harbour", "a", 1, done); }).error,
            ErrorCode::None);
  ASSERT_TRUE(AwaitSubscriptions(registry, 1));

  server.Kill(SIGKILL);
  // The first call after the loss finds the connection broken; the clock never moves, so
  // every failure here is reported by the registry itself, not by a deadline.
  Beat(registry);
  ASSERT_TRUE(AwaitConnected(registry, false));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Beat(registry), ErrorCode::ServiceUnavailable);

  ASSERT_TRUE(server.Start());
  ASSERT_TRUE(AwaitConnected(registry, true)) << "reconnected within the backoff";
  EXPECT_EQ(Beat(registry), ErrorCode::None);
  // A fresh Redis remembers nothing: the node re-registers what it hosts.
  EXPECT_EQ(Run<Done>(registry, [&](auto done) { registry.ReserveName("harbour", "a", 1, done); }).error,
            ErrorCode::None);
  EXPECT_TRUE(AwaitSubscriptions(registry, 2)) << "the change feed subscribed again";
}

TEST_F(RedisRegistryTest, TheFeedSubscribesAgainAsSoonAsTheCallsReachRedisAgain) {
  RedisServerProcess server;
  ASSERT_TRUE(server.Ready());
  RedisRoomRegistry registry(Config(server), clock);
  ASSERT_EQ(Beat(registry), ErrorCode::None);
  ASSERT_TRUE(AwaitSubscriptions(registry, 1));

  // With no calls meanwhile, only the feed notices the outage, and its backoff grows.
  LogCapture log;
  server.Kill(SIGKILL);
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!log.Contains("next attempt in 4000 ms") && std::chrono::steady_clock::now() < until)
    registry.WaitForWork(std::chrono::milliseconds(100));
  ASSERT_TRUE(log.Contains("next attempt in 4000 ms")) << ::testing::PrintToString(log.Lines());

  ASSERT_TRUE(server.Start());
  Beat(registry);  // finds the call connection broken: it reconnects after its first backoff
  ASSERT_TRUE(AwaitConnected(registry, true));
  EXPECT_TRUE(AwaitSubscriptions(registry, 2, std::chrono::milliseconds(2000)))
      << "the feed followed the calls instead of sleeping out its own 4 s";
}

}  // namespace
}  // namespace platform::netcluster
