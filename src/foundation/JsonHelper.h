#pragma once
// Turns records into save-file text and back; arrays travel inside a one-key wrapper
// object, {"array":[...]}, so that every file is one JSON object.
#include <string>
#include <string_view>
#include <vector>

#include "foundation/JsonReader.h"
#include "foundation/JsonWriter.h"
#include "platform/base/Result.h"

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

  // The record read from text; a failure when the text is not JSON or holds a wrong type
  // says what and where.
  template <class Record>
  static platform::Result<Record> FromJson(std::string_view text) {
    platform::Result<nlohmann::json> node = Parse(text);
    if (!node) return node.AsFailure();
    Record record{};
    JsonReader reader;
    if (reader.Read(*node, record)) return record;
    return platform::Fail(reader.Error());
  }

  // The JSON text of a wrapper whose "array" is the given array.
  template <class T>
  static std::string SetJsonArray(const std::vector<T>& array) {
    return ToJson(JSONArrayWrapper<T>{array});
  }

  // The "array" of the wrapper in text: empty when the object has no "array" key.
  template <class T>
  static platform::Result<std::vector<T>> GetJsonArray(std::string_view text) {
    auto wrapper = FromJson<JSONArrayWrapper<T>>(text);
    if (!wrapper) return wrapper.AsFailure();
    return std::move(wrapper->array);
  }

 private:
  static platform::Result<nlohmann::json> Parse(std::string_view text);
};

}  // namespace TeamplateGame
