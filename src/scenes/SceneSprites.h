#pragma once
// Pictures of content/sprites for the UI, read once per run and kept for its whole length.
#include <string>
#include <string_view>

#include "platform/ui/Sprite.h"

namespace TeamplateGame {

// content/sprites/Icons/<name>.png; an invalid sprite (one error naming the file) when missing.
platform::ui::Sprite IconSprite(std::string_view name);
// content/sprites/Maps/<scene>.jpg, the map card of a scene.
platform::ui::Sprite MapSprite(std::string_view scene);
// The map whose card stands for `scene` while it loads: the scene itself for a map, "FullMap"
// for the online scenes built from it, "" for a scene played on no map (home, lobbies, ...).
std::string MapCardOf(std::string_view scene);
// content/<relative>, a picture of the content folder (for example a car's livery button).
platform::ui::Sprite ContentSprite(const std::string& relative);
// content/sprites/AppIcon.png.
platform::ui::Sprite AppIconSprite();

}  // namespace TeamplateGame
