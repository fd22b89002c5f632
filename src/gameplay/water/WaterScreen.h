#pragma once
// A splash over the whole screen, on a full-screen image: every tenth frame it fades by 10/255
// of full opacity until it is gone (its colour turns white as it fades).
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"

namespace TeamplateGame {

class WaterScreen : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(WaterScreen)

  static constexpr float kFadeStep = 10.0f / 255.0f;

  platform::Ref<platform::ui::Image> img;

  void Awake() override;
  void Update() override;
};

}  // namespace TeamplateGame
