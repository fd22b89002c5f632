/*
 * Turns word-list JSON into a LanguageDatabase and back, and edits the request list in between.
 * Load reads the file under a size cap and hands the text to Parse, which checks size and nesting
 * before it builds a JSON tree and has Reader copy that tree into typed fields. Reader stops at
 * the first wrong value and keeps its path for the error. Add and Remove change memory only; to
 * keep a change, a caller has to store what Serialize returns.
 */
#include "localization/LanguageDatabase.h"

#include <algorithm>
#include <climits>
#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"

namespace TeamplateGame {

namespace {

using nlohmann::json;

// The deepest bracket nesting of JSON text, counted before parsing so that a hostile file
// cannot make the parser or the tree recurse deeply.
int NestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // The character after a backslash is skipped, so an escaped quote does not end the string.
      // Brackets inside strings do not count: [{"a":"["}] is 2 deep.
      if (c == '\\') {
        ++i;
      } else if (c == '"') {
        inString = false;
      }
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}

// Walks the parsed tree, keeping the path of the value being read for the error text.
class Reader {
 public:
  bool Read(const json& root, LanguageDatabase& db) {
    if (!root.is_object()) return Fail("", "an object", root);
    const auto words = root.find("database");
    const auto requests = root.find("data");
    // If either list is missing or null, both are emptied with a warning and reading goes on; this
    // is not a failure. A list of the wrong type is one.
    if (words == root.end() || words->is_null() || requests == root.end() || requests->is_null()) {
      platform::Log::Warning("data is Null");
      db.database.clear();
      db.data.clear();
    } else if (!List(*words, "database", db.database) || !List(*requests, "data", db.data)) {
      return false;
    }
    if (const auto done = root.find("successfullDownloaded"); done != root.end()) {
      if (!Int32(*done, "successfullDownloaded", db.successfullDownloaded)) return false;
    }
    if (const auto source = root.find("sourceLanguage"); source != root.end()) {
      if (!Language(*source, "sourceLanguage", db.sourceLanguage)) return false;
    }
    return true;
  }

  const std::string& Error() const { return error_; }

 private:
  template <class Element>
  bool List(const json& node, const std::string& path, std::vector<Element>& list) {
    if (!node.is_array()) return Fail(path, "an array", node);
    // Elements are filled in place, so a failure leaves the list half read. Parse then drops the
    // whole database.
    list.resize(node.size());
    for (size_t i = 0; i < node.size(); ++i)
      if (!ReadElement(node[i], path + "[" + std::to_string(i) + "]", list[i])) return false;
    return true;
  }

  bool ReadElement(const json& node, const std::string& path, Word& word) {
    if (!node.is_object()) return Fail(path, "an object", node);
    return Text(node, path, "word", word.word) &&
           OptionalList(node, path, "wordTranslation", word.wordTranslation);
  }
  bool ReadElement(const json& node, const std::string& path, WordTranslation& translation) {
    if (!node.is_object()) return Fail(path, "an object", node);
    const auto country = node.find("country");
    // A missing country keeps the default, but a null one fails, unlike the text fields, where
    // null counts as missing.
    if (country != node.end() && !Language(*country, path + ".country", translation.country)) return false;
    return Text(node, path, "meaning", translation.meaning);
  }
  bool ReadElement(const json& node, const std::string& path, LanguageData& request) {
    if (!node.is_object()) return Fail(path, "an object", node);
    if (const auto mask = node.find("translatedTo"); mask != node.end()) {
      // The parser stores whole numbers from 0 up as unsigned, so -1, 1.5 and null all fail here.
      // A mask of 5 sets bits 0 and 2.
      if (!mask->is_number_unsigned()) return Fail(path + ".translatedTo", "a bit mask", *mask);
      request.translatedTo = mask->get<uint64_t>();
    }
    return Text(node, path, "word", request.word);
  }

  template <class Element>
  bool OptionalList(const json& node, const std::string& path, const char* key, std::vector<Element>& list) {
    const auto found = node.find(key);
    if (found == node.end() || found->is_null()) return true;
    return List(*found, path + "." + key, list);
  }
  bool Text(const json& node, const std::string& path, const char* key, std::string& text) {
    const auto found = node.find(key);
    if (found == node.end() || found->is_null()) return true;
    if (!found->is_string()) return Fail(path + "." + key, "a string", *found);
    text = found->get<std::string>();
    return true;
  }
  bool Int32(const json& node, const std::string& path, int32_t& value) {
    // The type test must come first, since get throws on a string. 3.0 fails too, because it is
    // parsed as a float.
    if (!node.is_number_integer() || node.get<int64_t>() < INT32_MIN || node.get<int64_t>() > INT32_MAX)
      return Fail(path, "a 32-bit integer", node);
    value = node.get<int32_t>();
    return true;
  }
  bool Language(const json& node, const std::string& path, Languages& language) {
    int32_t index = 0;
    if (!Int32(node, path, index)) return false;
    const auto found = LanguageFromIndex(index);
    if (!found) return Fail(path, "a language number 0..15", node);
    language = *found;
    return true;
  }
  bool Fail(const std::string& path, std::string_view expected, const json& found) {
    std::string shown = found.dump();
    if (shown.size() > 40) shown = shown.substr(0, 40) + "...";
    // A bad entry reads like "database[3].wordTranslation[0].country: expected a language number
    // 0..15, found 16".
    error_ = (path.empty() ? std::string("top level") : path) + ": expected " + std::string(expected) +
             ", found " + shown;
    return false;
  }

  std::string error_;
};

}  // namespace

platform::Result<LanguageDatabase> LanguageDatabase::Parse(std::string_view text) {
  if (text.size() > kMaxBytes) {
    return platform::Fail("larger than " + std::to_string(kMaxBytes) + " bytes");
  }
  // The outer object counts as a level: object, database list, word, wordTranslation list and
  // entry make 5.
  if (NestingDepth(text) > kMaxDepth) {
    return platform::Fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  json root = json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (root.is_discarded()) {
    return platform::Fail("not valid JSON");
  }
  LanguageDatabase db;
  Reader reader;
  if (!reader.Read(root, db)) {
    return platform::Fail(reader.Error());
  }
  return db;
}

platform::Result<LanguageDatabase> LanguageDatabase::Load(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return platform::Fail("cannot be opened");
  }
  std::string text;
  char buffer[65536];
  // The last, shorter block makes read fail yet still delivers bytes; without the gcount test the
  // end of the file would be lost. The cap is checked per block, so a huge file is given up early.
  while (in.read(buffer, sizeof buffer) || in.gcount() > 0) {
    text.append(buffer, static_cast<size_t>(in.gcount()));
    if (text.size() > kMaxBytes) {
      return platform::Fail("larger than " + std::to_string(kMaxBytes) + " bytes");
    }
  }
  // Reaching the end sets the stream's fail and eof bits but not bad, which marks a real read
  // error.
  if (in.bad()) {
    return platform::Fail("cannot be read");
  }
  return Parse(text);
}

namespace {

template <class Element, class ToJson>
std::string Lines(const std::vector<Element>& list, ToJson toJson) {
  std::string text = "[";
  // The line break goes before each element, with a comma from the second on, so no comma trails.
  // An empty list still gives valid JSON.
  for (size_t i = 0; i < list.size(); ++i) text += (i ? ",\n" : "\n") + toJson(list[i]).dump();
  return text + "\n]";
}

}  // namespace

void LanguageDatabase::Add(LanguageData request) {
  // The request is taken by value, so even an element of data can be passed in, although the erase
  // moves or destroys it.
  std::erase_if(data, [&](const LanguageData& d) { return d.word == request.word; });
  data.push_back(std::move(request));
}

bool LanguageDatabase::Remove(size_t index) {
  platform::Log::Info("{}", index);
  if (index >= data.size()) return false;
  // The key is copied because the erase below would leave a reference to it pointing at another
  // request or at nothing.
  const std::string key = data[index].word;
  // The first successfullDownloaded requests are the done ones. With a counter of 3, removing
  // index 2 lowers it to 2, while removing index 3 leaves it at 3.
  const bool done = static_cast<int64_t>(index) < successfullDownloaded;
  data.erase(data.begin() + static_cast<std::ptrdiff_t>(index));
  std::erase_if(database, [&](const Word& w) { return w.word == key; });
  if (done) --successfullDownloaded;
  // With the last request gone, words that never had a request are dropped as well.
  if (data.empty()) {
    database.clear();
    successfullDownloaded = 0;
  }
  return true;
}

std::string LanguageDatabase::Serialize() const {
  const auto word = [](const Word& w) {
    json translations = json::array();
    for (const auto& t : w.wordTranslation)
      translations.push_back({{"country", static_cast<int32_t>(t.country)}, {"meaning", t.meaning}});
    return json{{"word", w.word}, {"wordTranslation", translations}};
  };
  const auto request = [](const LanguageData& d) {
    return json{{"translatedTo", d.translatedTo}, {"word", d.word}};
  };
  // The outer object is put together by hand, because dump would either write it all on one line
  // or, with an indent, spread each entry over several.
  return "{\"database\":" + Lines(database, word) + ",\n\"data\":" + Lines(data, request) +
         ",\n\"successfullDownloaded\":" + std::to_string(successfullDownloaded) +
         ",\n\"sourceLanguage\":" + std::to_string(static_cast<int32_t>(sourceLanguage)) + "}\n";
}

}  // namespace TeamplateGame
