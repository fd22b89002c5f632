#pragma once
// The tutorial box: one for the whole run (a second one is removed the moment it is made),
// with a text, a close button and optional next and skip buttons whose actions the caller
// gives with each show. A scene change hides the box and drops the actions, so none runs into
// a scene that is gone. Showing childPanel is the caller's.
#include <functional>
#include <string>

#include "foundation/KeepFirst.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class TutorialBox : public KeepFirst<TutorialBox> {
 public:
  TIDECROSS_CLONEABLE(TutorialBox)
  using Action = std::function<void()>;

  platform::Ref<platform::GameObject> childPanel;
  platform::Ref<platform::ui::Text> tutorialText, closeButtonText, nextButtonText, skipButtonText;
  platform::Ref<platform::ui::Button> CloseButton, NextButton, SkipButton;
  Action voidCloseButton, voidNextButton, voidSkipButton;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void SetTutorialText(const std::string& msgText);
  void SetNextButtonText(const std::string& text);
  void SetSkipButtonText(const std::string& text);
  void SetCloseButtonText(const std::string& text);
  void SetValues(const std::string& tutorial, const std::string& close, const std::string& next,
                 const std::string& skip);
  void SetValues(const std::string& tutorial, const std::string& close);
  void SetValues(const std::string& tutorial);

  // Every form replaces all three actions (those it does not take become none).
  void ShowTutorial(const std::string& tutorial, const std::string& close, const std::string& next,
                    const std::string& skip, Action onClose, Action onSkip, Action onNext);
  void ShowTutorial(const std::string& tutorial, const std::string& close, Action onClose, const void* image);
  void ShowTutorial(const std::string& tutorial, const std::string& close, Action onClose);
  void ShowTutorial(const std::string& tutorial, const std::string& close);
  void ShowTutorial(const std::string& tutorial);

  bool Shown() const { return childPanel && childPanel->ActiveSelf(); }

 private:
  void Actions(Action onClose, Action onSkip, Action onNext);
  void Hide();
  int sceneListener_ = 0;
};

}  // namespace TeamplateGame
