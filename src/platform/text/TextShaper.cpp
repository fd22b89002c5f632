/*
 * Converts text to glyphs measured in ems. Itemize first cuts the text into runs of one face and
 * one script, because HarfBuzz shapes a buffer with a single font and script; Shape then sends
 * each run through a buffer kept per thread and appends the glyphs in run order. Clusters index
 * the whole text, not the run, so callers can look up the source character directly.
 */
#include "platform/text/TextShaper.h"

#include <hb.h>

namespace platform {

namespace {

// Marks, joiners and variation selectors stay in the face of the letter they belong to.
bool ContinuesCluster(char32_t c, hb_unicode_funcs_t* unicode) {
  // The joiners have the format category, so the mark test below would miss them.
  if (c == 0x200C || c == 0x200D || (c >= 0xFE00 && c <= 0xFE0F)) return true;
  const hb_unicode_general_category_t category = hb_unicode_general_category(unicode, c);
  return category == HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK ||
         category == HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK;
}

bool IsNeutralScript(hb_script_t script) {
  return script == HB_SCRIPT_COMMON || script == HB_SCRIPT_INHERITED || script == HB_SCRIPT_UNKNOWN;
}

struct Run {
  size_t start = 0;
  size_t length = 0;
  const FontFace* face = nullptr;
  hb_script_t script = HB_SCRIPT_COMMON;
};

// Splits text where the face or the script changes. Spaces and punctuation join the
// run they sit in when its face can draw them, so a sentence stays one run.
std::vector<Run> Itemize(const Font& font, std::u32string_view text) {
  hb_unicode_funcs_t* unicode = hb_unicode_funcs_get_default();
  std::vector<Run> runs;
  for (size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    const hb_script_t script = hb_unicode_script(unicode, c);
    Run* current = runs.empty() ? nullptr : &runs.back();
    const FontFace* face = nullptr;
    if (current != nullptr &&
        (ContinuesCluster(c, unicode) || (IsNeutralScript(script) && current->face->HasGlyph(c))))
      face = current->face;
    else
      face = font.FaceFor(c);
    // A run that opens with neutral characters takes the first real script it meets: "(a" starts
    // as common and becomes Latin. In "a б", drawn by one face, the space joins the Latin run and
    // the Cyrillic letter starts a new one at index 2.
    const bool sameScript =
        current != nullptr &&
        (IsNeutralScript(script) || IsNeutralScript(current->script) || script == current->script);
    if (current != nullptr && face == current->face && sameScript) {
      ++current->length;
      if (IsNeutralScript(current->script) && !IsNeutralScript(script)) current->script = script;
    } else {
      runs.push_back(Run{i, 1, face, script});
    }
  }
  return runs;
}

// Created on a thread's first use and destroyed when the thread ends, so callers must not destroy
// it. Its contents last only until the next run is loaded.
hb_buffer_t* SharedBuffer() {
  thread_local struct Holder {
    hb_buffer_t* buffer = hb_buffer_create();
    ~Holder() { hb_buffer_destroy(buffer); }
  } holder;
  return holder.buffer;
}

}  // namespace

void TextShaper::Shape(const Font& font, std::u32string_view text, std::vector<ShapedGlyph>& out) {
  // Shape appends, so an early return leaves what out already holds untouched.
  if (text.empty() || font.Primary() == nullptr) return;
  hb_buffer_t* buffer = SharedBuffer();
  for (const Run& run : Itemize(font, text)) {
    hb_buffer_clear_contents(buffer);
    // The whole text goes in as context so joining and kerning see across run edges.
    hb_buffer_add_utf32(buffer, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                        static_cast<unsigned>(run.start), static_cast<int>(run.length));
    // Clearing the buffer also drops direction, script and language, so they are set anew for each
    // run.
    hb_buffer_set_direction(buffer, HB_DIRECTION_LTR);
    // A run with no script of its own, such as "123", is shaped as Latin.
    hb_buffer_set_script(buffer, IsNeutralScript(run.script) ? HB_SCRIPT_LATIN : run.script);
    hb_buffer_set_language(buffer, hb_language_get_default());
    hb_shape(run.face->Shaping(), buffer, nullptr, 0);
    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer, &count);
    const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buffer, nullptr);
    // Font units become ems: an advance of 1024 at 2048 units per em is 0.5, which LayoutParagraph
    // turns into 8 px at size 16.
    const float perUnit = 1.0f / run.face->UnitsPerEm();
    for (unsigned g = 0; g < count; ++g) {
      ShapedGlyph glyph;
      glyph.face = run.face;
      // After hb_shape, codepoint holds a glyph index, no longer a character.
      glyph.glyph = infos[g].codepoint;
      glyph.cluster = infos[g].cluster;
      glyph.advance = static_cast<float>(positions[g].x_advance) * perUnit;
      glyph.offset = {static_cast<float>(positions[g].x_offset) * perUnit,
                      static_cast<float>(positions[g].y_offset) * perUnit};
      out.push_back(glyph);
    }
  }
}

std::vector<ShapedGlyph> TextShaper::Shape(const Font& font, std::u32string_view text) {
  std::vector<ShapedGlyph> out;
  Shape(font, text, out);
  return out;
}

}  // namespace platform
