#pragma once
// The shared look of every panel: colours, corner radii, type sizes, spacing, shadow and
// transition times, read from content/ui_theme.json.
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <string>

namespace platform::ui {

struct UiTheme {
  // Colours, sRGB 0..1 with alpha.
  glm::vec4 background{0.06f, 0.08f, 0.11f, 1.0f};
  glm::vec4 panel{0.12f, 0.15f, 0.20f, 0.97f};
  glm::vec4 surface{0.17f, 0.21f, 0.27f, 1.0f};
  glm::vec4 surfaceHover{0.21f, 0.26f, 0.33f, 1.0f};
  glm::vec4 primary{0.12f, 0.63f, 0.95f, 1.0f};
  glm::vec4 primaryPressed{0.08f, 0.47f, 0.76f, 1.0f};
  glm::vec4 text{0.95f, 0.96f, 0.98f, 1.0f};
  glm::vec4 textMuted{0.62f, 0.67f, 0.74f, 1.0f};
  glm::vec4 textOnPrimary{1.0f, 1.0f, 1.0f, 1.0f};
  glm::vec4 disabled{0.35f, 0.38f, 0.43f, 1.0f};
  glm::vec4 success{0.2f, 0.76f, 0.48f, 1.0f};
  glm::vec4 danger{0.9f, 0.28f, 0.3f, 1.0f};
  glm::vec4 focus{1.0f, 0.82f, 0.4f, 1.0f};
  glm::vec4 shadow{0.0f, 0.0f, 0.0f, 0.45f};

  // Corner radii, canvas units.
  float radiusPanel = 24.0f;
  float radiusControl = 14.0f;
  float radiusSmall = 8.0f;

  // Type sizes, canvas units.
  float fontTitle = 44.0f;
  float fontHeading = 32.0f;
  float fontBody = 26.0f;
  float fontCaption = 21.0f;

  // Spacing steps, canvas units.
  float spaceSmall = 8.0f;
  float spaceMedium = 16.0f;
  float spaceLarge = 28.0f;

  float controlHeight = 64.0f;
  float shadowBlur = 28.0f;
  glm::vec2 shadowOffset{0.0f, 10.0f};
  float focusRingWidth = 3.0f;

  // Seconds.
  float transitionFade = 0.18f;
  float transitionColor = 0.1f;

  // The theme in force (content/ui_theme.json when it could be read, else the defaults).
  static const UiTheme& Current();
  // Reads a theme file; missing keys keep their defaults. False (logged) when the file
  // is missing or damaged; theme is then left as it was.
  static bool Load(const std::string& path, UiTheme& theme);
};

}  // namespace platform::ui
