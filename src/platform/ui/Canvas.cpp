/*
 * Turns a tree of UI objects into a draw list and a list of hit areas. Build settles the scale,
 * then the portrait or landscape arrangement, then the canvas size, and starts BuildNode at the
 * root, which places a node, paints it, records its hits and descends to its children. Layout is
 * in canvas units, multiplied by the scale for painting and hits. One BuildState serves the whole
 * walk, so a node puts back the clip and blocking it changed.
 */
#include "platform/ui/Canvas.h"

#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/GameObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/OverlayPainter.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScreenShapeSwitch.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UiParts.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/UiTheme.h"

namespace platform::ui {

struct Canvas::BuildState {
  UiPainter* painter = nullptr;
  float scale = 1.0f;
  Rect safe;           // canvas units
  Rect clip;           // screen pixels
  bool blocks = true;  // raycasts pass below a group that does not block them
};

glm::vec2 Canvas::ReferenceFor(glm::vec2 screen) const {
  const bool portrait = screen.y > screen.x;
  const bool havePortrait = portraitReferenceResolution.x > 0.0f && portraitReferenceResolution.y > 0.0f;
  return portrait && havePortrait ? portraitReferenceResolution : referenceResolution;
}

float Canvas::ScaleFactorFor(glm::vec2 screen) const {
  if (renderMode == CanvasRenderMode::WorldSpace) return worldPixelsPerUnit;
  const glm::vec2 reference = ReferenceFor(screen);
  if (reference.x <= 0.0f || reference.y <= 0.0f || screen.x <= 0.0f || screen.y <= 0.0f) return 1.0f;
  // In logarithms, twice the reference width and half its height cancel to a scale of 1 at t =
  // 0.5, where a plain average would give 1.25. Expand takes the smaller ratio, so the canvas is
  // at least the reference size on both axes.
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  if (screenMatchMode == ScreenMatchMode::Expand) return std::exp2(std::min(logWidth, logHeight));
  const float t = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

void Canvas::ApplyAspect(bool portrait) {
  // built_ lets the first call through whatever portrait_ starts as; after that only a change of
  // orientation applies the switches.
  if (built_ && portrait == portrait_) return;
  portrait_ = portrait;
  built_ = true;
  for (ScreenShapeSwitch* aspect : gameObject().GetComponentsInChildren<ScreenShapeSwitch>(true))
    if (aspect->gameObject().GetComponentInParent<Canvas>() == this) aspect->Apply(portrait);
}

void Canvas::OnEnable() { Service<UiSystem>().Register(this); }

void Canvas::OnDisable() {
  if (UiSystem* ui = FindService<UiSystem>()) ui->Unregister(this);
}

void Canvas::Build(glm::vec2 screenSize, glm::vec4 safeInsets, GlyphAtlas& atlas) {
  scale_ = ScaleFactorFor(screenSize);
  const bool world = renderMode == CanvasRenderMode::WorldSpace;
  ApplyAspect(!world && screenSize.y > screenSize.x);  // before layout: switches may move things
  size_ = world ? worldSize : screenSize / scale_;
  list_.Clear();
  hits_.clear();
  if (world) {
    // Pixels (y down, centred on the object) to the object's local plane (metres, y up).
    const float metresPerPixel = 1.0f / (unitsPerMetre * scale_);
    // Each glm call multiplies on the right, so a point is first shifted by half the size in
    // pixels, then scaled to metres and flipped, then placed by the object.
    glm::mat4 m = transform().LocalToWorldMatrix();
    m = glm::scale(m, glm::vec3(metresPerPixel, -metresPerPixel, 1.0f));
    m = glm::translate(m, glm::vec3(-size_ * scale_ * 0.5f, 0.0f));
    list_.WorldTransform(m);
  } else {
    list_.WorldTransform(std::nullopt);
  }
  UiPainter painter(list_, atlas);
  BuildState state;
  state.painter = &painter;
  state.scale = scale_;
  const Rect whole{{0.0f, 0.0f}, size_};
  // Insets are screen pixels: x and y move the origin, z and w come off the far sides. A 2400 px
  // wide screen at scale 2 with 100 and 60 at its sides leaves 1200 - 80 = 1120 units, starting at
  // 50.
  state.safe =
      world ? whole
            : Rect{glm::vec2(safeInsets.x, safeInsets.y) / scale_,
                   glm::max(
                       size_ - glm::vec2(safeInsets.x + safeInsets.z, safeInsets.y + safeInsets.w) / scale_,
                       glm::vec2(0.0f))};
  state.clip = whole.Scaled(scale_);
  BuildNode(gameObject(), whole, state);

  // The focus ring goes over everything, around the focused widget of this canvas.
  const EventSystem& events = Service<UiSystem>().Events();
  Selectable* focused = events.Selected();
  if (events.FocusVisible() && focused != nullptr &&
      focused->gameObject().GetComponentInParent<Canvas>() == this) {
    if (const auto* rt = focused->gameObject().GetComponent<RectTransform>()) {
      const UiTheme& theme = UiTheme::Current();
      const auto* image = focused->gameObject().GetComponent<Image>();
      const float radius = (image ? image->cornerRadius : theme.radiusSmall) * scale_;
      // At least two pixels wide and apart, so the ring reads on small screens too.
      const float gap = std::max(2.0f, 3.0f * scale_);
      painter.RoundedOutline(rt->ScreenRect().Inflated(gap), radius + gap,
                             std::max(2.0f, theme.focusRingWidth * scale_), theme.focus);
    }
  }
}

void Canvas::BuildNode(GameObject& object, const Rect& parentRect, BuildState& state) {
  // Both early returns come before anything is pushed, so the painter's stacks stay balanced.
  if (!object.ActiveSelf()) return;
  const UiParts node = UiParts::Of(object);
  const bool isRoot = &object == &gameObject();
  if (node.canvas && !isRoot) return;  // a nested canvas draws itself
  RectTransform* rt = node.rect;
  Rect rect = parentRect;
  if (rt != nullptr && !isRoot) {
    const Rect& base = rt->useSafeArea ? state.safe : parentRect;
    if (node.fitter != nullptr) {
      // sizeDelta is what the size adds to the anchors' span: with anchors 0 to 0.5 in a 400 wide
      // base the span is 200, so a preferred 260 stores 60. It must be set before the final
      // Compute below.
      const glm::vec2 preferred = PreferredSizeOf(object, rt->Compute(base).size.x);
      if (node.fitter->horizontalFit == FitMode::PreferredSize)
        rt->sizeDelta.x = preferred.x - (rt->anchorMax.x - rt->anchorMin.x) * base.size.x;
      if (node.fitter->verticalFit == FitMode::PreferredSize)
        rt->sizeDelta.y = preferred.y - (rt->anchorMax.y - rt->anchorMin.y) * base.size.y;
    }
    rect = rt->Compute(base);
  }
  if (rt != nullptr) rt->SetLayoutRect(rect, state.scale);
  // Runs before the child loop, so what it changes on the children counts in this same build.
  if (node.group != nullptr) node.group->Arrange(rect);

  UiPainter& painter = *state.painter;
  const CanvasGroup* canvasGroup = node.canvasGroup;
  if (canvasGroup != nullptr) painter.PushAlpha(canvasGroup->alpha);
  const bool blocksBefore = state.blocks;
  // Blocking is only switched off on the way down: a blocking group inside a non-blocking one
  // stays non-blocking.
  if (canvasGroup != nullptr && !canvasGroup->blocksRaycasts) state.blocks = false;

  Rect screen = rect.Scaled(state.scale);
  // Scales about the centre for this node's own painting, hits and mask; children are still laid
  // out from the unscaled rect.
  if (rt != nullptr && rt->drawScale != 1.0f) {
    const glm::vec2 size = screen.size * rt->drawScale;
    screen = Rect{screen.Center() - size * 0.5f, size};
  }
  for (int i = 0; i < node.graphicCount; ++i) {
    // Hits are added in painting order, so later entries lie on top. They carry the clip from
    // before this node's own mask.
    Graphic* graphic = node.graphics[i];
    graphic->Paint(painter, screen, state.scale);
    if (graphic->raycastTarget && state.blocks)
      hits_.push_back(Hit{Ref<Graphic>(graphic), screen, state.clip});
  }

  const Rect clipBefore = state.clip;
  if (node.masks) {
    state.clip = state.clip.Intersect(screen);
    painter.PushClip(screen);
  }
  const Transform& t = object.transform();
  for (int i = 0; i < t.ChildCount(); ++i) {
    GameObject& child = t.GetChild(i)->gameObject();
    BuildNode(child, rect, state);
  }
  // Popped before the overlays, so this node's own mask does not cut them, while the group's alpha
  // still applies.
  if (node.masks) {
    painter.PopClip();
    state.clip = clipBefore;
  }
  for (int i = 0; i < node.overlayCount; ++i)
    node.overlays[i]->PaintOverChildren(painter, screen, state.scale);
  state.blocks = blocksBefore;
  if (canvasGroup != nullptr) painter.PopAlpha();
}

}  // namespace platform::ui
