/*
 * Builds a mixer from JSON and lets callers change group volumes through exposed names. FromJson
 * creates the groups in file order, then ties each exposed name to a group and remembers its
 * starting volume. SetFloat, GetFloat and ClearFloat all go through FindExposed and work directly
 * on the group, so two names for one group share a single volume. Groups belong to the mixer, and
 * the raw pointers handed out last only as long as it does.
 */
#include "platform/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/audio/Decibels.h"

namespace platform {
namespace {

// Upper limit for volumes from the file and from SetFloat alike; kSilenceDb is the lower one.
constexpr float kMaxDb = 20.0f;

// True when `part` is a run of whole names inside the '/'-separated `path`.
bool HoldsNames(std::string_view path, std::string_view part) {
  if (part.empty()) return false;
  // Goes on one character after a failed match: in "SFX2/SFX" the first "SFX" runs into a 2, but
  // the one at 5 is a whole name.
  for (size_t at = path.find(part); at != std::string_view::npos; at = path.find(part, at + 1)) {
    const bool startsClean = at == 0 || path[at - 1] == '/';
    const size_t end = at + part.size();
    const bool endsClean = end == path.size() || path[end] == '/';
    if (startsClean && endsClean) return true;
  }
  return false;
}

}  // namespace

Result<std::shared_ptr<AudioMixer>> AudioMixer::FromJson(std::string_view text, std::string_view origin) {
  using Json = nlohmann::json;
  const std::string where(origin);
  // With exceptions switched off, bad text gives a discarded value that is reported as a failure.
  Json doc = Json::parse(text, nullptr, false);
  if (doc.is_discarded()) return Fail(where + ": not valid JSON");
  if (!doc.is_object() || !doc.contains("groups") || !doc["groups"].is_array() || doc["groups"].empty()) {
    return Fail(where + ": needs a non-empty \"groups\" array");
  }
  auto mixer = std::shared_ptr<AudioMixer>(new AudioMixer());
  mixer->name_ = doc.value("name", std::string("Mixer"));
  // Sees only the groups built so far, which is what forces parents to come first and makes cycles
  // impossible.
  auto findGroup = [&](const std::string& name) -> AudioMixerGroup* {
    for (auto& g : mixer->groups_) {
      if (g->Name() == name) return g.get();
    }
    return nullptr;
  };
  for (const Json& entry : doc["groups"]) {
    if (!entry.is_object() || !entry.contains("name") || !entry["name"].is_string()) {
      return Fail(where + ": every group needs a \"name\"");
    }
    const std::string name = entry["name"].get<std::string>();
    if (findGroup(name)) return Fail(where + ": group \"" + name + "\" appears twice");
    AudioMixerGroup* parent = nullptr;
    if (!mixer->groups_.empty()) {
      // A group without a parent key hangs under the first group. The first group is the root, and
      // a parent key on it is not looked at.
      const std::string parentName = entry.value("parent", mixer->groups_.front()->Name());
      parent = findGroup(parentName);
      if (!parent) {
        return Fail(where + ": group \"" + name + "\" names unknown parent \"" + parentName +
                    "\" (parents must come first)");
      }
    }
    // Fetched as raw JSON so that a wrong type gives a message naming the group; a missing volume
    // means 0 dB.
    const Json volume = entry.value("volume", Json(0.0));
    if (!volume.is_number()) return Fail(where + ": group \"" + name + "\" volume is not a number");
    // Each group is allocated on its own, so parent and exposed pointers stay valid as the vector
    // grows.
    mixer->groups_.push_back(std::make_unique<AudioMixerGroup>(
        mixer.get(), parent, name, std::clamp(volume.get<float>(), kSilenceDb, kMaxDb)));
  }
  if (doc.contains("exposed")) {
    if (!doc["exposed"].is_array()) return Fail(where + ": \"exposed\" must be an array");
    for (const Json& entry : doc["exposed"]) {
      // A missing key yields a null value, which fails the string test just like a wrong type.
      if (!entry.is_object() || !entry.value("name", Json()).is_string() ||
          !entry.value("group", Json()).is_string()) {
        return Fail(where + ": every exposed parameter needs a \"name\" and a \"group\"");
      }
      const std::string name = entry["name"].get<std::string>();
      AudioMixerGroup* group = findGroup(entry["group"].get<std::string>());
      if (!group) return Fail(where + ": parameter \"" + name + "\" names an unknown group");
      if (mixer->FindExposed(name)) return Fail(where + ": parameter \"" + name + "\" appears twice");
      // Stores the volume after clamping, so ClearFloat restores the value the group started with,
      // not necessarily the number in the file.
      mixer->exposed_.push_back({name, group, group->VolumeDb()});
    }
  }
  return mixer;
}

Result<std::shared_ptr<AudioMixer>> AudioMixer::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) return Fail(path + ": cannot open the mixer file");
  std::ostringstream text;
  text << file.rdbuf();
  return FromJson(text.str(), path);
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
  for (const Exposed& e : exposed_) {
    if (e.name == name) return &e;
  }
  return nullptr;
}

bool AudioMixer::SetFloat(std::string_view name, float value) {
  const Exposed* e = FindExposed(name);
  // NaN must be refused here, because std::clamp would let it through to the group.
  if (!e || std::isnan(value)) return false;
  e->group->VolumeDb(std::clamp(value, kSilenceDb, kMaxDb));
  return true;
}

bool AudioMixer::GetFloat(std::string_view name, float& value) const {
  const Exposed* e = FindExposed(name);
  if (!e) return false;
  value = e->group->VolumeDb();
  return true;
}

bool AudioMixer::ClearFloat(std::string_view name) {
  const Exposed* e = FindExposed(name);
  if (!e) return false;
  // Restores the group itself, undoing changes made through another name or directly on the group
  // too.
  e->group->VolumeDb(e->authored);
  return true;
}

std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
  std::vector<AudioMixerGroup*> found;
  for (const auto& g : groups_) {
    if (HoldsNames(g->Path(), subPath)) found.push_back(g.get());
  }
  return found;
}

}  // namespace platform
