#pragma once
// One font file's face: FreeType for glyph coverage and rasterizing, HarfBuzz for
// shaping. Shaping runs at the em scale, so one shaped text serves every pixel size.
#include <memory>
#include <string>

struct FT_FaceRec_;
struct FT_LibraryRec_;
struct hb_font_t;

namespace platform {

class FontFace {
 public:
  // Opens face `index` of the file at path; null (and nothing leaked) when it cannot be read.
  static std::unique_ptr<FontFace> Open(FT_LibraryRec_* library, const std::string& path, int index,
                                        std::string family);
  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& Family() const { return family_; }
  const std::string& Path() const { return path_; }
  // True when the face's character map has a glyph for c.
  bool HasGlyph(char32_t c) const;
  // The HarfBuzz font, scaled so positions come out in font units.
  hb_font_t* Shaping() const { return hbFont_; }
  // The FreeType face used by the glyph atlas to rasterize.
  FT_FaceRec_* Raster() const { return ftFace_; }
  float UnitsPerEm() const { return unitsPerEm_; }
  // Line metrics as fractions of the em (descender negative, below the baseline).
  float Ascender() const { return ascender_; }
  float Descender() const { return descender_; }
  float LineHeight() const { return lineHeight_; }

 private:
  FontFace() = default;
  std::string family_;
  std::string path_;
  FT_FaceRec_* ftFace_ = nullptr;
  hb_font_t* hbFont_ = nullptr;
  float unitsPerEm_ = 1000.0f;
  float ascender_ = 0.8f;
  float descender_ = -0.2f;
  float lineHeight_ = 1.2f;
};

}  // namespace platform
