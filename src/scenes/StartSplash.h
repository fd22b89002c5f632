#pragma once
// What "StartScene" shows while the managers start: the game's name on the theme's
// background. Built headless too, so scripts and tests see the same objects a player does.

namespace TeamplateGame {

void BuildStartSplash();

}  // namespace TeamplateGame
