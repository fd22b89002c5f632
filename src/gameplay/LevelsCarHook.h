#pragma once
// Registers the "levels" car hook: every car a template builds gets its reset operations
// (CarPlacement) and tints its tyre smoke with its own record's colour.
namespace TeamplateGame {

void RegisterLevelsCarHook();

}  // namespace TeamplateGame
