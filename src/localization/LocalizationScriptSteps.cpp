/*
 * Registers the expect-meaning check, which compares the text of a named widget with what
 * LanguageManager gives for a key. The arguments are read when the step is built; widget, manager
 * and meaning are looked up whenever the check runs, so it follows a language change made in
 * between.
 */
#include "localization/LocalizationScriptSteps.h"

#include <nlohmann/json.hpp>

#include "localization/LanguageManager.h"
#include "platform/script/GenericSteps.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

using namespace platform::script;

void AddLocalizationScriptSteps(StepRegistry& registry) {
  registry.AddExpectation("expect-meaning", "NAME KEY", [](const StepArgs& args) -> CheckFn {
    args.Count(2);
    return [name = args.Name(0), key = args.Text(1)](StepContext&) -> std::optional<std::string> {
      std::optional<std::string> why;
      const platform::ui::Text* text = ShownText(name, why);
      if (text == nullptr) return why;
      if (!LanguageManager::HasInstance()) return "no LanguageManager is running";
      const std::string meaning = LanguageManager::instance()->GetMeaning(key);
      if (text->text() == meaning) return std::nullopt;
      // JSON quoting escapes control characters, so a line break in a label stays visible in the
      // message.
      auto quoted = [](const std::string& s) { return nlohmann::json(s).dump(); };
      return quoted(name) + " shows " + quoted(text->text()) + ", not " + key + " " + quoted(meaning);
    };
  });
}

}  // namespace TeamplateGame
