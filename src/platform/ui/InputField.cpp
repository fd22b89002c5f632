/*
 * Edits text held twice: as code points in chars_ for editing and as UTF-8 in utf8_ for callers.
 * Typing, pasting and erasing change chars_ and the caret, then go through Changed, which
 * re-encodes, redraws and raises onValueChanged. Refresh builds shown_ from the text plus the
 * composition and hands it to the text widget; caret painting and pointer hits pair that same
 * shown_ with the widget's layout, so the two must stay in step. An edit runs from
 * ActivateInputField to DeactivateInputField or OnDisable, and keys and text outside it are
 * refused.
 */
#include "platform/ui/InputField.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "platform/clipboard/Clipboard.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/text/RtlShaper.h"
#include "platform/text/Utf8.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {

namespace {
bool SdlVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

// Arabic presentation forms only come from the shaper: a text holding them (a submitted,
// already shaped one) is in display order and must not be reordered a second time.
bool InDisplayForm(std::u32string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char32_t c) { return (c >= 0xFB50 && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFC); });
}

// Maps each code point to itself, all left to right: "abc" gets indices 0, 1, 2. The text is moved
// out last because the lines before still read its size.
RtlDisplayText AsStored(std::u32string text) {
  RtlDisplayText shown;
  for (uint32_t i = 0; i < text.size(); ++i) shown.displayIndex.push_back(i);
  shown.rightToLeft.assign(text.size(), false);
  shown.display = std::move(text);
  return shown;
}
}  // namespace

// The copy starts outside an edit, with caret, anchor and composition at their defaults. shown_ is
// rebuilt in stored order, since the source may be in mid-edit with its composition in the display
// form.
InputField::InputField(const InputField& other)
    : Selectable(other),
      OverlayPainter(other),
      characterLimit(other.characterLimit),
      lineType(other.lineType),
      caretColor(other.caretColor),
      selectionColor(other.selectionColor),
      chars_(other.chars_),
      utf8_(other.utf8_),
      shown_(AsStored(other.chars_)) {}

void InputField::SetTextWithoutNotify(std::string value) {
  std::u32string chars = Utf8::Decode(value);
  // Line breaks go before the cut, so they use up none of the limit: with a limit of 3, "a\nbcd"
  // becomes "abc".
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
  // Compared after filtering and cutting, so a value that ends up as the same text raises no
  // event.
  if (utf8_ != before) onValueChanged.Invoke(utf8_);
}

void InputField::CaretPosition(int index) {
  caret_ = anchor_ = std::clamp(index, 0, Length());
  blink_ = 0.0f;
}

void InputField::ActivateInputField() {
  // Focus, submit and a tap can each get here; only the first starts the edit, so a later call
  // does not throw the caret back to the end.
  if (editing_ || !IsInteractable()) return;
  editing_ = true;
  caret_ = anchor_ = Length();
  blink_ = 0.0f;
  Input::StartTextInput();
  Refresh();
}

void InputField::DeactivateInputField() {
  if (!editing_) return;
  // Cleared before the event, so a listener that deactivates the field again returns at once.
  // Refresh then shows the stored text, without the dropped composition.
  editing_ = false;
  composition_.clear();
  Input::StopTextInput();
  Refresh();
  onEndEdit.Invoke(utf8_);
}

std::u32string InputField::EditingChars() const {
  if (composition_.empty()) return chars_;
  std::u32string chars = chars_;
  chars.insert(static_cast<size_t>(caret_), Utf8::Decode(composition_));
  return chars;
}

std::string InputField::DisplayText() const { return editing_ ? Utf8::Encode(shown_.display) : utf8_; }

void InputField::Refresh() {
  std::u32string editing = EditingChars();
  // Digits stay as typed and vowel marks shown: the field draws what the player entered.
  shown_ = editing_ && !InDisplayForm(editing) ? RtlShaper::ShapeMapped(editing, true, false)
                                               : AsStored(std::move(editing));
  if (Text* t = textComponent.Get()) t->text(DisplayText());
  if (Graphic* p = placeholder.Get()) p->Enabled(chars_.empty() && composition_.empty());
}

void InputField::Changed() {
  utf8_ = Utf8::Encode(chars_);
  blink_ = 0.0f;
  Refresh();
  onValueChanged.Invoke(utf8_);
}

// Leaves utf8_ and the display out of date; callers finish with Changed.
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
  // The limit is applied after the selection is gone, so erased characters make room: limit 5,
  // "hello" with two selected, pasting "abc" leaves room for "ab".
  if (characterLimit > 0) {
    const int room = std::max(0, characterLimit - Length());
    if (static_cast<int>(chars.size()) > room) chars.resize(static_cast<size_t>(room));
  }
  // An erased selection is a change even when nothing is left to insert, so it still has to reach
  // Changed.
  if (chars.empty() && !hadSelection) return;
  chars_.insert(static_cast<size_t>(caret_), chars);
  caret_ = anchor_ = caret_ + static_cast<int>(chars.size());
  Changed();
}

bool InputField::OnTextInput(std::string_view utf8) {
  if (!editing_) return false;
  composition_.clear();
  Insert(Utf8::Decode(utf8));
  // Insert returns early when no text remains to add; this redraw still takes the old composition
  // off the screen.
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
      // Without shift, an arrow collapses a selection to its end on that side instead of stepping:
      // with caret 2 and anchor 5, Left gives 2 and Right gives 5.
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
      // With no selection, the code point before the caret is selected first, so both cases share
      // one erase: caret 3 sets anchor 2, and the caret ends at 2.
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

CaretMap InputField::Carets(const Text& shown) const { return CaretMap(shown_, shown.Layout()); }

int InputField::IndexAtScreen(glm::vec2 position) const {
  const Text* t = textComponent.Get();
  if (t == nullptr) return Length();
  const int at = static_cast<int>(Carets(*t).IndexAt(position - t->LayoutOrigin()));
  // A position inside or after the composition counts from the text around it.
  const int composing = composition_.empty() ? 0 : static_cast<int>(Utf8::Length(composition_));
  // The hit counts the composition, but the result must index chars_. With caret 3 and a
  // composition of 2, a hit at 4 falls inside it and gives 3, while a hit at 6 gives 4.
  const int index = at <= caret_ ? at : std::max(caret_, at - composing);
  return std::clamp(index, 0, Length());
}

void InputField::OnPointerDown(const PointerEvent& e) {
  Selectable::OnPointerDown(e);
  if (!IsInteractable()) return;
  // Found in what the player tapped: before an edit starts, the text as stored (the edit
  // redraws it shaped).
  const bool wasEditing = editing_;
  const int tapped = IndexAtScreen(e.position);
  ActivateInputField();
  // Applied after activation, which puts the caret at the end. It also sets the anchor, so a drag
  // that moves only the caret selects from the tapped point.
  if (wasEditing || composition_.empty()) CaretPosition(tapped);
}

void InputField::OnDrag(const PointerEvent& e) {
  if (!editing_) return;
  caret_ = IndexAtScreen(e.position);
  blink_ = 0.0f;
}

void InputField::OnDisable() {
  // Takes the same steps as DeactivateInputField, minus the event.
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
  const CaretMap carets = Carets(*t);
  const glm::vec2 origin = t->LayoutOrigin();
  const float ascent = layout.ascender;
  const float lineHeight = std::max(layout.lineHeight, t->fontSize * scale);
  // Positions in the edited text count the composition, which sits at the caret.
  const int compositionLength = static_cast<int>(Utf8::Length(composition_));
  // With caret 3 and a composition of 2, index 5 becomes 7, while 3 stays in front of the
  // composition.
  const auto edited = [&](int index) {
    return static_cast<uint32_t>(index > caret_ ? index + compositionLength : index);
  };
  // Selection: one band per stretch it covers on screen (a direction change splits it).
  const int lo = std::min(caret_, anchor_), hi = std::max(caret_, anchor_);
  if (lo != hi)
    for (const CaretMap::Band& band : carets.Bands(edited(lo), edited(hi)))
      painter.Fill(Rect{origin + glm::vec2(band.x0, band.baseline - ascent), {band.x1 - band.x0, lineHeight}},
                   selectionColor);
  // The caret sits after the composition's cursor while an IME composes.
  const int shown =
      caret_ + (composition_.empty() ? 0 : std::clamp(compositionCursor_, 0, compositionLength));
  // The clamp keeps the caret within the composition: caret 3, length 2 and a reported cursor of 9
  // give 5.
  const glm::vec2 at = origin + carets.CaretPosition(static_cast<uint32_t>(shown));
  if (!composition_.empty()) {  // underline what is being composed
    const float thickness = std::max(1.0f, scale * 2.0f);
    const auto span = static_cast<uint32_t>(caret_);
    for (const CaretMap::Band& band : carets.Bands(span, span + static_cast<uint32_t>(compositionLength)))
      painter.Fill(
          Rect{origin + glm::vec2(band.x0, band.baseline + 3.0f * scale), {band.x1 - band.x0, thickness}},
          caretColor);
  }
  // The caret shows for the first 0.55 of each second. Edits and caret moves reset blink_ to 0, so
  // it is visible right after them.
  if (std::fmod(blink_, 1.0f) < 0.55f)
    painter.Fill(
        Rect{{std::round(at.x), at.y - ascent}, {std::max(1.0f, std::round(2.0f * scale)), lineHeight}},
        caretColor);
  // Tells SDL where the caret is, so the IME can place its candidate window there. This stays
  // outside the blink test to follow the caret while it is hidden.
  if (SdlVideo()) {
    SDL_Rect r{static_cast<int>(at.x), static_cast<int>(at.y - ascent), 1, static_cast<int>(lineHeight)};
    SDL_SetTextInputRect(&r);
  }
}

}  // namespace platform::ui
