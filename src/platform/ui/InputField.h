#pragma once
// A text input: caret and selection, a character limit, value-changed and end-of-edit
// events, and text from the keyboard or an IME (the composition shows at the caret until
// committed). Editing starts when it gains focus and ends when focus leaves, on Enter
// (single line) or on the back key.
//
// The text is kept in logical (reading) order. While editing it is drawn as the text
// widget draws shaped text: right-to-left script joined and put in display order by the
// right-to-left shaper, mixed with left-to-right words and digits in bidi order. Caret,
// selection and clicks map between the two orders; the arrow keys move in logical order
// (Left: one code point back in the reading, wherever that lands on screen), and
// Backspace/Delete remove one code point before/after the caret in logical order.
#include <string>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/text/CaretMap.h"
#include "platform/ui/OverlayPainter.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"

namespace platform::ui {

enum class LineType { SingleLine, MultiLine };

class InputField : public Selectable, public OverlayPainter {
 public:
  TIDECROSS_CLONEABLE(InputField)
  OverlayPainter* AsOverlayPainter() override { return this; }
  InputField() = default;
  InputField(const InputField& other);

  const std::string& text() const { return utf8_; }
  // Sets the text (cut to the character limit); a different text raises onValueChanged.
  void text(std::string value);
  void SetTextWithoutNotify(std::string value);

  int characterLimit = 0;  // code points; 0: no limit
  LineType lineType = LineType::SingleLine;
  Ref<Text> textComponent;
  Ref<Graphic> placeholder;
  glm::vec4 caretColor{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 selectionColor{0.12f, 0.63f, 0.95f, 0.4f};

  // Bind listeners to their component so they die with it: onEndEdit.Add(*this, fn).
  Event<std::string> onValueChanged;
  Event<std::string> onEndEdit;

  bool IsFocused() const { return editing_; }
  void ActivateInputField();
  void DeactivateInputField();
  // Caret and selection anchor, in code points of text(); equal: no selection.
  int CaretPosition() const { return caret_; }
  void CaretPosition(int index);
  int SelectionAnchor() const { return anchor_; }
  // The IME's uncommitted text.
  const std::string& Composition() const { return composition_; }
  // What the text widget shows: while editing, the text with the composition at the
  // caret in display form; otherwise the text as stored.
  std::string DisplayText() const;

  void OnSelect() override { ActivateInputField(); }
  void OnDeselect() override { DeactivateInputField(); }
  void OnSubmit() override { ActivateInputField(); }
  bool OnKey(UiKey key, KeyModifiers modifiers) override;
  bool OnTextInput(std::string_view utf8) override;
  bool OnTextComposition(std::string_view utf8, int cursor) override;
  void OnPointerDown(const PointerEvent& e) override;
  bool WantsDrag() const override { return editing_; }
  bool DragsImmediately() const override { return editing_; }
  void OnDrag(const PointerEvent& e) override;
  void Update() override;
  // Hidden while editing: the edit stops (text input off) without an end-of-edit event.
  void OnDisable() override;
  void PaintOverChildren(UiPainter& painter, const Rect& rect, float scale) override;

 private:
  void Insert(std::u32string chars);
  void EraseSelection();
  void Changed();
  void Refresh();
  int IndexAtScreen(glm::vec2 position) const;
  // The text being edited in logical order: the text with the composition at the caret.
  std::u32string EditingChars() const;
  // Caret geometry of what the text widget drew last.
  CaretMap Carets(const Text& shown) const;
  int Length() const { return static_cast<int>(chars_.size()); }

  std::u32string chars_;
  std::string utf8_;
  std::string composition_;
  RtlDisplayText shown_;  // the display form of EditingChars() handed to the text widget
  int compositionCursor_ = 0;
  int caret_ = 0;
  int anchor_ = 0;
  bool editing_ = false;
  float blink_ = 0.0f;
};

}  // namespace platform::ui
