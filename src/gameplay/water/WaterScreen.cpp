/*
 * Fades a splash by lowering its image's alpha, so it starts over whenever that alpha is raised.
 */
#include "gameplay/water/WaterScreen.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"

namespace TeamplateGame {

void WaterScreen::Awake() { img = gameObject().GetComponent<platform::ui::Image>(); }

void WaterScreen::Update() {
  platform::ui::Image* image = img.Get();
  // From full opacity, 25 steps leave 5/255.
  if (platform::Time::FrameCount() % 10 != 0 || !image || image->color.a <= 0.0f) return;
  image->color = {1.0f, 1.0f, 1.0f, std::max(0.0f, image->color.a - kFadeStep)};
}

}  // namespace TeamplateGame
