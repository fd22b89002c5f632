/*
 * Registers expect-meaning as a check that compares a named text widget with the meaning of a key
 * in the current language. Building the step only reads its two arguments; the returned check does
 * the lookups on each run and answers nullopt on a match, or else the reason.
 */
#include "localization/LocalizationSteps.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "localization/LanguageManager.h"
#include "platform/script/GenericSteps.h"

namespace TeamplateGame {

void AddLocalizationSteps(platform::script::StepRegistry& registry) {
  using platform::script::CheckFn;
  registry.AddExpectation("expect-meaning", "NAME KEY", [](const platform::script::StepArgs& args) -> CheckFn {
    args.Count(2);
    return [name = args.Name(0), key = args.Text(1)](platform::script::StepContext&) -> std::optional<std::string> {
      std::string why;
      const platform::ui::Text* text = platform::script::FindStepText(name, why);
      if (text == nullptr) return why;
      const LanguageManager* languages = LanguageManager::instance();
      if (languages == nullptr) return std::string("there is no LanguageManager");
      // Read once, so the meaning compared and the language named in the failure message are the
      // same.
      const Languages language = languages->CurrentLanguage();
      if (text->text() == languages->GetMeaning(key, language)) return std::nullopt;
      const auto quoted = [](const std::string& s) { return nlohmann::json(s).dump(); };
      return fmt::format("{} shows {}, not the {} meaning of {}", quoted(name), quoted(text->text()),
                         LanguageName(language), quoted(key));
    };
  });
}

}  // namespace TeamplateGame
