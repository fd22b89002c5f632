#pragma once
// The look shared by the dialogs and pop-ups: a full-screen dim that catches the pointer and
// fades with a PanelTransition, a rounded box in its middle, the message above and a row of
// answer buttons along the box's bottom.
#include <glm/vec2.hpp>

namespace platform {
class GameObject;
}
namespace platform::ui {
class Button;
class Text;
enum class ButtonStyle;
}  // namespace platform::ui

namespace TeamplateGame {

inline constexpr glm::vec2 kDialogBoxSize{880.0f, 460.0f};

// parent -> name (the dim, hidden) -> "Box"; returns the box.
platform::GameObject& BuildDialogFrame(platform::GameObject& parent, const char* name);
// The message text filling the box above the buttons.
platform::ui::Text* BuildDialogMessage(platform::GameObject& box);
// The row the answer buttons go in.
platform::GameObject& BuildDialogButtonRow(platform::GameObject& box);
// A scene button (click sound, analytics under its name) whose caption, the child "Text",
// the code sets: it does not follow the language by itself.
platform::ui::Button* CreateCaptionedButton(platform::GameObject& parent, const char* name,
                                            platform::ui::ButtonStyle style);

}  // namespace TeamplateGame
