/*
 * Holds the box's texts and the three button actions, and runs the matching action when a button
 * is pressed. Start connects the buttons once to handlers that look the actions up at press time,
 * so each ShowTutorial only has to swap the actions and texts. None of the ShowTutorial forms
 * opens the panel.
 */
#include "gameplay/tutorial/TutorialBox.h"

#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"

namespace TeamplateGame {

namespace {

// A text field that is not assigned is skipped, so a box may lack some of the labels.
void Put(const platform::Ref<platform::ui::Text>& field, const std::string& text) {
  if (platform::ui::Text* t = field.Get()) t->text(text);
}

}  // namespace

void TutorialBox::Awake() {
  // A duplicate box stops here, before it subscribes to scene loads.
  if (!SetInstance()) return;
  if (platform::Transform* first = transform().GetChild(0)) childPanel = &first->gameObject();
  // A step belongs to the scene it was shown in: a new scene hides the box and drops its actions.
  sceneListener_ = platform::SceneManager::sceneLoaded.Add(*this, [this](platform::Scene&) {
    Hide();
    Actions({}, {}, {});
  });
}

void TutorialBox::OnDestroy() { platform::SceneManager::sceneLoaded.Remove(sceneListener_); }

void TutorialBox::Start() {
  if (CloseButton)
    CloseButton->onClick.Add(*this, [this] {
      // Hidden before the action runs, so an action that opens the panel again for another step is
      // not undone. The test matters because calling an empty std::function throws.
      Hide();
      if (voidCloseButton) voidCloseButton();
    });
  if (SkipButton)
    SkipButton->onClick.Add(*this, [this] {
      Hide();
      if (voidSkipButton) voidSkipButton();
    });
  if (NextButton)
    NextButton->onClick.Add(*this, [this] {
      // Next leaves the panel open, so its action can put the following text into the same box.
      if (voidNextButton) voidNextButton();
    });
}

void TutorialBox::Hide() {
  if (childPanel) childPanel->SetActive(false);
}

void TutorialBox::SetTutorialText(const std::string& msgText) { Put(tutorialText, msgText); }
void TutorialBox::SetNextButtonText(const std::string& text) { Put(nextButtonText, text); }
void TutorialBox::SetSkipButtonText(const std::string& text) { Put(skipButtonText, text); }
void TutorialBox::SetCloseButtonText(const std::string& text) { Put(closeButtonText, text); }

void TutorialBox::SetValues(const std::string& tutorial, const std::string& close, const std::string& next,
                            const std::string& skip) {
  SetValues(tutorial, close);
  SetNextButtonText(next);
  SetSkipButtonText(skip);
}

// The next and skip labels keep the text of an earlier show; only the four-text form replaces
// them.
void TutorialBox::SetValues(const std::string& tutorial, const std::string& close) {
  SetTutorialText(tutorial);
  SetCloseButtonText(close);
}

void TutorialBox::SetValues(const std::string& tutorial) { SetTutorialText(tutorial); }

// An empty action is allowed: its button then does no more than its own handler does, which is
// hiding the box for close and skip and nothing for next.
void TutorialBox::Actions(Action onClose, Action onSkip, Action onNext) {
  voidCloseButton = std::move(onClose);
  voidSkipButton = std::move(onSkip);
  voidNextButton = std::move(onNext);
}

void TutorialBox::ShowTutorial(const std::string& tutorial, const std::string& close, const std::string& next,
                               const std::string& skip, Action onClose, Action onSkip, Action onNext) {
  Actions(std::move(onClose), std::move(onSkip), std::move(onNext));
  SetValues(tutorial, close, next, skip);
}

void TutorialBox::ShowTutorial(const std::string& tutorial, const std::string& close, Action onClose,
                               const void*) {
  ShowTutorial(tutorial, close, std::move(onClose));
}

void TutorialBox::ShowTutorial(const std::string& tutorial, const std::string& close, Action onClose) {
  Actions(std::move(onClose), {}, {});
  SetValues(tutorial, close);
}

void TutorialBox::ShowTutorial(const std::string& tutorial, const std::string& close) {
  Actions({}, {}, {});
  SetValues(tutorial, close);
}

// The close label stays as it was, but an earlier caller's actions are still dropped.
void TutorialBox::ShowTutorial(const std::string& tutorial) {
  Actions({}, {}, {});
  SetValues(tutorial);
}

}  // namespace TeamplateGame
