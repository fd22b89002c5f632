#pragma once
// A font as widgets use it: a primary face and the faces tried, in order, for the
// characters it has no glyph for (the fallback chain).
#include <string>
#include <vector>

#include "platform/text/FontFace.h"

namespace platform {

enum class FontSlot { Default, Arabic, Japan, Chinese, Russian, Hindi };
enum class FontWeight { Regular, Bold };

class Font {
 public:
  Font(std::string name, std::vector<const FontFace*> faces)
      : name_(std::move(name)), faces_(std::move(faces)) {}

  // The family asked for (the face actually used may be the default family's).
  const std::string& Name() const { return name_; }
  // Primary face first, then the fallback chain; empty only when no font is installed.
  const std::vector<const FontFace*>& Faces() const { return faces_; }
  const FontFace* Primary() const { return faces_.empty() ? nullptr : faces_.front(); }
  // The first face with a glyph for c; the primary face (its missing-glyph box) when none has.
  const FontFace* FaceFor(char32_t c) const;

 private:
  std::string name_;
  std::vector<const FontFace*> faces_;
};

}  // namespace platform
