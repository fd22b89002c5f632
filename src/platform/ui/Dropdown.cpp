/*
 * Keeps a list of options and a selected index, and builds the open list from scratch under the
 * canvas each time Show() runs. A click or submit toggles it. Choosing an item, tapping the
 * blocker, the back key and disabling the component all end in Hide(), which tears the objects
 * down again. list_ is the open state and backHandler_ belongs to it, so the two are set and
 * cleared together. The index changes only through Set() and ClearOptions(), which keep it inside
 * the options, or at 0 when there are none.
 */
#include "platform/ui/Dropdown.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTheme.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform::ui {

namespace {

// Gives each part of the list a RectTransform, which is why Show() can use the component without a
// null check.
GameObject* Child(GameObject& parent, const std::string& name) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetParent(&parent.transform(), false);
  go->AddComponent<RectTransform>();
  return go;
}

}  // namespace

// list_ and backHandler_ are left at their defaults, so a copy starts closed and cannot close the
// original's list or remove its back handler. captionText and the listeners are not taken over
// either.
Dropdown::Dropdown(const Dropdown& other)
    : Selectable(other),
      OverlayPainter(other),
      visibleItems(other.visibleItems),
      options_(other.options_),
      value_(other.value_) {}

// Resets the index without raising onValueChanged; the caption becomes empty.
void Dropdown::ClearOptions() {
  options_.clear();
  value_ = 0;
  RefreshShownValue();
}

// The index stays put, so filling an empty dropdown shows option 0 without an event. A list that
// is already open does not gain the new items, because Show() builds them.
void Dropdown::AddOptions(const std::vector<std::string>& texts) {
  for (const std::string& t : texts) options_.push_back(OptionData{t, {}});
  RefreshShownValue();
}

void Dropdown::AddOptions(const std::vector<OptionData>& options) {
  options_.insert(options_.end(), options.begin(), options.end());
  RefreshShownValue();
}

void Dropdown::Set(int index, bool notify) {
  // With 4 options, 9 becomes 3 and -1 becomes 0. The empty case is separate because std::clamp
  // needs its upper bound not to be below the lower one.
  const int clamped = options_.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options_.size()) - 1);
  if (clamped == value_) return;
  value_ = clamped;
  RefreshShownValue();
  // Raised last, so listeners already see the new Value() and caption.
  if (notify) onValueChanged.Invoke(value_);
}

void Dropdown::Value(int index) { Set(index, true); }
void Dropdown::SetValueWithoutNotify(int index) { Set(index, false); }

void Dropdown::RefreshShownValue() {
  if (Text* caption = captionText.Get())
    caption->text(value_ < static_cast<int>(options_.size()) ? options_[static_cast<size_t>(value_)].text
                                                             : "");
}

void Dropdown::OnPointerClick(const PointerEvent&) { OnSubmit(); }

void Dropdown::OnSubmit() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  if (IsExpanded())
    Hide();
  else
    Show();
}

void Dropdown::OnDisable() {
  // The list hangs under the canvas, not under this object, so it has to be closed explicitly.
  Hide();
  Selectable::OnDisable();
}

void Dropdown::Show() {
  if (IsExpanded() || options_.empty()) return;
  Canvas* canvas = gameObject().GetComponentInParent<Canvas>();
  const auto* own = gameObject().GetComponent<RectTransform>();
  if (canvas == nullptr || own == nullptr) return;
  const UiTheme& theme = UiTheme::Current();
  // Read before the selection moves to an item, so the focus mark carries over when a key opened
  // the list and stays off after a tap.
  const bool keyboard = Service<UiSystem>().Events().FocusVisible();

  // A transparent blocker over the whole canvas closes the list when tapped.
  GameObject* list = Child(canvas->gameObject(), "Dropdown List");
  list->GetComponent<RectTransform>()->Stretch();
  auto* blocker = list->AddComponent<Image>();
  blocker->color = {0.0f, 0.0f, 0.0f, 0.0f};
  auto* close = list->AddComponent<Button>();
  close->transition = Transition::None;
  close->onClick += [this] { Hide(); };

  const float itemHeight = theme.controlHeight * 0.8f;
  // At least one row and no more than there are options: visibleItems 6 with 4 options gives 4.
  const int shown = std::min(std::max(1, visibleItems), static_cast<int>(options_.size()));
  const float pad = theme.spaceSmall;
  const Rect at = own->LayoutRect();
  const float height = static_cast<float>(shown) * itemHeight + 2.0f * pad;
  float top = at.Max().y + 6.0f;
  // Opens above only when it overflows the bottom and fits above; otherwise it stays below. On a
  // canvas 1080 high, a control from y 900 to 950 with a 256 high list would end at 1212, so top
  // becomes 900 - 6 - 256 = 638.
  if (top + height > canvas->Size().y && at.min.y - 6.0f - height >= 0.0f) top = at.min.y - 6.0f - height;

  GameObject* panel = Child(*list, "Panel");
  panel->GetComponent<RectTransform>()->Place({0.0f, 0.0f}, {at.size.x, height}, {at.min.x, top});
  auto* background = panel->AddComponent<Image>();
  background->color = theme.surface;
  background->cornerRadius = theme.radiusControl;
  background->shadow = true;
  auto* scroll = panel->AddComponent<ScrollRect>();

  GameObject* viewport = Child(*panel, "Viewport");
  // Takes off the same padding that height added, leaving exactly the shown rows visible.
  viewport->GetComponent<RectTransform>()->Stretch(0.0f, pad, 0.0f, pad);
  viewport->AddComponent<RectMask>();
  GameObject* content = Child(*viewport, "Content");
  auto* contentRect = content->GetComponent<RectTransform>();
  // Pinned to the viewport's top edge at full width with the pivot on top, so the fitted height
  // grows downwards.
  contentRect->anchorMin = {0.0f, 0.0f};
  contentRect->anchorMax = {1.0f, 0.0f};
  contentRect->pivot = {0.5f, 0.0f};
  contentRect->sizeDelta = {0.0f, 0.0f};
  content->AddComponent<VerticalLayoutGroup>();
  content->AddComponent<ContentSizeFitter>();
  scroll->content = Ref<RectTransform>(contentRect);
  scroll->viewport = Ref<RectTransform>(viewport->GetComponent<RectTransform>());

  const Text* caption = captionText.Get();
  Button* current = nullptr;
  for (size_t i = 0; i < options_.size(); ++i) {
    GameObject* item = Child(*content, "Item " + std::to_string(i) + ": " + options_[i].text);
    item->AddComponent<LayoutElement>()->preferredHeight = itemHeight;
    auto* look = item->AddComponent<Image>();
    look->color = static_cast<int>(i) == value_ ? theme.surfaceHover : theme.surface;
    auto* button = item->AddComponent<Button>();
    const int index = static_cast<int>(i);
    // The value is set before the list closes, so listeners run while IsExpanded() is still true.
    // Choosing the current option just closes the list.
    button->onClick += [this, index] {
      Value(index);
      Hide();
    };
    if (index == value_) current = button;
    GameObject* label = Child(*item, "Text");
    label->GetComponent<RectTransform>()->Stretch(theme.spaceMedium, 0.0f, theme.spaceMedium, 0.0f);
    auto* text = label->AddComponent<Text>();
    text->text(options_[i].text);
    text->font(caption ? caption->font() : nullptr);
    text->fontSize = caption ? caption->fontSize : theme.fontBody;
    text->color = static_cast<int>(i) == value_ ? theme.primary : theme.text;
    text->alignment = TextAnchor::MiddleLeft;
    text->wrap = false;
  }
  list_ = Ref<GameObject>(list);
  // Returning true ends the back key's handling here, so older handlers and onBack do not see it.
  backHandler_ = Service<UiSystem>().Events().PushBackHandler([this] {
    Hide();
    return true;
  });
  if (current) Service<UiSystem>().Events().SetSelected(current, keyboard);
  // Open with the selected option in view.
  if (options_.size() > static_cast<size_t>(shown) && value_ > 0) {
    // Scrolls by whole rows, at most to the end. With 10 options and 6 shown, index 2 scrolls 2
    // rows and index 8 stops at 4.
    contentRect->anchoredPosition.y = -std::min(static_cast<float>(value_) * itemHeight,
                                                static_cast<float>(options_.size() - shown) * itemHeight);
  }
}

void Dropdown::Hide() {
  UiSystem* ui = FindService<UiSystem>();
  if (backHandler_ != 0 && ui) ui->Events().RemoveBackHandler(backHandler_);
  backHandler_ = 0;
  GameObject* list = list_.Get();
  // Cleared before the objects are touched, so a nested Hide() finds nothing left to do.
  list_ = Ref<GameObject>();
  if (list == nullptr) return;
  list->SetActive(false);  // gone from this frame on; destroyed at its end
  Destroy(list);
  if (IsActiveAndEnabled() && ui) {
    EventSystem& events = ui->Events();
    // Gives the selection back to the dropdown, so keyboard navigation continues from it.
    events.SetSelected(this, events.FocusVisible());
  }
}

void Dropdown::PaintOverChildren(UiPainter& painter, const Rect& rect, float scale) {
  // A chevron at the right end.
  const float s = 7.0f * scale;
  const glm::vec2 c{rect.Max().x - 26.0f * scale, rect.Center().y};
  const Color32 color = ToColor32(UiTheme::Current().textMuted * glm::vec4(1, 1, 1, painter.Alpha()));
  const float t = 1.6f * scale;  // stroke thickness
  // The upper edge from left to right, then the lower edge back; y grows downwards, so the lower
  // middle points make the tip.
  const Vertex2D v[6] = {
      {{c.x - s, c.y - s * 0.5f - t}, {}, color}, {{c.x, c.y + s * 0.5f - t}, {}, color},
      {{c.x + s, c.y - s * 0.5f - t}, {}, color}, {{c.x + s, c.y - s * 0.5f + t}, {}, color},
      {{c.x, c.y + s * 0.5f + t}, {}, color},     {{c.x - s, c.y - s * 0.5f + t}, {}, color}};
  // Two triangles for each arm, sharing the middle vertices 1 and 4.
  const uint32_t indices[12] = {0, 1, 5, 1, 4, 5, 1, 2, 3, 1, 3, 4};
  painter.List().AddTriangles(v, indices);
}

}  // namespace platform::ui
