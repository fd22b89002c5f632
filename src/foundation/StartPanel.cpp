/*
 * Holds game time at scale 0 from Start until the play button's click, hooked up in Awake, sets it
 * to 1 and hides the panel.
 */
#include "foundation/StartPanel.h"

#include "platform/core/Time.h"

namespace TeamplateGame {

void StartPanel::Awake() {
  if (platform::ui::Button* play = PlayButton.Get()) play->onClick.Add(*this, [this] { StartButtonClick(); });
}

void StartPanel::Start() { platform::Time::TimeScale(0.0f); }

void StartPanel::StartButtonClick() {
  platform::Time::TimeScale(1.0f);
  if (platform::GameObject* timer = TimeText.Get(); timer && timeShouldWork) timer->SetActive(true);
  gameObject().SetActive(false);
}

}  // namespace TeamplateGame
