#pragma once
// "WordsGallery", a developer scene (no player ever reaches it): every key of the word
// list as a self-localizing label in a scrolling grid, and a "Languages" button that
// shows the chooser in setting mode. Translators review the list here.
namespace platform {
class Scene;
}

namespace TeamplateGame {

inline constexpr const char* kWordsGalleryScene = "WordsGallery";

void BuildWordsGallery(platform::Scene& scene);

}  // namespace TeamplateGame
