#pragma once
// A picture, or a part of one, that an Image widget draws; borders make it nine-sliced.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/render/Image.h"

namespace platform::ui {

struct Sprite {
  const platform::Image* texture = nullptr;
  glm::vec4 uv{0.0f, 0.0f, 1.0f, 1.0f};  // u0, v0, u1, v1 within the texture
  glm::vec4 border{0.0f};                // left, top, right, bottom in texture pixels (nine-slice)

  bool Valid() const { return texture != nullptr && texture->Width() > 0 && texture->Height() > 0; }
  // Pixel size of the sprite's part of the texture.
  glm::vec2 PixelSize() const {
    return Valid() ? glm::vec2((uv.z - uv.x) * texture->Width(), (uv.w - uv.y) * texture->Height())
                   : glm::vec2(0.0f);
  }
};

}  // namespace platform::ui
