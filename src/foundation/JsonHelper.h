#pragma once
// Turns records into save-file text and back; arrays travel inside a one-key wrapper
// object, {"array":[...]}, so that every file is one JSON object.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"

namespace TeamplateGame {

class JsonHelper {
 public:
  template <class T>
  struct JSONArrayWrapper {
    std::vector<T> array;

    template <class Self, class Field>
    static void Fields(Self& self, Field&& field) {
      field("array", self.array);
    }
  };

  // The record's one-line JSON text.
  template <class Record>
  static std::string ToJson(const Record& record) {
    JsonWriter writer;
    writer.Write(record);
    return writer.Take();
  }

  // The record read from text; nullopt when the text is not JSON or holds a wrong type
  // (error, when given, says what and where).
  template <class Record>
  static std::optional<Record> FromJson(std::string_view text, std::string* error = nullptr) {
    const nlohmann::json node = Parse(text, error);
    if (node.is_discarded()) return std::nullopt;
    Record record{};
    JsonReader reader;
    if (reader.Read(node, record)) return record;
    if (error) *error = reader.Error();
    return std::nullopt;
  }

  // The JSON text of a wrapper whose "array" is the given array.
  template <class T>
  static std::string SetJsonArray(const std::vector<T>& array) {
    return ToJson(JSONArrayWrapper<T>{array});
  }

  // The "array" of the wrapper in text: empty when the object has no "array" key.
  template <class T>
  static std::optional<std::vector<T>> GetJsonArray(std::string_view text, std::string* error = nullptr) {
    auto wrapper = FromJson<JSONArrayWrapper<T>>(text, error);
    if (!wrapper) return std::nullopt;
    return std::move(wrapper->array);
  }

 private:
  // The parsed text, or a discarded value (error set) when it is not JSON.
  static nlohmann::json Parse(std::string_view text, std::string* error);
};

}  // namespace TeamplateGame
