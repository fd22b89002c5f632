#include <SDL2/SDL_keyboard.h>

#include "platform/input/Key.h"

namespace platform {

// SDL's lookups use its built-in key table, so they work without SDL being initialised.
std::optional<Key> KeyFromName(std::string_view name) {
  if (name.empty()) return std::nullopt;
  const SDL_Keycode code = SDL_GetKeyFromName(std::string(name).c_str());
  if (code == SDLK_UNKNOWN) return std::nullopt;
  return static_cast<Key>(code);
}

std::string KeyName(Key key) { return SDL_GetKeyName(static_cast<SDL_Keycode>(key)); }

}  // namespace platform
