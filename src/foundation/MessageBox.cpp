/*
 * Fills and shows a message with one button. Both ShowTextMessageWith forms go through
 * SetValuesMessage, which reports the key, stores the callback and sets the widgets, and then open
 * the child panel; a click leads to Answer. Only one callback is held, so a new message replaces
 * the previous one's callback without running it.
 */
#include "foundation/MessageBox.h"

#include <string>
#include <utility>

#include "foundation/GameConstant.h"
#include "foundation/LocalizedText.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {

void MessageBox::Start() {
  if (platform::ui::Button* ok = okButton.Get()) ok->onClick.Add(*this, [this] { Answer(); });
}

void MessageBox::ShowTextMessageWith(std::string_view textMsg, const platform::ui::Sprite& picture,
                                     std::string_view buttonText, VoidCallback eventClick) {
  SetValuesMessage(textMsg, picture, buttonText, std::move(eventClick));
  ShowChild();
}

void MessageBox::ShowTextMessageWith(std::string_view textMsg, std::string_view buttonText,
                                     VoidCallback eventClick) {
  // The empty sprite makes SetImage hide the picture widget, so a picture from an earlier message
  // does not stay on screen.
  ShowTextMessageWith(textMsg, platform::ui::Sprite{}, buttonText, std::move(eventClick));
}

void MessageBox::SetValuesMessage(std::string_view textMsg, const platform::ui::Sprite& picture,
                                  std::string_view buttonText, VoidCallback eventClick) {
  // Reports the key as passed, before any lookup, so the event does not depend on the player's
  // language.
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(std::string(GameConstant::Message_analaytics) + std::string(textMsg));
  okButtonCallback = std::move(eventClick);
  SetText(textMsg);
  SetImage(picture);
  SetTextButton(buttonText);
}

void MessageBox::SetText(std::string_view key) {
  SetLocalizedText(text.Get(), key);
  SetLanguageFont(text.Get());
}

void MessageBox::SetTextButton(std::string_view key) {
  SetLocalizedText(textButton.Get(), key);
  SetLanguageFont(textButton.Get());
}

void MessageBox::SetImage(const platform::ui::Sprite& picture) {
  platform::ui::Image* widget = image.Get();
  if (!widget) return;
  widget->sprite = picture;
  widget->gameObject().SetActive(picture.Valid());  // a spriteless image would draw a plain box
}

// Bypasses the key lookup and leaves the font and direction as they were last set.
void MessageBox::SetButtonText(std::string_view caption) {
  if (platform::ui::Text* widget = textButton.Get()) widget->text(std::string(caption));
}

// Hiding must come first: a callback may show the message again, and a later hide would close that
// new message. The callback stays stored afterwards, until another message or a scene change
// replaces or drops it.
void MessageBox::Answer() {
  HideChild();
  RunStored(okButtonCallback);
}

}  // namespace TeamplateGame
