/*
 * Registers expect-sinking, which tests the counter of the player's car. The outer callback checks
 * the word and returns a check; that check finds the probe, lets CheckSinkingCount compare its
 * counter with a shared mark, and moves the mark on a pass.
 */
#include "gameplay/water/SinkingScriptSteps.h"

#include <memory>

#include "gameplay/GamePlayManager.h"
#include "gameplay/water/SinkingCar.h"
#include "platform/core/GameObject.h"
#include "platform/script/StepRegistry.h"

namespace TeamplateGame {

Sinking* PlayerCarSinking() {
  const GamePlayManager* manager = GamePlayManager::Instance();
  const platform::GameObject* car = manager ? manager->CurrentCar() : nullptr;
  return car ? car->GetComponentInChildren<SinkingCar>(true) : nullptr;
}

// With a mark of 12, "held" passes only at 12 and "counting" at 12.5. A form that is neither
// "under" nor "held" is treated as "counting", so the caller checks the word first.
std::optional<std::string> CheckSinkingCount(const std::string& form, float count, float mark) {
  const std::string seen = "the count is " + std::to_string(count);
  if (form == "under") {
    if (count > 0.0f) return std::nullopt;
    return seen + ", not counting under water";
  }
  const std::string against = " (last seen " + std::to_string(mark) + ")";
  if (form == "held") {
    // The mark is a plain copy of the counter, so a counter that has not moved compares exactly
    // equal.
    if (count == mark) return std::nullopt;
    return seen + ", not held" + against;
  }
  if (count > mark) return std::nullopt;
  return seen + ", not rising" + against;
}

void AddSinkingScriptSteps(platform::script::StepRegistry& registry) {
  using namespace platform::script;
  // The count the last passing expect-sinking saw.
  auto mark = std::make_shared<float>(0.0f);
  registry.AddExpectation(
      "expect-sinking", "under | held | counting", [mark](const StepArgs& args) -> CheckFn {
        args.Count(1);
        if (!args.Is(0, "under") && !args.Is(0, "held") && !args.Is(0, "counting"))
          args.Fail("expected under, held or counting");
        return [mark, form = args.Name(0)](StepContext&) -> std::optional<std::string> {
          const Sinking* sinking = PlayerCarSinking();
          if (!sinking) return "no player's car with a sinking probe in this scene";
          std::optional<std::string> why = CheckSinkingCount(form, sinking->timeCout, *mark);
          // A failed check leaves the mark alone, so the next one still compares with the last
          // pass.
          if (!why) *mark = sinking->timeCout;
          return why;
        };
      });
}

}  // namespace TeamplateGame
