/*
 * Asks a yes/no question and runs the callback that belongs to the answer. ShowConfirmationPanel
 * stores the callbacks, SetValues reports the question and fills the texts, and only then is the
 * dialog shown, so it appears with its own captions. The buttons and the back key answer through
 * AnswerYes and AnswerNo.
 */
#include "foundation/ConfirmationPanel.h"

#include <string>
#include <utility>

#include "foundation/GameConstant.h"
#include "foundation/LocalizedText.h"
#include "services/analytics/AnalyticsManager.h"

namespace TeamplateGame {
void ConfirmationPanel::Start() {
  if (platform::ui::Button* yes = yesButton.Get()) yes->onClick.Add(*this, [this] { AnswerYes(); });
  if (platform::ui::Button* no = noButton.Get()) no->onClick.Add(*this, [this] { AnswerNo(); });
}

void ConfirmationPanel::ShowConfirmationPanel(std::string_view msg, std::string_view yes, std::string_view no,
                                              VoidYesButton onYes, VoidNoButton onNo) {
  // A new question replaces both stored callbacks; those of an unanswered one are not run here.
  yesButtonCallback = std::move(onYes);
  noButtonCallback = std::move(onNo);
  SetValues(msg, yes, no);
  ShowChild();
}

void ConfirmationPanel::ShowConfirmationPanel(std::string_view msg, VoidYesButton onYes, VoidNoButton onNo) {
  ShowConfirmationPanel(msg, "Yes_Text", "No_Text", std::move(onYes), std::move(onNo));
}

void ConfirmationPanel::SetValues(std::string_view msg, std::string_view yes, std::string_view no) {
  if (AnalyticsManager* analytics = AnalyticsManager::Instance())
    analytics->SendEvent(std::string(GameConstant::Confirmation_analaytics) + std::string(msg));
  SetTextNoButton(no);
  SetTextYesButton(yes);
  SetTextMsg(msg);
  SetFont();
}

void ConfirmationPanel::SetTextMsg(std::string_view text) { SetLocalizedText(msgText.Get(), text); }
void ConfirmationPanel::SetTextYesButton(std::string_view text) { SetLocalizedText(yesText.Get(), text); }
void ConfirmationPanel::SetTextNoButton(std::string_view text) { SetLocalizedText(noText.Get(), text); }

void ConfirmationPanel::SetFont() {
  SetLanguageFont(msgText.Get());
  SetLanguageFont(yesText.Get());
  SetLanguageFont(noText.Get());
}

void ConfirmationPanel::AnswerYes() {
  HideChild();
  RunStored(yesButtonCallback);
}

void ConfirmationPanel::AnswerNo() {
  HideChild();
  RunStored(noButtonCallback);
}

// Releases both callbacks and whatever they captured, without running either.
void ConfirmationPanel::DropCallbacks() {
  yesButtonCallback = nullptr;
  noButtonCallback = nullptr;
}

bool ConfirmationPanel::OnBackKey() {
  AnswerNo();
  // Reports the key as handled, since the question takes it as a No.
  return true;
}

}  // namespace TeamplateGame
