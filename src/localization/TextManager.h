#pragma once
// A small table of texts set in the scene, for plain labels (SetText) that need no language.
#include <string>
#include <vector>

#include "foundation/SingleInstance.h"

namespace TeamplateGame {

struct WordsText {
  std::string name;
  std::string translate;
};

class TextManager : public SingleInstance<TextManager> {
 public:
  TIDECROSS_CLONEABLE(TextManager)

  std::vector<WordsText> w;

  // The translate of the first entry named text, or text itself.
  std::string GetText(const std::string& text) const;
};

}  // namespace TeamplateGame
