// The engine's network service: where it connects, its pump and the room's scene loads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/netview/NetworkService.h"
#include "support/HeadlessWorld.h"

namespace platform::netview {
namespace {

// Runs the network service inside a headless engine: with no server set it starts an embedded one
// and connects to its port, a configured address is taken or refused, and a level load reaches the
// game's loader only for a listed scene. StepUntil joins engine frames with a short socket wait,
// so a test can wait for answers that come from the server's thread.
class NetworkServiceTest : public ::testing::Test {
 protected:
  // Steps frames (the service pumps the client in each) until `done`; the client also waits
  // on its socket a little per frame so the server thread's answers are there.
  bool StepUntil(const std::function<bool()>& done) {
    return world.StepUntil([&] {
      service().Client().Service(1);
      return done();
    });
  }
  NetworkService& service() { return world.engine().Service<NetworkService>(); }

  test::HeadlessWorld world;
};

TEST_F(NetworkServiceTest, WithNoServerSetItStartsOneHereAndTheFramesConnectToIt) {
  // The capture has to exist before Connect(), which logs the port of the server it starts.
  LogCapture log;
  ASSERT_TRUE(service().Connect());
  ASSERT_NE(service().EmbeddedPort(), 0);
  EXPECT_EQ(service().Client().Settings().host, "127.0.0.1");
  EXPECT_EQ(service().Client().Settings().port, service().EmbeddedPort());
  EXPECT_TRUE(log.Contains("port " + std::to_string(service().EmbeddedPort())));
  ASSERT_TRUE(StepUntil([&] { return service().Client().IsConnected(); }))
      << "the Systems phase pumps the client";

  const Result<void> again = service().Connect();
  EXPECT_FALSE(again) << "a second connect while connected";
  EXPECT_FALSE(again.Error().empty());
}

TEST_F(NetworkServiceTest, AServerAddressIsUsedAsGivenAndABadOneIsRefused) {
  service().Configure({.server = "10.1.2.3:notaport", .appId = "app"});
  const Result<void> bad = service().Connect();
  EXPECT_FALSE(bad);
  EXPECT_FALSE(bad.Error().empty());
  EXPECT_EQ(service().EmbeddedPort(), 0) << "a configured server never starts the embedded one";

  // No frame runs after this Connect(), so its success says that the address was accepted, not
  // that a server answered.
  service().Configure({.server = "127.0.0.1:1", .appId = "app"});
  ASSERT_TRUE(service().Connect());
  EXPECT_EQ(service().Client().Settings().port, 1);
  EXPECT_EQ(service().EmbeddedPort(), 0);
}

TEST_F(NetworkServiceTest, OnlyTheOnlineScenesTheGameNamesAreLoaded) {
  std::vector<std::string> loaded;
  service().SetSceneLoader({"GamePlay", "SyncGamePlay"}, [&](const std::string& s) {
    // Only the callback fills this list, so the comparison below shows both which names got
    // through and in what order.
    loaded.push_back(s);
    return true;
  });
  LogCapture log;
  for (const char* scene : {"GamePlay", "StartScene", "../../etc/passwd", "", "SyncGamePlay"})
    service().Client().LoadLevel(scene);
  EXPECT_EQ(loaded, (std::vector<std::string>{"GamePlay", "SyncGamePlay"}));
  EXPECT_TRUE(log.Contains("'StartScene' refused"));
}

}  // namespace
}  // namespace platform::netview
