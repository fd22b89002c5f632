/*
 * Creates an input field with an empty hint and lets a TextTranslator supply the text.
 */
#include "scenes/LocalizedField.h"

#include "localization/TextTranslator.h"
#include "platform/ui/UiFactory.h"

namespace TeamplateGame {

platform::ui::InputField* CreateLocalizedField(platform::GameObject& parent, const std::string& name,
                                               std::string_view hintKey, int characterLimit) {
  platform::ui::InputField* field =
      platform::ui::UiFactory::CreateInputField(parent, name, "", characterLimit);
  // A field without a placeholder is returned as it is, simply without a hint.
  if (platform::ui::Graphic* hint = field->placeholder.Get()) {
    hint->gameObject().Name(std::string(hintKey));  // a translator's key is its object's name
    hint->gameObject().AddComponent<TextTranslator>();
  }
  return field;
}

}  // namespace TeamplateGame
