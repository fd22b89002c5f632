#pragma once
// Every active object under the live canvases as JSON, for scripts and for people
// reviewing a screen: path from its canvas, screen rect (pixels, top left, y down),
// whether it takes input, and for texts the string, the font family and any characters
// the font cannot draw.
#include <nlohmann/json.hpp>

namespace platform::script {

nlohmann::json DumpUi();

}  // namespace platform::script
