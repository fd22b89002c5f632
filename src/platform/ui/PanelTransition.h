#pragma once
// A short fade-and-slide when a panel opens, and on Close() before it is hidden. Needs a
// CanvasGroup on the same object (added if missing). Runs on unscaled time, so panels
// animate while the game is paused.
#include <glm/vec2.hpp>

#include "platform/core/Component.h"

namespace platform::ui {

class PanelTransition : public Component {
 public:
  TIDECROSS_CLONEABLE(PanelTransition)

  float duration = 0.18f;        // seconds
  glm::vec2 slide{0.0f, 24.0f};  // canvas units the panel travels while fading in

  // Shows the object (fading in); one fading out turns back from where it is.
  void Open();
  // Fades out, then deactivates the object.
  void Close();
  bool Closing() const { return direction_ < 0.0f; }
  // 0 hidden .. 1 fully shown.
  float Progress() const { return t_; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  void Apply();

  float t_ = 0.0f;
  float direction_ = 1.0f;
  glm::vec2 rest_{0.0f};
  bool haveRest_ = false;
};

}  // namespace platform::ui
