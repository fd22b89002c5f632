// The lobbies' own words follow the player's language: the input hints and the ready toggle's
// "Ready?" / "Ready!" caption.
#include <gtest/gtest.h>

#include "online/LobbyMain.h"
#include "online/PlayerListElement.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/InputField.h"
#include "scenes/LobbyScenes.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {
namespace {

// Builds the lobby panels and a player row once per language and compares the words on screen with
// a small database loaded in SetUp. Choose sets the language before anything is built, a frame
// lets the texts fill in, and Hint and a caption lambda read them back. Expected words pass
// through Shown, so Arabic is compared in its displayed form.
class LobbyWordsTest : public LocalizationTest {
 protected:
  void SetUp() override {
    // In each word, key 3 holds the English text and key 0 the Arabic.
    Manager(DatabaseJson({WordJson("PlayerName_Text", {{3, "Player name"}, {0, "اسم اللاعب"}}),
                          WordJson("RoomName_Text", {{3, "Room name"}, {0, "اسم الغرفة"}}),
                          WordJson("PlayerCount_Text", {{3, "Players (2-8)"}, {0, "اللاعبون من ٢ إلى ٨"}}),
                          WordJson("NotReady_Text", {{3, "Ready?"}, {0, "جاهز؟"}}),
                          WordJson("Ready_Text", {{3, "Ready!"}, {0, "جاهز!"}})}));
  }
  // A word as the language shows it (Arabic shaped right to left).
  static std::string Shown(const char* word, Languages language) {
    return LanguageManager::ArabicTranslation(word, language);
  }
  // A placeholder that is missing or is not a Text gives "<no hint>", so the test fails on a
  // readable mismatch instead of a null pointer.
  static std::string Hint(const platform::Ref<platform::ui::InputField>& field) {
    auto* hint = dynamic_cast<platform::ui::Text*>(field->placeholder.Get());
    return hint ? hint->text() : "<no hint>";
  }
};

TEST_F(LobbyWordsTest, HintsAndTheReadyCaptionAreInThePlayersLanguage) {
  struct Case {
    Languages language;
    const char* playerName;
    const char* roomName;
    const char* count;
    const char* notReady;
    const char* ready;
  };
  // The Arabic is written here as in the database; Shown shapes it at the comparison.
  const Case cases[] = {
      {Languages::English, "Player name", "Room name", "Players (2-8)", "Ready?", "Ready!"},
      {Languages::Arabic, "اسم اللاعب", "اسم الغرفة", "اللاعبون من ٢ إلى ٨", "جاهز؟", "جاهز!"},
  };
  for (const Case& c : cases) {
    Choose(c.language);
    auto* canvas = platform::ui::UiFactory::CreateCanvas("Lobby");
    auto* lobby = dynamic_cast<SyncLobbyMain*>(BuildLobbyPanels(canvas->gameObject(), true));
    ASSERT_NE(lobby, nullptr);
    // Every panel once, as the player goes through them.
    for (auto* panel : {lobby->LoginPanel.Get(), lobby->CreateRoomPanel.Get()}) panel->SetActive(true);
    lobby->gameObject().SetActive(true);
    Frames(1);
    EXPECT_EQ(Hint(lobby->PlayerNameInput), Shown(c.playerName, c.language));
    EXPECT_EQ(Hint(lobby->RoomNameInputField), Shown(c.roomName, c.language));
    EXPECT_EQ(Hint(lobby->MaxPlayersInputField), Shown(c.count, c.language));

    // The caption is tested on a copy of the row template, so no room or server is needed.
    platform::GameObject* row = platform::Instantiate(lobby->PlayerListEntryTemplate.Get());
    row->SetActive(true);
    Frames(1);
    auto* element = row->GetComponent<PlayerListElement>();
    // Looks the text up again on each call, so it reads the current caption; the true argument
    // includes inactive children.
    const auto caption = [&] {
      return element->PlayerReadyButton->gameObject()
          .GetComponentInChildren<platform::ui::Text>(true)
          ->text();
    };
    EXPECT_EQ(caption(), Shown(c.notReady, c.language));
    element->SetPlayerReady(true);
    EXPECT_EQ(caption(), Shown(c.ready, c.language));
    // Going back matters as well: the caption must return to the not-ready word, not only change
    // once.
    element->SetPlayerReady(false);
    EXPECT_EQ(caption(), Shown(c.notReady, c.language));
    // The row was instantiated without a parent, so destroying the canvas does not remove it. Both
    // go at once, leaving nothing of this language for the next round.
    platform::DestroyImmediate(&canvas->gameObject());
    platform::DestroyImmediate(row);
  }
}

}  // namespace
}  // namespace TeamplateGame::test
