#pragma once
// What "StartScene" shows while the managers start: the game's name on the theme's
// background. Built only when a renderer is open; headless runs have nothing to show.

namespace TeamplateGame {

void BuildStartSplash();

}  // namespace TeamplateGame
