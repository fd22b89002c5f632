#pragma once
// The text widget. It draws the characters it is given, in the order given, left to
// right: right-to-left texts arrive already shaped (RtlShaper), so there is no second
// bidirectional pass here. Font, size, colour, alignment, wrapping, best fit, outline
// and shadow.
#include <string>

#include "platform/text/Font.h"
#include "platform/text/TextLayout.h"
#include "platform/ui/Graphic.h"

namespace platform::ui {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  TIDECROSS_CLONEABLE(Text)
  Text();

  const std::string& text() const { return text_; }
  void text(std::string value) { text_ = std::move(value); }
  // The font (a language slot's or a family's); never null.
  const platform::Font* font() const { return font_; }
  void font(const platform::Font* value);

  float fontSize = 26.0f;  // canvas units
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;
  // The text is right-to-left and already shaped into display order: wrapped lines keep
  // its reading order (the first line holds its first words).
  bool rightToLeft = false;
  float lineSpacing = 1.0f;
  // Best fit: the largest size in [minSize, maxSize] at which the text fits its rect.
  bool bestFit = false;
  float minSize = 10.0f;
  float maxSize = 40.0f;
  bool outline = false;
  glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.8f};
  float outlineWidth = 1.5f;  // canvas units
  bool shadow = false;
  glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
  glm::vec2 shadowOffset{0.0f, 2.0f};  // canvas units

  void Paint(UiPainter& painter, const Rect& rect, float scale) override;
  glm::vec2 PreferredSize(float availableWidth) const override;

  // The layout of the last paint, in screen pixels relative to LayoutOrigin().
  const TextLayoutResult& Layout() const { return layout_; }
  // Screen position of the laid-out box's top left, from the last paint.
  glm::vec2 LayoutOrigin() const { return origin_; }
  // The size used by the last paint (best fit may have shrunk it), canvas units.
  float ResolvedFontSize() const { return resolvedSize_; }
  // Lays the text out for a screen rect and canvas scale (also done by Paint).
  void Refresh(const Rect& rect, float scale);

 private:
  TextLayoutOptions Options(float size, float scale, float boxWidth) const;

  std::string text_;
  const platform::Font* font_ = nullptr;
  // Everything the layout depends on; the layout is redone only when it changes.
  struct LayoutKey {
    std::string text;
    const platform::Font* font = nullptr;
    float fontSize = 0.0f, scale = 0.0f, lineSpacing = 0.0f, minSize = 0.0f, maxSize = 0.0f;
    glm::vec2 box{-1.0f};
    bool wrap = false, bestFit = false;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool rightToLeft = false;
    bool operator==(const LayoutKey&) const = default;
  };
  LayoutKey laid_;
  // Layout groups ask for the preferred size every frame: keep the last answer.
  mutable LayoutKey preferredKey_;
  mutable glm::vec2 preferred_{0.0f};
  int pixelSize_ = 0;
  TextLayoutResult layout_;
  glm::vec2 origin_{0.0f};
  float resolvedSize_ = 0.0f;
};

}  // namespace platform::ui
