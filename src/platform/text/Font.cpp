/*
 * Chooses a character's face by scanning the chain from its front.
 */
#include "platform/text/Font.h"

namespace platform {

const FontFace* Font::FaceFor(char32_t c) const {
  for (const FontFace* face : faces_)
    if (face->HasGlyph(c)) return face;
  return Primary();
}

}  // namespace platform
