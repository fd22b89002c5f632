// The headless UI world of the localization tests plus what the home screens report to: the
// analytics manager over a recording engine analytics, and a word list holding the keys the
// dialogs and panels show.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiDriver.h"
#include "platform/ui/UiSystem.h"
#include "services/AnalyticsDoubles.h"
#include "services/analytics/AnalyticsManager.h"
#include "support/LocalizationFixture.h"

namespace TeamplateGame::test {

// English 3, Arabic 0, Urdu 15, Hindi 7 where a key has them.
inline std::string HomeWordList() {
  return DatabaseJson({
      WordJson("Exit_Message", {{3, "Leave the game?"}, {0, "الخروج من اللعبة؟"}, {7, "खेल छोड़ें?"}}),
      WordJson("Other_Message", {{3, "Something else?"}}),
      WordJson("Yes_Text", {{3, "Yes"}, {0, "نعم"}}),
      WordJson("No_Text", {{3, "No"}, {0, "لا"}}),
      WordJson("Ok_Text", {{3, "OK"}}),
      WordJson("Exit_SetText", {{3, "Exit"}}),
      WordJson("Rejoin_SetText", {{3, "Rejoin"}}),
      WordJson("LOAWQUALITY", {{3, "Low"}, {0, "منخفضة"}, {15, "کم"}, {7, "कम"}}),
      WordJson("MIDQUALITY", {{3, "Medium"}, {0, "متوسطة"}, {15, "درمیانہ"}, {7, "मध्यम"}}),
      WordJson("HIGHQUALITY", {{3, "High"}, {0, "عالية"}, {15, "زیادہ"}, {7, "उच्च"}}),
      WordJson("TouchScreen", {{3, "Touch"}, {0, "لمس"}}),
      WordJson("SteeringWheel", {{3, "Wheel"}, {0, "مقود"}}),
      WordJson("Joystick", {{3, "Stick"}, {0, "عصا"}}),
      WordJson("FollowUs_Message", {{3, "Follow us!"}}),
  });
}

class HomeUiTest : public LocalizationTest {
 protected:
  HomeUiTest() {
    auto recording = std::make_unique<RecordingEngineAnalytics>();
    analytics_ = recording.get();
    engine_.Provide<EngineAnalytics>(std::move(recording));
    settings_->gameObject().AddComponent<AnalyticsManager>();
    languages_ = Manager(HomeWordList());
  }

  // The names of the events sent since the last call.
  std::vector<std::string> TakeEvents() {
    std::vector<std::string> names = analytics_->Names();
    names.erase(names.begin(), names.begin() + static_cast<std::ptrdiff_t>(taken_));
    taken_ = analytics_->events.size();
    return names;
  }
  // The back key, as the player presses it.
  void PressBack() {
    platform::Service<platform::ui::UiSystem>().Events().KeyDown(platform::ui::UiKey::Back);
  }
  // Long enough for any panel's fade.
  void Settle() { Frames(30); }

  RecordingEngineAnalytics* analytics_ = nullptr;
  LanguageManager* languages_ = nullptr;
  size_t taken_ = 0;
};

}  // namespace TeamplateGame::test
