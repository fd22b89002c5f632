#pragma once
// Writes a record as save-file text: one line, no whitespace, keys in the record's
// declaration order, floats in the shortest form that reads back to the same float.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace TeamplateGame {

class JsonWriter {
 public:
  // Appends the record's JSON object.
  template <class Record>
  void Write(const Record& record) {
    out_ += '{';
    bool first = true;
    Record::Fields(record, [&](std::string_view key, const auto& value) {
      if (!first) out_ += ',';
      first = false;
      out_ += '"';
      out_ += key;  // field names are plain identifiers: nothing to escape
      out_ += "\":";
      Value(value);
    });
    out_ += '}';
  }

  const std::string& Text() const { return out_; }
  std::string Take() { return std::move(out_); }

 private:
  void Value(const std::string& text);
  void Value(bool flag);
  void Value(int32_t number);
  void Value(float number);
  template <class Element>
  void Value(const std::vector<Element>& list) {
    out_ += '[';
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (i > 0) out_ += ',';
      Value(list[i]);
    }
    out_ += ']';
  }
  template <class Record>
  void Value(const Record& record) {
    Write(record);
  }

  std::string out_;
};

}  // namespace TeamplateGame
