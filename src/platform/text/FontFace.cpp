/*
 * Opens a font file through both FreeType and HarfBuzz and derives its line metrics. Open acquires
 * both handles first and then hands them to the new object, whose destructor releases them. The
 * FreeType library passed in must outlive the face, because FT_Done_Face still needs it.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <hb-ot.h>
#include <hb.h>

namespace platform {

std::unique_ptr<FontFace> FontFace::Open(FT_LibraryRec_* library, const std::string& path, int index,
                                         std::string family) {
  FT_Face ft = nullptr;
  if (FT_New_Face(library, path.c_str(), index, &ft) != 0) return nullptr;
  hb_blob_t* blob = hb_blob_create_from_file_or_fail(path.c_str());
  if (blob == nullptr) {
    FT_Done_Face(ft);
    return nullptr;
  }
  hb_face_t* hbFace = hb_face_create(blob, static_cast<unsigned>(index));
  // HarfBuzz counts references: the face keeps the blob and the font keeps the face, so the local
  // references can be dropped at once.
  hb_blob_destroy(blob);
  hb_font_t* hbFont = hb_font_create(hbFace);
  hb_face_destroy(hbFace);
  hb_ot_font_set_funcs(hbFont);

  std::unique_ptr<FontFace> face(new FontFace());
  face->family_ = std::move(family);
  face->path_ = path;
  face->ftFace_ = ft;
  face->hbFont_ = hbFont;
  // FreeType fills units_per_EM only for scalable faces; 1000 avoids a division by zero below.
  const float upem = ft->units_per_EM > 0 ? static_cast<float>(ft->units_per_EM) : 1000.0f;
  hb_font_set_scale(hbFont, static_cast<int>(upem), static_cast<int>(upem));
  face->unitsPerEm_ = upem;
  // Typographic metrics when the OS/2 table has them, else FreeType's (hhea) values.
  hb_position_t asc = 0, desc = 0, gap = 0;
  const bool typo = hb_ot_metrics_get_position(hbFont, HB_OT_METRICS_TAG_HORIZONTAL_ASCENDER, &asc) &&
                    hb_ot_metrics_get_position(hbFont, HB_OT_METRICS_TAG_HORIZONTAL_DESCENDER, &desc);
  hb_ot_metrics_get_position(hbFont, HB_OT_METRICS_TAG_HORIZONTAL_LINE_GAP, &gap);
  if (!typo) {
    asc = ft->ascender;
    desc = ft->descender;
    gap = ft->height - (ft->ascender - ft->descender);
  }
  face->ascender_ = static_cast<float>(asc) / upem;
  face->descender_ = static_cast<float>(desc) / upem;
  // With upem 1000, asc 1069, desc -293 and gap 0 the line height is 1.362; a negative gap counts
  // as zero.
  face->lineHeight_ = static_cast<float>(asc - desc + (gap > 0 ? gap : 0)) / upem;
  return face;
}

FontFace::~FontFace() {
  if (hbFont_ != nullptr) hb_font_destroy(hbFont_);
  if (ftFace_ != nullptr) FT_Done_Face(ftFace_);
}

bool FontFace::HasGlyph(char32_t c) const { return FT_Get_Char_Index(ftFace_, c) != 0; }

}  // namespace platform
