#pragma once
// The addresses outside the game that its buttons, panels and share texts open: the game's
// store page, the maker's store, social and video pages. They come from content/links.json,
// checked once when the engine first asks for them: an address Application::OpenURL would
// refuse is dropped (logged) and stays empty, so its button does nothing.
#include <filesystem>
#include <string>
#include <string_view>

namespace TeamplateGame {

struct GameLinks {
  std::string OurGameLinkWeb;                   // the game's store page
  std::string OurGooglePlayAppLinkWeb;          // the maker's page in the store
  std::string ourFaceBookPageWeb;               // the maker's social page
  std::string ourInestegramPage;                // the photo-page button: the social page's address
  std::string ourYouTubePage;                   // the maker's video channel
  std::string OurGooglePlayAppLinkApplication;  // opened by nothing
  std::string OurGameLinkApplication;           // opened by nothing
  std::string ourFaceBookPageApp;               // opened by nothing
  std::string challengeLink;                    // the challenge shares' link

  // Package ids of outside apps.
  static constexpr std::string_view FaceBookId = "com.facebook.katana";
  static constexpr std::string_view IntegramId = "com.instagram.android";
  static constexpr std::string_view youtubeId = "com.google.android.youtube";
  static constexpr std::string_view TwitterId = "com.twitter.android";

  // The setting stored under this key ("OurGameLinkWeb"), or null for an unknown key.
  const std::string* Find(std::string_view key) const;

  // The settings in links.json text: unknown keys are ignored, a missing or refused address
  // stays empty, each logged with its key. `source` names the text in those lines.
  static GameLinks Parse(std::string_view text, std::string_view source);
  // The file read and parsed; a missing or damaged file logs one error and gives no links.
  static GameLinks Load(const std::filesystem::path& file);

  // The current engine's links: content/links.json, read on first use.
  static const GameLinks& Current();
  // Replaces the current engine's links (tests, tools).
  static void Use(GameLinks links);
};

}  // namespace TeamplateGame
