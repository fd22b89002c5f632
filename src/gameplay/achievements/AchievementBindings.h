#pragma once
// Where the achievements of content/achievements.json are earned, in the order of that file:
// each is an AchievementController (or, for a goal above 1, progress) bound to the gameplay
// event that earns it. BindAchievements puts them under `root` (a level object), so the
// bindings live and die with the level.
namespace platform {
class GameObject;
}

namespace TeamplateGame {

enum AchievementIndex {
  kFirstSplash = 0,      // a car drives into water
  kGlugGlug = 1,         // a car sinks
  kBackFromTheDeep = 2,  // restart after sinking
  kOutOfBreath = 3,      // the on-foot player runs out of air
  kTowTruck = 4,         // a rope tied
  kOffTheMap = 5,        // put back after leaving the map
  kCloseCall = 6,        // out of the water with the sinking count past three quarters
  kFordCrosser = 7,      // out of the water 10 times (progress)
  kRiverRunner = 8,      // out of the water 100 times (progress)
  kHighTide = 9,         // the level's water gauge full
  kAchievementCount = 10,
};

void BindAchievements(platform::GameObject& root);

}  // namespace TeamplateGame
