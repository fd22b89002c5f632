#pragma once
// A small table of texts set in the scene, for plain labels (SetText) that need no language.
#include <string>
#include <vector>

#include "platform/core/Component.h"

namespace TeamplateGame {

struct WordsText {
  std::string name;
  std::string translate;
};

class TextManager : public platform::Component {
 public:
  TIDECROSS_CLONEABLE(TextManager)

  std::vector<WordsText> w;

  static TextManager* Instance() { return instance; }
  void Awake() override { instance = this; }
  void OnDestroy() override;

  // The translate of the first entry named text, or text itself.
  std::string GetText(const std::string& text) const;

 private:
  static inline TextManager* instance = nullptr;
};

}  // namespace TeamplateGame
