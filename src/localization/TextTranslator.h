#pragma once
// A label that localizes itself: its object's name is the key. It follows every change of
// language while it exists (text and font), and for Arabic and Urdu a left- or
// right-aligned label swaps sides so the text starts where a reader looks first.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

class TextTranslator : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(TextTranslator)
  TextTranslator() = default;
  // A copy subscribes on its own when it wakes.
  TextTranslator(const TextTranslator& other) : Component(other) {}

  platform::Ref<platform::ui::Text> textWidget;

  void Awake() override;
  void OnDestroy() override;

  // SetFont, then SetText (and the alignment for the language).
  void SetValues();
  void SetFont();
  void SetText();

 private:
  int subscription_ = 0;
  platform::ui::TextAnchor sceneAlignment_ = platform::ui::TextAnchor::UpperLeft;  // as built
};

}  // namespace TeamplateGame
