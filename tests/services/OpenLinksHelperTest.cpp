/*
 * Checks which link addresses are kept from the settings, which are opened, and how both react to
 * bad input. A value passes through GameLinks::Parse, which empties what it refuses, and then
 * through OpenLinksHelper::OpenLink, which applies the same rule again. The tests record openings
 * either through the application's URL opener or through a links facility provided to the engine.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/base/LogCapture.h"
#include "platform/core/Application.h"
#include "services/links/GameLinks.h"
#include "services/links/OpenLinksHelper.h"
#include "support/HeadlessWorld.h"
#include "support/RecordingLinks.h"

namespace TeamplateGame::test {
namespace {

struct LinkCase {
  const char* value;
  bool opens;
};

// The opener is set for the whole application, so the constructor installs one that records
// addresses and the destructor clears it. Otherwise later tests would call into a destroyed
// fixture.
class LinkValues : public ::testing::TestWithParam<LinkCase> {
 protected:
  LinkValues() {
    platform::Application::SetUrlOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
  }
  ~LinkValues() override { platform::Application::SetUrlOpener({}); }

  platform::LogCapture log;
  platform::test::HeadlessWorld world;
  std::vector<std::string> opened;
};

TEST_P(LinkValues, ASettingIsKeptOnlyWhenTheOpenerWouldTakeIt) {
  const LinkCase& c = GetParam();
  const std::string text = nlohmann::json{{"OurGameLinkWeb", c.value}}.dump();
  const GameLinks links = GameLinks::Parse(text, "links.json");
  EXPECT_EQ(links.OurGameLinkWeb, c.opens ? std::string(c.value) : std::string());
  if (!c.opens) {
    // A refused value is reported as an error that names its key, and this holds for an empty text
    // as well.
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "\"OurGameLinkWeb\""));
  }

  EXPECT_EQ(OpenLinksHelper::OpenLink(links.OurGameLinkWeb), c.opens);
  EXPECT_EQ(OpenLinksHelper::OpenLink(c.value), c.opens) << "the raw value is refused the same way";
  // An accepted address is opened twice, once from the parsed settings and once from the raw
  // value. A refused one never reaches the opener.
  const std::vector<std::string> expected =
      c.opens ? std::vector<std::string>{c.value, c.value} : std::vector<std::string>{};
  EXPECT_EQ(opened, expected) << "the opener never starts for a refused address";
}

INSTANTIATE_TEST_SUITE_P(Values, LinkValues,
                         ::testing::Values(LinkCase{"https://tidecross.example/store", true},
                                           LinkCase{"http://tidecross.example/", true},
                                           LinkCase{"mailto:team@tidecross.example", true},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"file:///etc/passwd", false}, LinkCase{"-x", false},
                                           LinkCase{"https://tidecross.example/a b", false},
                                           LinkCase{"", false}));

TEST(GameLinksTest, MissingKeysWrongTypesAndDamagedFilesLeaveEmptyLinks) {
  platform::LogCapture log;
  // One key has the wrong type and another is absent. Both give the same log text and an empty
  // link, while the valid key beside them is still kept.
  const GameLinks partial =
      GameLinks::Parse(R"({"ourYouTubePage": 5, "ourFaceBookPageWeb": "https://s.example/p"})", "links.json");
  EXPECT_EQ(partial.ourFaceBookPageWeb, "https://s.example/p");
  EXPECT_TRUE(partial.ourYouTubePage.empty());
  EXPECT_TRUE(log.Contains("\"ourYouTubePage\" is missing or not text"));
  EXPECT_TRUE(log.Contains("\"OurGameLinkWeb\" is missing or not text"));
  // The text breaks off inside a string, so nothing of it is used, not even the key that was
  // already readable.
  const GameLinks damaged = GameLinks::Parse("{\"OurGameLinkWeb\": \"https://", "links.json");
  EXPECT_TRUE(damaged.OurGameLinkWeb.empty());
  EXPECT_TRUE(log.Contains("links.json: not a JSON object"));
  const GameLinks missing = GameLinks::Load("/nonexistent/links.json");
  EXPECT_TRUE(missing.OurGameLinkWeb.empty());
}

TEST(GameLinksTest, TheShippedLinksAreAllKeptAndThePhotoPageIsTheSocialPage) {
  platform::LogCapture log;
  const GameLinks links = GameLinks::Load(std::string(TIDECROSS_SOURCE_DIR) + "/content/links.json");
  // Searching for an empty text at Error level matches any error line, so one refused address in
  // the shipped file fails the test.
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "")) << "every shipped address is accepted";
  EXPECT_FALSE(links.OurGameLinkWeb.empty());
  EXPECT_FALSE(links.challengeLink.empty());
  EXPECT_EQ(links.ourInestegramPage, links.ourFaceBookPageWeb);
}

TEST(OpenLinksHelperTest, GoesThroughTheProvidedLinksFacility) {
  platform::test::HeadlessWorld world;
  auto owned = std::make_unique<platform::test::RecordingLinks>();
  // Kept before the facility is moved into the engine, so the test can still read what was opened.
  platform::test::RecordingLinks* links = owned.get();
  links->installed = {"com.example.Chat"};
  world.engine().Provide<platform::Links>(std::move(owned));
  EXPECT_TRUE(OpenLinksHelper::OpenLink("https://tidecross.example/"));
  EXPECT_FALSE(OpenLinksHelper::OpenLink(""));
  // The empty address was refused before the facility was asked, so only the first call is
  // recorded.
  EXPECT_EQ(links->opened, std::vector<std::string>{"https://tidecross.example/"});
  EXPECT_TRUE(OpenLinksHelper::IsAppInstalled("com.example.Chat"));
  EXPECT_TRUE(GetAppIsInstalled::IsAppInstalled("com.example.Chat"));
  EXPECT_FALSE(OpenLinksHelper::IsAppInstalled("com.example.Other"));
}

// With no facility to ask, the answer is false and not a failure.
TEST(OpenLinksHelperTest, WithoutALinksFacilityNoOtherAppIsInstalled) {
  platform::test::HeadlessWorld world;
  EXPECT_FALSE(OpenLinksHelper::IsAppInstalled("com.whatsapp"));
}

}  // namespace
}  // namespace TeamplateGame::test
