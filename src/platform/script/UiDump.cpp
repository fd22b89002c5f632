/*
 * Walks each live canvas depth first and adds one entry per active object to a single flat array.
 * The tree shows only in the paths, which grow by one name at each level. The components an object
 * has decide which fields its entry gets. The layout is built once before the walk, so that the
 * rects read are current.
 */
#include "platform/script/UiDump.h"

#include <fmt/format.h>

#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace platform::script {
namespace {

using nlohmann::json;

// Code points no face of the font's chain has a glyph for, as "U+XXXX".
json MissingGlyphs(const ui::Text& text) {
  json missing = json::array();
  for (char32_t c : Utf8::Decode(text.text())) {
    if (c < 0x20) continue;  // line breaks and tabs are layout, not glyphs
    const FontFace* face = text.font()->FaceFor(c);
    // Finding a face is not enough; it must have the glyph too. A missing U+00E9 is listed as
    // "U+00E9", and once for each time it occurs in the text.
    if (face == nullptr || !face->HasGlyph(c))
      missing.push_back(fmt::format("U+{:04X}", static_cast<uint32_t>(c)));
  }
  return missing;
}

void DumpObject(GameObject& object, const std::string& path, json& out) {
  json entry = {{"path", path}};
  if (const auto* rect = object.GetComponent<ui::RectTransform>()) {
    const ui::Rect r = rect->ScreenRect();
    // Rounds to hundredths: 12.3456 becomes 12.35. The sum is done in double because a float would
    // be written to JSON with a tail of stray digits.
    auto pixels = [](float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; };  // readable
    entry["rect"] = {pixels(r.min.x), pixels(r.min.y), pixels(r.size.x), pixels(r.size.y)};
  }
  if (const auto* selectable = object.GetComponent<ui::Selectable>())
    entry["interactable"] = selectable->IsInteractable();
  if (const auto* text = object.GetComponent<ui::Text>()) {
    entry["text"] = text->text();
    entry["font"] = text->font()->Name();
    entry["missingGlyphs"] = MissingGlyphs(*text);
  }
  // Added before the children are visited, so a parent precedes everything below it.
  out.push_back(std::move(entry));
  Transform& transform = object.transform();
  for (int i = 0; i < transform.ChildCount(); ++i) {
    GameObject& child = transform.GetChild(i)->gameObject();
    // The parent is known to be active, so the child's own flag is enough; an inactive child drops
    // its whole subtree. Siblings with the same name get the same path.
    if (child.ActiveSelf()) DumpObject(child, path + "/" + child.Name(), out);
  }
}

}  // namespace

json DumpUi() {
  ui::UiSystem& system = Service<ui::UiSystem>();
  system.Build();  // rects as drawn this frame
  // An explicit array, so that no canvases gives [] and not null.
  json out = json::array();
  for (ui::Canvas* canvas : system.Canvases()) {
    GameObject& root = canvas->gameObject();
    // The objects above a canvas are not walked, so here the whole hierarchy must be asked.
    if (root.ActiveInHierarchy()) DumpObject(root, root.Name(), out);
  }
  return out;
}

}  // namespace platform::script
