// The room chat between this engine's client and a second, bare client in one room on the
// embedded server: lines, the ten-line window, notices and their language, cuts.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/PlayerManager.h"
#include "online/ChatBox.h"
#include "platform/base/LogCapture.h"
#include "platform/netview/NetworkService.h"
#include "platform/ui/UiFactory.h"
#include "scenes/OnlineWidgets.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

using platform::net::RpcTarget;
using platform::net::Value;

// The numbers are languages: 3 is English and 0 is Arabic. There is no entry for LeftRoom, which
// is why that ending appears untranslated in the tests below.
std::string ChatWords() {
  return DatabaseJson({WordJson("Player", {{3, "Player"}, {0, "لاعب"}}),
                       WordJson("PlayerJoinedGame", {{3, "joined the game"}, {0, "انضم إلى اللعبة"}}),
                       WordJson("Send_Text", {{3, "Send"}})});
}

class ChatBoxTest : public LocalizationTest {
 protected:
  // The order matters: language and words come first, then this client opens the room, then the
  // peer joins it, and the chat is built last, so that its arrival notice finds both players in
  // the room.
  void SetUp() override {
    Choose(Languages::English);
    Manager(ChatWords());
    platform::GameObject* root = platform::GameObject::Create("Player");
    player_ = root->AddComponent<PlayerManager>();
    player_->Name("Ana");
    ASSERT_TRUE(network().Connect());
    ASSERT_TRUE(Until([&] { return client().IsConnected(); }));
    client().SetNickName("Ana");
    ASSERT_TRUE(client().CreateRoom("chat", {}));
    ASSERT_TRUE(Until([&] { return client().InRoom(); }));
    // Built from this client's own settings, so both clients reach the same server.
    peer_ = std::make_unique<platform::net::RoomClient>(client().Settings());
    peer_->SetNickName("Bo");
    ASSERT_TRUE(peer_->ConnectUsingSettings());
    ASSERT_TRUE(Until([&] { return peer_->IsConnected(); }));
    ASSERT_TRUE(peer_->JoinRoom("chat"));
    // Waits for both views: the peer is in the room and this client has heard of it. Calls sent
    // before that could miss one of the two.
    ASSERT_TRUE(Until([&] { return peer_->InRoom() && client().PlayerList().size() == 2; }));
    canvas_ = &platform::ui::UiFactory::CreateCanvas("Canvas")->gameObject();
    panel_ = BuildChat(*canvas_);
    box_ = panel_->GetComponentInChildren<ChatBox>();
    ASSERT_NE(box_, nullptr);
    Frames(2);  // Start: bindings and the arrival notice
  }

  platform::netview::NetworkService& network() {
    return engine_.Service<platform::netview::NetworkService>();
  }
  platform::net::RoomClient& client() { return network().Client(); }
  // Each step services both clients, as the bare peer has no engine of its own to do it. Gives
  // false when the condition is not met within the limit of `StepUntil`. The peer does not exist
  // yet during the first waits of `SetUp`, hence the check for null.
  bool Until(const std::function<bool()>& done) {
    return world_.StepUntil([&] {
      client().Service(1);
      if (peer_) peer_->Service(1);
      return done();
    });
  }
  // The peer says something on the chat view.
  void PeerSays(const std::string& method, const std::string& text) {
    ASSERT_TRUE(peer_->RemoteCall(ChatBox::kViewId, method, RpcTarget::All, {Value(text)}));
  }
  std::string Shown() const { return box_->ChatText.Get()->text(); }

  PlayerManager* player_ = nullptr;
  std::unique_ptr<platform::net::RoomClient> peer_;
  platform::GameObject* canvas_ = nullptr;
  platform::GameObject* panel_ = nullptr;
  ChatBox* box_ = nullptr;
};

TEST_F(ChatBoxTest, TheEleventhLinePushesOutTheFirst) {
  for (int i = 1; i <= 11; ++i) PeerSays("Chat", "line" + std::to_string(i));
  ASSERT_TRUE(Until([&] { return Shown().find("line11") != std::string::npos; }));
  // Must stop the test if the window has another size, as `front()` below needs a line to look at.
  ASSERT_EQ(box_->messages.size(), 10u);
  EXPECT_EQ(box_->messages.front(), LanguageManager::ArabicText("line2 : Bo"));
  // The space after the 1 matters: without it the search would also find line10 and line11.
  EXPECT_EQ(Shown().find("line1 "), std::string::npos);
  EXPECT_EQ(Shown().back(), '\n');
}

TEST_F(ChatBoxTest, ASendReachesEveryoneOnceAndASecondPressSendsNothing) {
  std::vector<std::string> peerHeard;
  struct Heard : platform::net::RoomEvents {
    std::vector<std::string>* out;
    void OnRemoteCall(const platform::net::RemoteCallInfo& call) override {
      if (call.method == "Chat") out->push_back(std::string(call.args[0].TextOr("")));
    }
  } listener;
  listener.out = &peerHeard;
  peer_->AddListener(&listener);
  box_->tempString = "hello";
  box_->SendButtonPressed();
  // The first press empties `tempString`, so the second finds nothing to send.
  box_->SendButtonPressed();  // nothing typed since
  ASSERT_TRUE(Until([&] { return !box_->messages.empty() && !peerHeard.empty(); }));
  // A condition that is never true makes this wait its full length, which gives a second copy of
  // the line time to arrive and be noticed.
  Until([] { return false; });  // let anything else arrive
  // The sender sees its own line once as well, in the same form as the lines of others: text, then
  // nick.
  EXPECT_EQ(box_->messages, std::vector<std::string>{LanguageManager::ArabicText("hello : Ana")});
  EXPECT_EQ(peerHeard, std::vector<std::string>{"hello"});
  EXPECT_TRUE(box_->tempString.empty());
  box_->SendButtonPressed();  // an empty message is not sent
  Until([] { return false; });
  EXPECT_EQ(box_->messages.size(), 1u);
  // The listener is a local while the peer lives on in the fixture, so it must be taken off before
  // it goes out of scope.
  peer_->RemoveListener(&listener);
}

TEST_F(ChatBoxTest, NoticesAreRebuiltFromTheSendersNickInThisPlayersLanguage) {
  Choose(Languages::Arabic);
  platform::LogCapture log;
  // The receiver does not show the text as sent. It takes the ending from it, puts the nick of the
  // actual sender in front and looks the ending up in its own language.
  PeerSays("PlayerJoinedRoomMessage", "Bo PlayerJoinedGame");
  PeerSays("PlayerJoinedRoomMessage", "Mallory is the winner");  // not a notice
  // The ending is known, so a notice appears, but it names Bo, who sent it, and not the name in
  // the text.
  PeerSays("PlayerJoinedRoomMessage", "Someone else LeftRoom");  // another player's name
  // Three calls were sent and two lines are expected; the one with the unknown ending leaves an
  // entry in the log instead.
  ASSERT_TRUE(Until([&] { return box_->messages.size() == 2; }));
  Until([] { return false; });
  ASSERT_EQ(box_->messages.size(), 2u);
  const std::string joined = LanguageManager::instance()->GetMeaning("PlayerJoinedGame");
  EXPECT_NE(joined, "joined the game") << "the receiver's language, Arabic";
  EXPECT_EQ(box_->messages[0], LanguageManager::ArabicText("Bo") + " " + joined);
  EXPECT_EQ(box_->messages[1], LanguageManager::ArabicText("Bo") + " LeftRoom") << "left as sent";
  EXPECT_TRUE(log.Contains("unknown ending"));
}

TEST_F(ChatBoxTest, LongLinesAreCutAndANamelessSenderIsAPlayer) {
  // Cleared after joining, so the line arrives from a player whose nick is empty, and the word for
  // Player stands in for it.
  peer_->SetNickName("");
  PeerSays("Chat", std::string(300, 'x'));
  ASSERT_TRUE(Until([&] { return !box_->messages.empty(); }));
  const std::string& line = box_->messages[0];
  // A run of exactly the maximum length must be there and, on the next line, one letter more must
  // not be. Together they fix the cut at the limit itself.
  EXPECT_NE(line.find(std::string(ChatBox::kMaxMessageLength, 'x')), std::string::npos);
  EXPECT_EQ(line.find(std::string(ChatBox::kMaxMessageLength + 1, 'x')), std::string::npos);
  EXPECT_NE(line.find("Player"), std::string::npos) << line;
}

TEST_F(ChatBoxTest, ThePeerHearsThisPlayerArriveAndLeave) {
  std::vector<std::string> notices;
  struct Heard : platform::net::RoomEvents {
    std::vector<std::string>* out;
    void OnRemoteCall(const platform::net::RemoteCallInfo& call) override {
      if (call.method == "PlayerJoinedRoomMessage") out->push_back(std::string(call.args[0].TextOr("")));
    }
  } listener;
  listener.out = &notices;
  peer_->AddListener(&listener);
  platform::GameObject* second = BuildChat(*canvas_);  // a second box arrives: one notice
  Frames(1);
  // The box has to go while the client is still in the room, since its leaving notice travels
  // through that room.
  platform::DestroyImmediate(second);  // and leaves while in the room: another
  const std::string left = LanguageManager::ArabicText("Ana") + " LeftRoom";
  // Waits for the leaving notice to be the latest one, so both notices of the second box are in
  // before the list is read.
  ASSERT_TRUE(Until([&] { return !notices.empty() && notices.back() == left; }));
  // The box of the set-up may have been heard first; the new one arrived before it left.
  ASSERT_GE(notices.size(), 2u);
  // Counted from the end, because the number of notices before these two is not fixed.
  EXPECT_EQ(notices[notices.size() - 2], LanguageManager::ArabicText("Ana") + " PlayerJoinedGame");
  peer_->RemoveListener(&listener);
}

TEST_F(ChatBoxTest, ThePanelShowsTheBoxOnlyInARoom) {
  EXPECT_TRUE(box_->gameObject().ActiveSelf());
  ASSERT_TRUE(client().LeaveRoom(false));
  ASSERT_TRUE(Until([&] { return !client().InRoom(); }));
  // A new chat is built after leaving, since the test is about what a panel shows when it starts
  // outside a room.
  platform::GameObject* outside = BuildChat(*canvas_);
  Frames(1);
  // The `true` makes the search include inactive objects; the box looked for is switched off here.
  EXPECT_FALSE(outside->GetComponentInChildren<ChatBox>(true)->gameObject().ActiveSelf());
}

}  // namespace
}  // namespace TeamplateGame::test
