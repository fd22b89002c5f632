// The clipboard: text the player copies between the game and other programs.
#pragma once

#include <string>

namespace platform {

class Clipboard {
 public:
  virtual ~Clipboard() = default;

  // The clipboard's text; empty when it holds none.
  virtual std::string GetText() = 0;
  // Replaces the clipboard's text; false (logged) when the clipboard refused it.
  virtual bool SetText(const std::string& text) = 0;

  // The engine's clipboard: the one the app provided, else a DesktopClipboard made on first use.
  static Clipboard& Current();
};

// The desktop's clipboard through SDL while its video is up (a window exists); without a
// display (headless runs, tools) the text is kept in memory, so copy and paste still work
// inside the game.
class DesktopClipboard final : public Clipboard {
 public:
  std::string GetText() override;
  bool SetText(const std::string& text) override;

 private:
  std::string memory_;
};

}  // namespace platform
