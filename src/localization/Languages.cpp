/*
 * Holds the names of the languages in one constant table and answers both name lookups from it,
 * using the enumerator's number as the row.
 */
#include "localization/Languages.h"

namespace TeamplateGame {

namespace {

struct LanguageNames {
  std::string_view name;
  std::string_view endonym;
};

// Row order must follow the numbers of Languages: German is 6, so its names stand in the seventh
// row.
constexpr std::array<LanguageNames, kLanguageCount> kNames = {{
    {"Arabic", "العربية"},
    {"Chinese", "中文"},
    {"Dutch", "Nederlands"},
    {"English", "English"},
    {"Filipino", "Filipino"},
    {"French", "Français"},
    {"German", "Deutsch"},
    {"Hindi", "हिन्दी"},
    {"Indonesian", "Bahasa Indonesia"},
    {"Italian", "Italiano"},
    {"Japanese", "日本語"},
    {"Portuguese", "Português"},
    {"Russian", "Русский"},
    {"Spanish", "Español"},
    {"Turkish", "Türkçe"},
    {"Urdu", "اردو"},
}};

}  // namespace

// The index is not range-checked, so a stored number goes through LanguageFromIndex first.
std::string_view LanguageName(Languages language) { return kNames[static_cast<size_t>(language)].name; }

std::string_view LanguageEndonym(Languages language) { return kNames[static_cast<size_t>(language)].endonym; }

}  // namespace TeamplateGame
