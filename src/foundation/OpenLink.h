#pragma once
// The one way the home screens open an outside address: the links service the app provides
// (a recording double in tests), else the platform's URL opener. False when nothing opened it.
#include <string>

namespace TeamplateGame {

bool OpenLink(const std::string& url);

}  // namespace TeamplateGame
