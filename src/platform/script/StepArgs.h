#pragma once
// The arguments of one script line, read by a step's parser. Each reader checks its token
// and throws StepArgError with a reason on a bad one; the parser turns that into
// "FILE:LINE: reason", so a step's parser is straight-line code:
//
//   registry.Add("slide", "NAME VALUE", [](StepArgs& args) {
//     args.Count(2);
//     return SlideStep(args.Name(0), args.Number(1));
//   });
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/script/ScriptDuration.h"
#include "platform/script/ScriptToken.h"

namespace platform::script {

struct StepArgError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class StepArgs {
 public:
  // `scenes`: the build list scene names are checked against, when known.
  StepArgs(std::string step, std::string usage, std::vector<ScriptToken> tokens,
           const std::vector<std::string>* scenes = nullptr)
      : step_(std::move(step)), usage_(std::move(usage)), tokens_(std::move(tokens)), scenes_(scenes) {}

  const std::string& Step() const { return step_; }
  size_t Size() const { return tokens_.size(); }

  // Exactly n arguments, or between min and max.
  void Count(size_t n) const { Count(n, n); }
  void Count(size_t min, size_t max) const;

  // Any text (quoted or not).
  const std::string& Text(size_t i) const;
  // An object name or "a/b" path (no empty parts).
  const std::string& Name(size_t i) const;
  // A whole number in [min, max].
  int Int(size_t i, int min, int max) const;
  // A finite number.
  float Number(size_t i) const;
  ScriptDuration Duration(size_t i) const;
  // "X,Y", each in 0..1: a point of an object's rect.
  glm::vec2 Point(size_t i) const;
  // "WxH" in pixels (16..16384 each way).
  glm::ivec2 Pixels(size_t i) const;
  // "L,T,R,B": screen insets in whole pixels (0..16384 each).
  glm::vec4 Insets(size_t i) const;
  // A scene of the build list (any name when the list is not known).
  const std::string& Scene(size_t i) const;
  // A relative path that stays inside the folder it is resolved against (no "..", not absolute).
  std::filesystem::path RelativePath(size_t i) const;
  // Whether argument i was written in double quotes.
  bool WasQuoted(size_t i) const { return At(i).quoted; }
  // Whether argument i is this unquoted word.
  bool Is(size_t i, std::string_view word) const;

  // Throws the reason, naming the step and its usage.
  [[noreturn]] void Fail(const std::string& reason) const;

 private:
  const ScriptToken& At(size_t i) const;

  std::string step_;
  std::string usage_;
  std::vector<ScriptToken> tokens_;
  const std::vector<std::string>* scenes_ = nullptr;
};

}  // namespace platform::script
