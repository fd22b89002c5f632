/*
 * Looks up its object's name in TextManager and puts the result into the text widget.
 */
#include "localization/SetText.h"

#include "localization/TextManager.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

void SetText::Start() {
  platform::ui::Text* widget = gameObject().GetComponent<platform::ui::Text>();
  const TextManager* texts = TextManager::Instance();
  // Checked before the manager, so the warning appears only where there is a widget to fill.
  if (!widget) return;
  if (!texts) {
    platform::Log::Warning("SetText on {}: no TextManager in the scene", gameObject().Name());
    return;
  }
  widget->text(texts->GetText(gameObject().Name()));
}

}  // namespace TeamplateGame
