/*
 * Goes through SDL while its video is up and otherwise uses a string kept in the object. The
 * choice is made anew on each call.
 */
#include "platform/clipboard/Clipboard.h"

#include <SDL.h>

#include <memory>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

bool SdlVideo() { return SDL_WasInit(SDL_INIT_VIDEO) != 0; }

}  // namespace

Clipboard& Clipboard::Current() {
  Engine& engine = Engine::Current();
  if (Clipboard* provided = engine.FindService<Clipboard>()) return *provided;
  // Registered under the Clipboard interface, so the FindService above finds it next time.
  engine.Provide<Clipboard>(std::make_unique<DesktopClipboard>());
  return engine.Service<Clipboard>();
}

std::string DesktopClipboard::GetText() {
  if (!SdlVideo()) return memory_;
  if (!SDL_HasClipboardText()) return {};
  char* text = SDL_GetClipboardText();
  std::string result = text != nullptr ? text : "";
  // SDL hands over an allocated copy, so it is freed after result has taken the characters.
  SDL_free(text);
  return result;
}

bool DesktopClipboard::SetText(const std::string& text) {
  // SDL takes a C string, which would end at the first NUL.
  if (text.find('\0') != std::string::npos) {
    Log::Error("Clipboard: refused a text holding a NUL character");
    return false;
  }
  if (!SdlVideo()) {
    memory_ = text;
    return true;
  }
  if (SDL_SetClipboardText(text.c_str()) != 0) {
    Log::Error("Clipboard: the desktop refused the text: {}", SDL_GetError());
    return false;
  }
  return true;
}

}  // namespace platform
