/*
 * Builds RGBA8 textures from encoded bytes, a file or a single colour. Load reads the whole file
 * and passes it to Decode, which returns the reason for a failure; Load logs that reason and
 * returns null instead.
 */
#include "platform/render/Texture.h"

#include <fstream>
#include <sstream>

#include "platform/base/Log.h"
#include "platform/render/internal/StbImage.h"

namespace platform {

Result<std::shared_ptr<Texture>> Texture::Decode(std::string_view bytes, bool srgb) {
  int w = 0, h = 0, channels = 0;
  // The final 4 makes the decoder expand each picture to RGBA, so the copy below can count w * h *
  // 4 bytes: 16 for a 2x2 picture.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()),
                                          static_cast<int>(bytes.size()), &w, &h, &channels, 4);
  if (pixels == nullptr) return Fail(stbi_failure_reason() ? stbi_failure_reason() : "not an image");
  Image image(w, h, PixelFormat::RGBA8);
  std::copy(pixels, pixels + static_cast<size_t>(w) * h * 4, image.Pixels().begin());
  stbi_image_free(pixels);
  return std::make_shared<Texture>(std::move(image), srgb);
}

std::shared_ptr<Texture> Texture::Load(const std::string& path, bool srgb) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    Log::Error("texture '{}': cannot open the file", path);
    return nullptr;
  }
  std::stringstream buffer;
  buffer << in.rdbuf();
  Result<std::shared_ptr<Texture>> texture = Decode(buffer.str(), srgb);
  if (!texture) {
    Log::Error("texture '{}': {}", path, texture.Error());
    return nullptr;
  }
  return *texture;
}

std::shared_ptr<Texture> Texture::Solid(glm::u8vec4 rgba, bool srgb) {
  Image image(1, 1, PixelFormat::RGBA8);
  for (int c = 0; c < 4; ++c) image.Pixels()[c] = rgba[c];
  return std::make_shared<Texture>(std::move(image), srgb);
}

}  // namespace platform
