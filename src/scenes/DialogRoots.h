#pragma once
// The two game-wide dialogs as the start scene carries them: each on its own root, a canvas
// drawn above every panel, over a full-screen dim that catches the pointer. Both start hidden.
namespace TeamplateGame {

class ConfirmationPanel;
class MessageBox;

struct DialogRoots {
  ConfirmationPanel* confirmation = nullptr;  // null when an earlier copy was kept instead
  MessageBox* message = nullptr;
};

// Sorting orders of the dialog canvases: above every panel and pop-up.
inline constexpr int kConfirmationCanvasOrder = 1000;
inline constexpr int kMessageCanvasOrder = 1001;

// Builds both roots in the current scene. Called again while the first ones live (the start
// scene opened a second time), the new copies destroy themselves when they wake.
DialogRoots BuildDialogRoots();

}  // namespace TeamplateGame
