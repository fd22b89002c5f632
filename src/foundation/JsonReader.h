#pragma once
// Reads save-file text into a record. Keys are matched by name; a missing key (or null)
// leaves its field at zero; unknown keys are ignored; any JSON number is accepted for a
// number field. A value of the wrong type is an error naming the key.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace TeamplateGame {

class JsonReader {
 public:
  // Fills record from node (an object); false with Error() set on a wrong type.
  template <class Record>
  bool Read(const nlohmann::json& node, Record& record) {
    if (!node.is_object()) return Fail("an object", node);
    bool ok = true;
    Record::Fields(record, [&](std::string_view key, auto& field) {
      if (!ok) return;
      const auto found = node.find(key);
      if (found == node.end() || found->is_null()) return;
      const std::size_t depth = path_.size();
      path_ += path_.empty() ? "" : ".";
      path_ += key;
      ok = Value(*found, field);
      if (ok) path_.resize(depth);
    });
    return ok;
  }

  // What was wrong and where, e.g. "cars[2].name: expected a string, found number".
  const std::string& Error() const { return error_; }

 private:
  bool Value(const nlohmann::json& node, std::string& text);
  bool Value(const nlohmann::json& node, bool& flag);
  bool Value(const nlohmann::json& node, int32_t& number);
  bool Value(const nlohmann::json& node, float& number);
  template <class Element>
  bool Value(const nlohmann::json& node, std::vector<Element>& list) {
    if (!node.is_array()) return Fail("an array", node);
    list.assign(node.size(), Element{});
    for (std::size_t i = 0; i < list.size(); ++i) {
      const std::size_t depth = path_.size();
      path_ += "[" + std::to_string(i) + "]";
      if (!Value(node[i], list[i])) return false;
      path_.resize(depth);
    }
    return true;
  }
  template <class Record>
  bool Value(const nlohmann::json& node, Record& record) {
    return Read(node, record);
  }
  bool Fail(std::string_view expected, const nlohmann::json& found);
  bool OutOfRange(std::string_view expected);

  std::string path_;
  std::string error_;
};

}  // namespace TeamplateGame
