/*
 * Turns the links file into a GameLinks and holds one for the engine. Load reads the text and
 * hands it to Parse; Current reaches the LinksOfRun service, whose constructor runs Load on
 * content/links.json. Parse and Find both walk ForEachLink, so a setting listed there can be both
 * read and looked up.
 */
#include "services/links/GameLinks.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/core/Engine.h"
#include "platform/storage/Storage.h"

namespace TeamplateGame {
namespace {

using platform::Log;

// Every setting with its key in the file, listed once.
template <class Fn>
void ForEachLink(GameLinks& links, Fn&& fn) {
  // A new field needs its own line here; without one, Parse leaves it empty and Find returns null
  // for its key.
  fn("OurGameLinkWeb", links.OurGameLinkWeb);
  fn("OurGooglePlayAppLinkWeb", links.OurGooglePlayAppLinkWeb);
  fn("ourFaceBookPageWeb", links.ourFaceBookPageWeb);
  fn("ourInestegramPage", links.ourInestegramPage);
  fn("ourYouTubePage", links.ourYouTubePage);
  fn("OurGooglePlayAppLinkApplication", links.OurGooglePlayAppLinkApplication);
  fn("OurGameLinkApplication", links.OurGameLinkApplication);
  fn("ourFaceBookPageApp", links.ourFaceBookPageApp);
  fn("challengeLink", links.challengeLink);
}

// The engine service that holds the links of a run.
struct LinksOfRun {
  LinksOfRun()
      : links(GameLinks::Load(std::filesystem::path(platform::Application::ContentPath()) / "links.json")) {}
  GameLinks links;
};

}  // namespace

const std::string* GameLinks::Find(std::string_view key) const {
  const std::string* found = nullptr;
  // The const_cast lets one ForEachLink serve reading and writing; this visitor only takes the
  // field's address. The pointer it finds lies inside this object and must not outlive it.
  ForEachLink(const_cast<GameLinks&>(*this), [&](const char* name, std::string& value) {
    if (key == name) found = &value;
  });
  return found;
}

GameLinks GameLinks::Parse(std::string_view text, std::string_view source) {
  GameLinks links;
  // The false turns exceptions off: malformed text gives a discarded value, which is not an
  // object, so it takes the same branch as a valid array or number.
  const nlohmann::json root = nlohmann::json::parse(text, nullptr, false);
  if (!root.is_object()) {
    Log::Error("{}: not a JSON object; no outside links will open", source);
    return links;
  }
  ForEachLink(links, [&](const char* key, std::string& value) {
    const auto found = root.find(key);
    if (found == root.end() || !found->is_string()) {
      Log::Error("{}: \"{}\" is missing or not text; its button does nothing", source, key);
      // Leaves only the visitor, so one bad entry does not stop the remaining settings from being
      // read.
      return;
    }
    const std::string address = found->get<std::string>();
    if (!platform::Application::IsOpenableURL(address)) {
      Log::Error("{}: \"{}\" is not an http, https or mailto address without blanks (\"{}\"); dropped",
                 source, key, address);
      return;
    }
    value = address;
  });
  return links;
}

GameLinks GameLinks::Load(const std::filesystem::path& file) {
  const auto text = platform::Storage::ReadFile(file.string());
  if (!text) {
    Log::Error("{}: cannot read the links file; no outside links will open", file.string());
    return {};
  }
  return Parse(*text, file.string());
}

const GameLinks& GameLinks::Current() { return platform::Service<LinksOfRun>().links; }

// Assigns into the held object, so a reference taken earlier from Current() sees the new links.
void GameLinks::Use(GameLinks links) { platform::Service<LinksOfRun>().links = std::move(links); }

}  // namespace TeamplateGame
