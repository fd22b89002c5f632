/*
 * Runs a level's countdown. Start picks the limit by the level's position in its map, and Update
 * takes off the frame time and writes the text until end is set, here at time-out or by EndPoint
 * on a win.
 */
#include "gameplay/levels/PreviewTimeLevel.h"

#include <algorithm>
#include <charconv>

#include "gameplay/levels/CompleteLevelPanel.h"
#include "gameplay/levels/LevelDataManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/ui/Text.h"

namespace TeamplateGame {

std::string PreviewTimeLevel::Format(float seconds) {
  char buffer[32];
  const auto written = std::to_chars(buffer, buffer + sizeof buffer, seconds);
  // Cuts rather than rounds: 9.876 becomes "9.87", while a shorter text such as "7" stays whole.
  return std::string(buffer, std::min<std::ptrdiff_t>(written.ptr - buffer, 4));
}

void PreviewTimeLevel::Start() {
  end = false;
  const LevelDataManager* levels = LevelDataManager::Instance();
  const size_t position = static_cast<size_t>(levels ? levels->LevelPosition() : 0);
  // A position without an entry gets 0, which makes the first Update end the level.
  targetTime = position < LevelTimes.size() ? LevelTimes[position] : 0.0f;
  if (!TimeText) TimeText = gameObject().GetComponent<platform::ui::Text>();
}

void PreviewTimeLevel::Update() {
  if (end) return;
  if (targetTime > 0.0f) targetTime = std::max(0.0f, targetTime - platform::Time::DeltaTime());
  platform::ui::Text* text = TimeText.Get();
  if (text) text->text(Format(targetTime));
  if (targetTime > 0.1f) return;
  TimerEnd();
  end = true;
  if (CompleteLevelPanel* panel = CompleteLevelPanel::Instance())
    panel->ShowPanel(panel->Meaning(CompleteLevelPanel::kTimeFinishedKey), false);
  // Replaces the last remainder written above, which can be as much as 0.1.
  if (text) text->text("00:00");
}

void PreviewTimeLevel::TimerEnd() { platform::Time::TimeScale(0.0f); }

}  // namespace TeamplateGame
