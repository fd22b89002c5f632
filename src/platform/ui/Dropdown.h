#pragma once
// A drop-down list: a caption showing the selected option and, when opened, a list of
// the options over the rest of the canvas. Choosing an option sets Value() and raises
// onValueChanged with its index; a tap outside the list or the back key closes it.
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Ref.h"
#include "platform/ui/OverlayPainter.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/Text.h"

namespace platform::ui {

struct OptionData {
  std::string text;
  ui::Sprite image;
};

class Dropdown : public Selectable, public OverlayPainter {
 public:
  TIDECROSS_CLONEABLE(Dropdown)
  OverlayPainter* AsOverlayPainter() override { return this; }
  Dropdown() = default;
  Dropdown(const Dropdown& other);

  const std::vector<OptionData>& Options() const { return options_; }
  void ClearOptions();
  void AddOptions(const std::vector<std::string>& texts);
  void AddOptions(const std::vector<OptionData>& options);
  // The selected index (clamped to the options). A different index raises onValueChanged.
  int Value() const { return value_; }
  void Value(int index);
  void SetValueWithoutNotify(int index);
  // Puts the selected option's text in the caption.
  void RefreshShownValue();

  Ref<Text> captionText;
  // Options shown at once before the list scrolls.
  int visibleItems = 6;
  // Bind a listener to its component so it dies with it: onValueChanged.Add(*this, fn).
  Event<int> onValueChanged;

  void Show();
  void Hide();
  bool IsExpanded() const { return static_cast<bool>(list_); }
  // The open list's item objects ("Item 0: text", ...), for tests and scripted runs.
  GameObject* ListObject() const { return list_.Get(); }

  void OnPointerClick(const PointerEvent&) override;
  void OnSubmit() override;
  void OnDisable() override;
  void PaintOverChildren(UiPainter& painter, const Rect& rect, float scale) override;

 private:
  void Set(int index, bool notify);

  std::vector<OptionData> options_;
  int value_ = 0;
  Ref<GameObject> list_;
  int backHandler_ = 0;
};

}  // namespace platform::ui
