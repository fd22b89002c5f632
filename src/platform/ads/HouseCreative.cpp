/*
 * Turns the text of a house-ads file into a list of creatives, all or nothing. ParseHouseCreatives
 * checks the outer shape and hands each list entry with its index to ParseCreative, which copies
 * the fields and then checks them; the first bad entry ends the parse with its message. A field of
 * the wrong JSON type counts as missing, since TextField gives empty text for both.
 */
#include "platform/ads/HouseCreative.h"

#include <nlohmann/json.hpp>

namespace platform::ads {
namespace {

using Json = nlohmann::json;

// The text field, or empty when absent or not text.
std::string TextField(const Json& entry, const char* key) {
  const auto found = entry.find(key);
  return found != entry.end() && found->is_string() ? found->get<std::string>() : std::string();
}

Result<HouseCreative> ParseCreative(const Json& entry, std::size_t index) {
  const std::string where = "creative " + std::to_string(index);
  if (!entry.is_object()) return Fail(where + ": not an object");
  HouseCreative creative;
  creative.id = TextField(entry, "id");
  // Messages name the entry by its zero-based index and, when it has one, its id: the third entry
  // with id "boat" reads creative 2 ("boat").
  const std::string named = creative.id.empty() ? where : where + " (\"" + creative.id + "\")";
  const std::string kind = TextField(entry, "kind");
  if (kind == "banner") {
    creative.kind = AdKind::Banner;
  } else if (kind == "interstitial") {
    creative.kind = AdKind::Interstitial;
  } else if (kind == "rewarded") {
    creative.kind = AdKind::Rewarded;
  } else {
    return Fail(named + ": kind must be banner, interstitial or rewarded");
  }
  creative.unit = TextField(entry, "unit");
  creative.picture = TextField(entry, "picture");
  creative.titleKey = TextField(entry, "title");
  creative.bodyKey = TextField(entry, "body");
  // An absent or empty button keeps the default label key, so it is not among the required fields
  // below.
  if (const std::string button = TextField(entry, "button"); !button.empty()) creative.buttonKey = button;
  creative.link = TextField(entry, "link");
  creative.panel = TextField(entry, "panel");
  for (const auto& [field, value] :
       {std::pair{"id", &creative.id}, std::pair{"unit", &creative.unit},
        std::pair{"picture", &creative.picture}, std::pair{"title", &creative.titleKey},
        std::pair{"body", &creative.bodyKey}}) {
    if (value->empty()) return Fail(named + ": \"" + field + "\" is missing");
  }
  // The two sides are equal both when neither action is given and when both are.
  if (creative.link.empty() == creative.panel.empty())
    return Fail(named + ": give exactly one of \"link\" and \"panel\"");
  if (creative.kind == AdKind::Rewarded) {
    const auto reward = entry.find("reward");
    // The order of the tests matters: operator[] on a const object needs the key to exist, so
    // contains runs first. An amount of 0 is refused, 0.5 passes.
    if (reward == entry.end() || !reward->is_object() || !reward->contains("amount") ||
        !(*reward)["amount"].is_number() || (*reward)["amount"].get<double>() <= 0.0 ||
        TextField(*reward, "type").empty())
      return Fail(named + ": a rewarded creative needs a reward with a positive amount and a type");
    creative.rewardAmount = (*reward)["amount"].get<double>();
    creative.rewardType = TextField(*reward, "type");
  }
  return creative;
}

}  // namespace

Result<std::vector<HouseCreative>> ParseHouseCreatives(std::string_view text) {
  // With exceptions off, malformed text yields a discarded value, which fails the object test
  // below instead of throwing.
  const Json root = Json::parse(text, nullptr, false);
  if (!root.is_object() || !root.contains("creatives") || !root["creatives"].is_array())
    return Fail("not a JSON object with a \"creatives\" list");
  std::vector<HouseCreative> creatives;
  for (std::size_t i = 0; i < root["creatives"].size(); ++i) {
    Result<HouseCreative> creative = ParseCreative(root["creatives"][i], i);
    if (!creative) return Fail(creative.Error());
    creatives.push_back(std::move(*creative));
  }
  return creatives;
}

}  // namespace platform::ads
