#include "platform/ui/InputField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/clipboard/Clipboard.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {
bool SdlVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }
}  // namespace

InputField::InputField(const InputField& other)
    : Selectable(other),
      OverlayPainter(other),
      characterLimit(other.characterLimit),
      lineType(other.lineType),
      caretColor(other.caretColor),
      selectionColor(other.selectionColor),
      chars_(other.chars_),
      utf8_(other.utf8_) {}

void InputField::SetTextWithoutNotify(std::string value) {
  std::u32string chars = Utf8::Decode(value);
  if (lineType == LineType::SingleLine)
    std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  if (characterLimit > 0 && static_cast<int>(chars.size()) > characterLimit) chars.resize(characterLimit);
  chars_ = std::move(chars);
  utf8_ = Utf8::Encode(chars_);
  caret_ = anchor_ = std::min(caret_, Length());
  Refresh();
}

void InputField::text(std::string value) {
  const std::string before = utf8_;
  SetTextWithoutNotify(std::move(value));
  if (utf8_ != before) onValueChanged.Invoke(utf8_);
}

void InputField::CaretPosition(int index) {
  caret_ = anchor_ = std::clamp(index, 0, Length());
  blink_ = 0.0f;
}

void InputField::ActivateInputField() {
  if (editing_ || !IsInteractable()) return;
  editing_ = true;
  caret_ = anchor_ = Length();
  blink_ = 0.0f;
  Input::StartTextInput();
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!editing_) return;
  editing_ = false;
  composition_.clear();
  Input::StopTextInput();
  Refresh();
  onEndEdit.Invoke(utf8_);
}

std::string InputField::DisplayText() const {
  if (composition_.empty()) return utf8_;
  return Utf8::Encode(chars_.substr(0, caret_)) + composition_ + Utf8::Encode(chars_.substr(caret_));
}

void InputField::Refresh() {
  if (Text* t = textComponent.Get()) t->text(DisplayText());
  if (Graphic* p = placeholder.Get()) p->Enabled(chars_.empty() && composition_.empty());
}

void InputField::Changed() {
  utf8_ = Utf8::Encode(chars_);
  blink_ = 0.0f;
  Refresh();
  onValueChanged.Invoke(utf8_);
}

void InputField::EraseSelection() {
  const int lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
  chars_.erase(static_cast<size_t>(lo), static_cast<size_t>(hi - lo));
  caret_ = anchor_ = lo;
}

void InputField::Insert(std::u32string chars) {
  if (lineType == LineType::SingleLine)
    std::erase_if(chars, [](char32_t c) { return c == U'\n' || c == U'\r'; });
  std::erase_if(chars, [](char32_t c) { return c < 0x20 && c != U'\n' && c != U'\t'; });
  const bool hadSelection = caret_ != anchor_;
  if (chars.empty() && !hadSelection) return;
  EraseSelection();
  if (characterLimit > 0) {
    const int room = std::max(0, characterLimit - Length());
    if (static_cast<int>(chars.size()) > room) chars.resize(static_cast<size_t>(room));
  }
  if (chars.empty() && !hadSelection) return;
  chars_.insert(static_cast<size_t>(caret_), chars);
  caret_ = anchor_ = caret_ + static_cast<int>(chars.size());
  Changed();
}

bool InputField::OnTextInput(std::string_view utf8) {
  if (!editing_) return false;
  composition_.clear();
  Insert(Utf8::Decode(utf8));
  Refresh();
  return true;
}

bool InputField::OnTextComposition(std::string_view utf8, int cursor) {
  if (!editing_) return false;
  composition_ = std::string(utf8);
  compositionCursor_ = cursor;
  Refresh();
  return true;
}

bool InputField::OnKey(UiKey key, KeyModifiers mods) {
  if (!editing_) return false;
  if (!composition_.empty()) return true;  // the IME owns the keys while composing
  const bool selection = caret_ != anchor_;
  auto move = [&](int to) {
    caret_ = std::clamp(to, 0, Length());
    if (!mods.shift) anchor_ = caret_;
    blink_ = 0.0f;
  };
  switch (key) {
    case UiKey::Left:
      move(selection && !mods.shift ? std::min(caret_, anchor_) : caret_ - 1);
      return true;
    case UiKey::Right:
      move(selection && !mods.shift ? std::max(caret_, anchor_) : caret_ + 1);
      return true;
    case UiKey::Home:
      move(0);
      return true;
    case UiKey::End:
      move(Length());
      return true;
    case UiKey::SelectAll:
      anchor_ = 0;
      caret_ = Length();
      return true;
    case UiKey::Backspace:
      if (!selection && caret_ > 0) anchor_ = caret_ - 1;
      if (caret_ != anchor_) {
        EraseSelection();
        Changed();
      }
      return true;
    case UiKey::Delete:
      if (!selection && caret_ < Length()) anchor_ = caret_ + 1;
      if (caret_ != anchor_) {
        EraseSelection();
        Changed();
      }
      return true;
    case UiKey::Submit:
      if (lineType == LineType::MultiLine) {
        Insert(U"\n");
      } else {
        DeactivateInputField();
      }
      return true;
    case UiKey::Back:
      DeactivateInputField();
      return true;
    case UiKey::Paste:
      if (const std::string clip = Clipboard::Current().GetText(); !clip.empty()) Insert(Utf8::Decode(clip));
      return true;
    case UiKey::Up:
    case UiKey::Down:
      return lineType == LineType::MultiLine;
    default:
      return false;
  }
}

int InputField::IndexAtScreen(glm::vec2 position) const {
  const Text* t = textComponent.Get();
  if (t == nullptr) return Length();
  return std::clamp(static_cast<int>(t->Layout().IndexAt(position - t->LayoutOrigin())), 0, Length());
}

void InputField::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  const bool wasEditing = editing_;
  ActivateInputField();
  if (wasEditing || composition_.empty()) CaretPosition(IndexAtScreen(e.position));
}

void InputField::OnDrag(const PointerEvent& e) {
  if (!editing_) return;
  caret_ = IndexAtScreen(e.position);
  blink_ = 0.0f;
}

void InputField::OnDisable() {
  if (editing_) {
    editing_ = false;
    composition_.clear();
    Input::StopTextInput();
    Refresh();
  }
  Selectable::OnDisable();
}

void InputField::Update() {
  Selectable::Update();
  blink_ += Time::UnscaledDeltaTime();
}

void InputField::PaintOverChildren(UiPainter& painter, const Rect&, float scale) {
  const Text* t = textComponent.Get();
  if (!editing_ || t == nullptr) return;
  const TextLayoutResult& layout = t->Layout();
  const glm::vec2 origin = t->LayoutOrigin();
  const float ascent = layout.ascender;
  const float lineHeight = std::max(layout.lineHeight, t->fontSize * scale);
  // Selection: one band per line it covers.
  const int lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
  if (lo != hi) {
    for (const TextLine& line : layout.lines) {
      const uint32_t a = std::max<uint32_t>(static_cast<uint32_t>(lo), line.firstCluster);
      const uint32_t b = std::min<uint32_t>(static_cast<uint32_t>(hi), line.endCluster);
      if (a >= b) continue;
      const float x0 = layout.CaretPosition(a).x, x1 = layout.CaretPosition(b).x;
      painter.Fill(Rect{origin + glm::vec2(x0, line.baseline - ascent), {x1 - x0, lineHeight}},
                   selectionColor);
    }
  }
  // The caret sits after the composition's cursor while an IME composes.
  const int compositionLength = static_cast<int>(Utf8::Length(composition_));
  const int shown =
      caret_ + (composition_.empty() ? 0 : std::clamp(compositionCursor_, 0, compositionLength));
  const glm::vec2 at = origin + layout.CaretPosition(static_cast<uint32_t>(shown));
  if (!composition_.empty()) {  // underline what is being composed
    const float x0 = layout.CaretPosition(static_cast<uint32_t>(caret_)).x;
    const float x1 = layout.CaretPosition(static_cast<uint32_t>(caret_ + compositionLength)).x;
    painter.Fill(
        Rect{origin + glm::vec2(x0, at.y - origin.y + 3.0f * scale), {x1 - x0, std::max(1.0f, scale * 2.0f)}},
        caretColor);
  }
  if (std::fmod(blink_, 1.0f) < 0.55f)
    painter.Fill(
        Rect{{std::round(at.x), at.y - ascent}, {std::max(1.0f, std::round(2.0f * scale)), lineHeight}},
        caretColor);
  if (SdlVideo()) {
    SDL_Rect r{static_cast<int>(at.x), static_cast<int>(at.y - ascent), 1, static_cast<int>(lineHeight)};
    SDL_SetTextInputRect(&r);
  }
}

}  // namespace platform::ui
