/*
 * Assembles a holder pinned to the bottom edge of its parent, puts a slider and an optional
 * translated caption in it, and attaches the loader last, once the slider it needs exists.
 */
#include "scenes/LoadingBar.h"

#include "foundation/LoadNextScene.h"
#include "localization/TextTranslator.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiFactory.h"

namespace TeamplateGame {

using namespace platform::ui;

LoadNextScene* BuildLoadingBar(platform::GameObject& parent, bool caption) {
  platform::GameObject* holder = UiFactory::CreateObject(parent, "LoadingBar");
  holder->GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {900.0f, 120.0f}, {0.0f, -100.0f});
  Slider* slider = UiFactory::CreateSlider(*holder, "Slider", 0.0f, 1.0f, 0.0f);
  slider->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1.0f}, {900.0f, 48.0f});
  slider->Interactable(false);
  // The handle is detached before it is destroyed, so the slider keeps no reference to a dead
  // object; a slider without a handle skips this step.
  if (platform::GameObject* handle = slider->handleRect ? &slider->handleRect->gameObject() : nullptr) {
    slider->handleRect = nullptr;
    platform::DestroyImmediate(handle);
  }
  if (caption) {
    Text* label = UiFactory::CreateText(*holder, "Loading_Text", "", 0.0f, TextAnchor::MiddleCenter);
    label->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.0f}, {900.0f, 56.0f});
    // The caption is created empty because the translator takes its word-list key from the
    // object's name, "Loading_Text".
    label->gameObject().AddComponent<TextTranslator>();
  }
  auto* loader = holder->AddComponent<LoadNextScene>();
  loader->loadingSlider = slider;
  return loader;
}

}  // namespace TeamplateGame
