// Sharing a picture or a text with the player's other programs.
#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace platform {

struct PictureShare {
  std::filesystem::path file;  // the picture, complete on disk
  std::string mimeType = "image/png";
  std::string title;
  std::string subject;
  std::string text;  // the message that goes with it
};

struct TextShare {
  std::string appId;  // the app the text is addressed to (reverse-DNS id)
  std::string subject;
  std::string text;
};

struct ShareResult {
  bool ok = false;
  std::string error;                // why it failed; empty when ok
  std::filesystem::path savedPath;  // a picture share: where the player's copy is
  bool textCopied = false;          // the message is on the clipboard
  bool shown = false;               // the folder was shown, or the app started
};

class Share {
 public:
  using Done = std::function<void(const ShareResult&)>;
  virtual ~Share() = default;

  // Both report exactly once, on the main thread at a later frame, never inside the call;
  // the report does not wait for the game's window to get the focus back.
  virtual void SharePicture(const PictureShare& share, Done done) = 0;
  virtual void ShareText(const TextShare& share, Done done) = 0;
};

}  // namespace platform
