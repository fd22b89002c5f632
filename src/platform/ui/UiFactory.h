#pragma once
// Builds widgets in the theme's look, as a scene editor would: each call creates a named
// object with a RectTransform under parent and returns its main component. Callers then
// place it (RectTransform::Place / Stretch) or let a layout group do so.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/ColorPicker.h"
#include "platform/ui/Dropdown.h"
#include "platform/ui/Image.h"
#include "platform/ui/InputField.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "platform/ui/Toggle.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace platform::ui {

enum class ButtonStyle { Primary, Secondary, Danger };

class UiFactory {
 public:
  // A screen canvas that keeps at least its reference size both ways: 1920x1080 on a
  // landscape screen, 1080x1920 on a portrait one (ScreenMatchMode::Expand).
  static Canvas* CreateCanvas(const std::string& name, int sortingOrder = 0);
  // An empty UI object.
  static GameObject* CreateObject(GameObject& parent, const std::string& name);
  // A rounded panel with the theme's soft shadow.
  static Image* CreatePanel(GameObject& parent, const std::string& name);
  static Text* CreateText(GameObject& parent, const std::string& name, const std::string& text,
                          float size = 0.0f, TextAnchor alignment = TextAnchor::MiddleLeft);
  // A rounded button with a centred label (child "Text").
  static Button* CreateButton(GameObject& parent, const std::string& name, const std::string& label,
                              ButtonStyle style = ButtonStyle::Primary);
  // A row with a label on the left and a switch on the right.
  static Toggle* CreateToggle(GameObject& parent, const std::string& name, const std::string& label, bool on);
  static Slider* CreateSlider(GameObject& parent, const std::string& name, float min, float max, float value,
                              bool wholeNumbers = false);
  static Dropdown* CreateDropdown(GameObject& parent, const std::string& name,
                                  const std::vector<std::string>& options);
  static InputField* CreateInputField(GameObject& parent, const std::string& name,
                                      const std::string& placeholder, int characterLimit = 0);
  // A scroll view; its content (with a vertical layout and a size fitter) is scroll->content.
  static ScrollRect* CreateScrollView(GameObject& parent, const std::string& name);
  static ColorPicker* CreateColorPicker(GameObject& parent, const std::string& name);
  // Adds a column layout to object.
  static VerticalLayoutGroup* AddColumn(GameObject& object, float spacing,
                                        glm::vec4 padding = glm::vec4(0.0f));
};

}  // namespace platform::ui
