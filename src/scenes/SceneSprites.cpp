/*
 * Turns short names into content paths and hands out sprites for them through one shared texture
 * cache. The public functions differ only in the folder and extension they add, apart from
 * MapCardOf, which works on scene names and loads nothing.
 */
#include "scenes/SceneSprites.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>

#include "foundation/ScenesManager.h"
#include "platform/core/Application.h"
#include "platform/render/Texture.h"

namespace TeamplateGame {

namespace {

// The cache key is the relative path, so two functions that arrive at the same path share one
// texture.
platform::ui::Sprite LoadSprite(const std::string& relative) {
  // A missing file is remembered as such, so it is reported once.
  static std::map<std::string, std::shared_ptr<platform::Texture>, std::less<>> loaded;
  auto found = loaded.find(relative);
  if (found == loaded.end()) {
    const std::filesystem::path path = std::filesystem::path(platform::Application::ContentPath()) / relative;
    // A failed load is stored as null and not tried again. Entries are never erased, which keeps
    // the image pointers in sprites already handed out valid.
    found = loaded.emplace(relative, platform::Texture::Load(path.string())).first;
  }
  platform::ui::Sprite sprite;
  // With a null entry the sprite is returned without a texture.
  if (found->second) sprite.texture = &found->second->GetImage();
  return sprite;
}

}  // namespace

platform::ui::Sprite IconSprite(std::string_view name) {
  return LoadSprite("sprites/Icons/" + std::string(name) + ".png");
}

platform::ui::Sprite MapSprite(std::string_view scene) {
  return LoadSprite("sprites/Maps/" + std::string(scene) + ".jpg");
}

std::string MapCardOf(std::string_view scene) {
  // These two scenes have no card of their own: "SyncGamePlay" gives "FullMap", while a name in
  // the OnlineScenes list gives itself.
  if (scene == "GamePlay" || scene == "SyncGamePlay") return "FullMap";
  const auto& maps = ScenesManager::OnlineScenes();
  return std::find(maps.begin(), maps.end(), scene) != maps.end() ? std::string(scene) : std::string();
}

platform::ui::Sprite ContentSprite(const std::string& relative) { return LoadSprite(relative); }

platform::ui::Sprite AppIconSprite() { return LoadSprite("sprites/AppIcon.png"); }

}  // namespace TeamplateGame
