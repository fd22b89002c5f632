// Word-list tools for translators and scripts; neither starts the game.
//   --shape [--no-vowel-marks] [--western-digits]: each UTF-8 line of standard input,
//       shaped right to left as the labels receive it, to standard output.
//   --meaning KEY --language N: the text a label shows for KEY in language N.
// And --words-gallery: the game opened on the developer scene listing every key.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>

#include "AppMode.h"
#include "LaunchConfig.h"
#include "localization/WordList.h"
#include "platform/base/Log.h"
#include "platform/core/Application.h"
#include "platform/text/RtlShaper.h"
#include "platform/text/Utf8.h"
#include "scenes/WordsGallery.h"

int RunGame(const AppOptions& options);

namespace {

int RunShape(const AppOptions& options) {
  std::ios::sync_with_stdio(false);
  int status = 0;
  std::string line;
  for (long number = 1; std::getline(std::cin, line); ++number) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string text = platform::Utf8::Encode(platform::Utf8::Decode(line));
    if (text != line) {
      std::fprintf(stderr, "tidecross --shape: line %ld: invalid UTF-8, passed on with U+FFFD\n", number);
      status = 1;
    }
    std::cout << platform::RtlShaper::Shape(text, !options.noVowelMarks, !options.westernDigits) << '\n';
  }
  std::cout.flush();
  return status;
}

int RunWordsGallery(const AppOptions& options) {
  AppOptions gallery = options;
  gallery.scene = TeamplateGame::kWordsGalleryScene;
  return RunGame(gallery);
}

TIDECROSS_APP_MODE("shape", "Shape each line of standard input right to left, then exit", RunShape);
TIDECROSS_APP_MODE("words-gallery", "Open the developer scene listing every word-list key (--language N)",
                   RunWordsGallery);

}  // namespace

int RunMeaning(const AppOptions& options) {
  UseLaunchFolders(options);
  const std::string path =
      (std::filesystem::path(platform::Application::ContentPath()) / "LanguageDB" / "LanguageDatabase.json")
          .string();
  const TeamplateGame::WordList words = TeamplateGame::WordList::Load(path);
  const auto language = TeamplateGame::LanguageFromIndex(options.language);
  std::cout << words.Meaning(options.meaning, *language) << '\n';
  return words.Empty() ? 1 : 0;
}
