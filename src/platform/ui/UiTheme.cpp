/*
 * Reads the UI theme from a JSON file over a set of defaults. Current runs Load once, on first
 * use, and hands out the same object from then on. Load works on a copy of the incoming theme,
 * overwrites the fields the file supplies in the right form and assigns the copy back at the end.
 * A missing or unparsable file fails the load, while a single bad or absent entry only leaves its
 * field unchanged.
 */
#include "platform/ui/UiTheme.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/core/Application.h"

namespace platform::ui {

namespace {

// "#RRGGBB" or "#RRGGBBAA".
bool ParseColor(const nlohmann::json& value, glm::vec4& out) {
  if (!value.is_string()) return false;
  const std::string s = value.get<std::string>();
  if ((s.size() != 7 && s.size() != 9) || s[0] != '#') return false;
  unsigned parts[4] = {0, 0, 0, 255};
  // Runs for three pairs or four: "#1FA1F2" gives (7 - 1) / 2 = 3, so the parts become 31, 161,
  // 242 and alpha keeps its 255.
  for (size_t i = 0; i < (s.size() - 1) / 2; ++i) {
    const std::string byte = s.substr(1 + i * 2, 2);
    char* end = nullptr;
    parts[i] = static_cast<unsigned>(std::strtoul(byte.c_str(), &end, 16));
    // Parsing must end past both characters, so "4G", where it stops after the 4, is refused. out
    // is still untouched at this point.
    if (end != byte.c_str() + 2) return false;
  }
  out = glm::vec4(parts[0], parts[1], parts[2], parts[3]) / 255.0f;
  return true;
}

template <class T>
void Read(const nlohmann::json& section, const char* key, T& out) {
  // contains is false for anything but an object, so a section of the wrong type reads as an empty
  // one. It has to come first, since indexing a const object by a missing key is undefined.
  if (section.contains(key) && section[key].is_number()) out = section[key].get<T>();
}

}  // namespace

bool UiTheme::Load(const std::string& path, UiTheme& theme) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Warning("UI theme {} is missing; using the built-in look", path);
    return false;
  }
  std::stringstream bytes;
  bytes << in.rdbuf();
  // The last argument makes bad JSON come back as a discarded value instead of an exception.
  const nlohmann::json doc = nlohmann::json::parse(bytes.str(), nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Warning("UI theme {} is damaged; using the built-in look", path);
    return false;
  }
  UiTheme t = theme;
  // Pairs each key with a field of the copy t; a new colour needs a row here to be read from the
  // file.
  const struct {
    const char* key;
    glm::vec4* field;
  } colors[] = {{"background", &t.background},
                {"panel", &t.panel},
                {"surface", &t.surface},
                {"surfaceHover", &t.surfaceHover},
                {"primary", &t.primary},
                {"primaryPressed", &t.primaryPressed},
                {"text", &t.text},
                {"textMuted", &t.textMuted},
                {"textOnPrimary", &t.textOnPrimary},
                {"disabled", &t.disabled},
                {"success", &t.success},
                {"danger", &t.danger},
                {"focus", &t.focus},
                {"shadow", &t.shadow}};
  if (doc.contains("colors") && doc["colors"].is_object())
    for (const auto& c : colors)
      if (doc["colors"].contains(c.key) && !ParseColor(doc["colors"][c.key], *c.field))
        Log::Warning("UI theme {}: colour '{}' is not #RRGGBB or #RRGGBBAA", path, c.key);
  // Stands in for an absent section. Being const like doc, it lets the references below bind
  // without copying either one.
  const nlohmann::json empty = nlohmann::json::object();
  const nlohmann::json& radius = doc.contains("radius") ? doc["radius"] : empty;
  Read(radius, "panel", t.radiusPanel);
  Read(radius, "control", t.radiusControl);
  Read(radius, "small", t.radiusSmall);
  const nlohmann::json& type = doc.contains("type") ? doc["type"] : empty;
  Read(type, "title", t.fontTitle);
  Read(type, "heading", t.fontHeading);
  Read(type, "body", t.fontBody);
  Read(type, "caption", t.fontCaption);
  const nlohmann::json& space = doc.contains("spacing") ? doc["spacing"] : empty;
  Read(space, "small", t.spaceSmall);
  Read(space, "medium", t.spaceMedium);
  Read(space, "large", t.spaceLarge);
  Read(space, "controlHeight", t.controlHeight);
  const nlohmann::json& shadow = doc.contains("shadow") ? doc["shadow"] : empty;
  Read(shadow, "blur", t.shadowBlur);
  Read(shadow, "offsetY", t.shadowOffset.y);
  // Read from the document's top level, not from a section.
  Read(doc, "focusRingWidth", t.focusRingWidth);
  const nlohmann::json& motion = doc.contains("transitions") ? doc["transitions"] : empty;
  Read(motion, "fade", t.transitionFade);
  Read(motion, "color", t.transitionColor);
  theme = t;
  return true;
}

const UiTheme& UiTheme::Current() {
  // A static local is initialised once, even with several threads calling, so edits to the file
  // show only after a restart. Load's result can be ignored because t keeps its defaults on
  // failure.
  static const UiTheme theme = [] {
    UiTheme t;
    Load(Application::ContentPath() + "/ui_theme.json", t);
    return t;
  }();
  return theme;
}

}  // namespace platform::ui
