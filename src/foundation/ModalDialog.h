#pragma once
// What the two game-wide dialogs share: keep-first registration on the start scene, the
// first child of the object as the visible dialog (childPanel), an Instance() that falls back
// to searching the loaded scenes, opening and closing through the child's PanelTransition, a
// place in the back-key chain, and hiding with the stored callbacks dropped on every scene
// change.
//
//   class MessageBox : public ModalDialog<MessageBox> { ... };
//
// The derived class names its missing-instance log line (kNotFoundLog), drops its callbacks
// in DropCallbacks() and says what the back key does while it is shown in OnBackKey().
#include <functional>

#include "foundation/KeepFirst.h"
#include "platform/base/Log.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Transform.h"
#include "platform/ui/PanelTransition.h"
#include "platform/ui/UiSystem.h"

namespace TeamplateGame {

template <class T>
class ModalDialog : public KeepFirst<T> {
 public:
  platform::Ref<platform::GameObject> childPanel;  // the visible dialog, shown and hidden

  // The registered dialog; else the first one in the loaded scenes (which becomes the
  // registered one); else null, with the dialog's error logged.
  static T* Instance() {
    if (T* registered = KeepFirst<T>::Instance()) return registered;
    if (T* found = platform::FindObjectOfType<T>(true)) {
      found->SetInstance();
      return found;
    }
    platform::Log::Error("{}", T::kNotFoundLog);
    return nullptr;
  }

  void Awake() override {
    if (!this->SetInstance()) return;  // a second copy: its object is gone
    platform::Transform& own = this->gameObject().transform();
    if (own.ChildCount() > 0) childPanel = &own.GetChild(0)->gameObject();
    platform::SceneManager::sceneLoaded.Add(*this, [this](platform::Scene&) { HideAndForget(); });
    platform::Service<platform::ui::UiSystem>().Events().PushBackHandler(
        *this, [this] { return IsShown() && static_cast<T*>(this)->OnBackKey(); });
  }

  // Whether the dialog is up (shown and not on its way out).
  bool IsShown() const {
    const platform::GameObject* panel = childPanel.Get();
    if (!panel || !panel->ActiveInHierarchy()) return false;
    const auto* transition = panel->GetComponent<platform::ui::PanelTransition>();
    return !transition || !transition->Closing();
  }

 protected:
  // Opens the dialog; one on its way out turns back.
  void ShowChild() {
    platform::GameObject* panel = childPanel.Get();
    if (!panel) return;
    if (auto* transition = panel->GetComponent<platform::ui::PanelTransition>())
      transition->Open();
    else
      panel->SetActive(true);
  }
  // Closes the dialog with its fade.
  void HideChild() {
    platform::GameObject* panel = childPanel.Get();
    if (!panel) return;
    if (auto* transition = panel->GetComponent<platform::ui::PanelTransition>();
        transition && panel->ActiveInHierarchy())
      transition->Close();
    else
      panel->SetActive(false);
  }

  // Runs a copy of a stored callback (none: nothing), so a callback that shows the dialog
  // again, replacing the stored ones, does not pull itself from under its own call.
  static void RunStored(const std::function<void()>& stored) {
    if (!stored) return;
    std::function<void()> callback = stored;
    callback();
  }

 private:
  // A scene change: the question belongs to the scene that asked it.
  void HideAndForget() {
    if (platform::GameObject* panel = childPanel.Get()) panel->SetActive(false);
    static_cast<T*>(this)->DropCallbacks();
  }
};

}  // namespace TeamplateGame
