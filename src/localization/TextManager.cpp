/*
 * Searches the table from the front, so the first of duplicate names wins.
 */
#include "localization/TextManager.h"

namespace TeamplateGame {

std::string TextManager::GetText(const std::string& text) const {
  for (const WordsText& entry : w)
    if (entry.name == text) return entry.translate;
  return text;
}

}  // namespace TeamplateGame
