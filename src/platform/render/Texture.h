#pragma once
// A picture used by materials: the pixels (an Image) plus how they are sampled.
// Colour textures are sRGB and decoded to linear by the sampler; data textures
// (normal, metal-roughness, occlusion) are linear.
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <string_view>

#include "platform/base/Result.h"
#include "platform/render/Image.h"

namespace platform {

enum class TextureWrap : uint8_t { Repeat, Clamp };

class Texture {
 public:
  Texture() = default;
  explicit Texture(Image image, bool srgb = true) : image_(std::move(image)), srgb_(srgb) {}

  // PNG or JPEG from a file; null (and a logged error naming the file) when it cannot be read.
  static std::shared_ptr<Texture> Load(const std::string& path, bool srgb = true);
  // PNG or JPEG bytes; null and the reason in error when they do not decode.
  static Result<std::shared_ptr<Texture>> Decode(std::string_view bytes, bool srgb);
  // A one-colour texture (RGBA8 bytes).
  static std::shared_ptr<Texture> Solid(glm::u8vec4 rgba, bool srgb = true);

  Image& GetImage() { return image_; }
  const Image& GetImage() const { return image_; }
  int Width() const { return image_.Width(); }
  int Height() const { return image_.Height(); }
  bool Srgb() const { return srgb_; }
  TextureWrap Wrap() const { return wrap_; }
  void Wrap(TextureWrap wrap) { wrap_ = wrap; }
  bool Mipmaps() const { return mipmaps_; }
  void Mipmaps(bool on) { mipmaps_ = on; }
  // Anisotropic filtering level asked for (1 = off); quality settings may force it on.
  int AnisoLevel() const { return anisoLevel_; }
  void AnisoLevel(int level) { anisoLevel_ = level < 1 ? 1 : level; }

 private:
  Image image_;
  bool srgb_ = true;
  TextureWrap wrap_ = TextureWrap::Repeat;
  bool mipmaps_ = true;
  int anisoLevel_ = 4;
};

}  // namespace platform
