#pragma once
// Decides when to ask the player to rate the game: on the first launch whatever "RateData"
// says, then on every third launch until the player has pressed Rate once. Keep-first, placed
// in "HomeScene" so the home panel table exists when it decides, once per run.
#include "foundation/GameData.h"
#include "foundation/KeepFirst.h"

namespace TeamplateGame {

class RateUsManager : public KeepFirst<RateUsManager> {
 public:
  TIDECROSS_CLONEABLE(RateUsManager)

  GameData::RateData rateData;
  bool shouldRate = false;

  bool IsRated() const { return rateData.isRated; }
  void IsRated(bool value) { rateData.isRated = value; }
  // Stored, never read by the decision.
  bool IsSkipRate() const { return rateData.isSkipRate; }
  void IsSkipRate(bool value) { rateData.isSkipRate = value; }
  // The launch counter is a multiple of 3 (stored in shouldRate).
  bool ShouldRate();

  void Awake() override;
  void Start() override;

  void LoadData();
  void SaveData();
  void CreateDefaultData();
};

}  // namespace TeamplateGame
