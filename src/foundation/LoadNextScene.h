#pragma once
// The loading bar of "StartScene" and "IntermediateLoadingScene": at its first frame it asks
// the scene manager to load the scene that comes next, with this bar showing the progress.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Slider.h"

namespace TeamplateGame {

class LoadNextScene : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(LoadNextScene)

  float delayLoadingTime = 2.0f;  // kept as set; no step reads it
  platform::Ref<platform::ui::Slider> loadingSlider;

  void Start() override;
};

}  // namespace TeamplateGame
