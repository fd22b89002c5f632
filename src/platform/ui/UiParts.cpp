/*
 * Sorts one object's components into typed slots by walking the list once and asking each UI
 * component what it is. The first match takes a slot and later duplicates are ignored. The result
 * holds plain pointers and owns nothing.
 */
#include "platform/ui/UiParts.h"

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiComponent.h"

namespace platform::ui {

UiParts UiParts::Of(const GameObject& object) {
  UiParts n;
  for (const auto& c : object.Components()) {
    auto* ui = dynamic_cast<UiComponent*>(c.get());
    if (ui == nullptr) continue;
    if (RectTransform* r = ui->AsRectTransform(); r && !n.rect) n.rect = r;
    // The enabled test is part of taking the slot, so a disabled group leaves it open for an
    // enabled one further on.
    if (LayoutGroup* g = ui->AsLayoutGroup(); g && !n.group && g->Enabled()) n.group = g;
    if (LayoutElement* e = ui->AsLayoutElement(); e && !n.element) n.element = e;
    if (ContentSizeFitter* f = ui->AsContentSizeFitter(); f && !n.fitter && f->Enabled()) n.fitter = f;
    if (CanvasGroup* g = ui->AsCanvasGroup(); g && !n.canvasGroup && g->Enabled()) n.canvasGroup = g;
    n.masks = n.masks || ui->AsRectMask() != nullptr;
    n.canvas = n.canvas || ui->AsCanvas() != nullptr;
    if (Graphic* g = ui->AsGraphic(); g && g->Enabled() && n.graphicCount < 4)
      n.graphics[n.graphicCount++] = g;
    if (OverlayPainter* o = ui->AsOverlayPainter(); o && ui->Enabled() && n.overlayCount < 2)
      n.overlays[n.overlayCount++] = o;
  }
  return n;
}

}  // namespace platform::ui
