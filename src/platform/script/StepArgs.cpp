/*
 * Turns the tokens of one script line into checked values for a step's parser. A reader fetches
 * its token through At(), which guards the index, then checks the whole text and its range before
 * returning. Bad input goes to Fail(), which throws, so code after a check can rely on it. Reading
 * changes nothing, so arguments may be read in any order and more than once. Text, names and
 * scenes come back as references into the stored tokens and must not outlive this object.
 */
#include "platform/script/StepArgs.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <regex>

namespace platform::script {
namespace {

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A float from text the caller's pattern already matched; NaN when it does not fit a float
// (std::stof would throw on a long run of digits).
float ToFloat(const std::string& text) {
  float value = 0.0f;
  // Both tests are needed: the error code catches a value out of a float's range, the end pointer
  // catches text left over after the number.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() ? value : NAN;
}

}  // namespace

void StepArgs::Fail(const std::string& reason) const {
  // For example "slide: missing argument (usage: slide NAME VALUE)".
  throw StepArgError(step_ + ": " + reason + " (usage: " + step_ + (usage_.empty() ? "" : " " + usage_) +
                     ")");
}

void StepArgs::Count(size_t min, size_t max) const {
  if (tokens_.size() < min) Fail("missing argument");
  // tokens_[max] is the first argument too many: with max 2 and three tokens, the third is named.
  if (tokens_.size() > max) Fail("unexpected argument " + Quoted(tokens_[max].text));
}

const ScriptToken& StepArgs::At(size_t i) const {
  if (i >= tokens_.size()) Fail("missing argument");
  return tokens_[i];
}

const std::string& StepArgs::Text(size_t i) const { return At(i).text; }

const std::string& StepArgs::Name(size_t i) const {
  const std::string& name = At(i).text;
  // The empty test comes first because front() and back() need at least one character. "a/b"
  // passes; "/a", "a/" and "a//b" do not.
  if (name.empty() || name.front() == '/' || name.back() == '/' || name.find("//") != std::string::npos)
    Fail("bad object name " + Quoted(name));
  return name;
}

const std::string& StepArgs::Scene(size_t i) const {
  const std::string& name = At(i).text;
  if (name.empty()) Fail("missing scene name");
  // Without a list the name goes unchecked, apart from being non-empty.
  if (scenes_ != nullptr && std::find(scenes_->begin(), scenes_->end(), name) == scenes_->end())
    Fail("no scene " + Quoted(name) + " in the build list");
  return name;
}

int StepArgs::Int(size_t i, int min, int max) const {
  const std::string& text = At(i).text;
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // "12x" parses as 12 but stops at the x, so the end test refuses it. Digits too many for an int
  // fail here too, before the range test.
  if (error != std::errc() || end != text.data() + text.size())
    Fail("expected a whole number, not " + Quoted(text));
  if (value < min || value > max)
    Fail(text + " is out of range " + std::to_string(min) + ".." + std::to_string(max));
  return value;
}

float StepArgs::Number(size_t i) const {
  const std::string& text = At(i).text;
  // The pattern keeps out "inf", "nan" and exponents, which from_chars would accept. It is static
  // so that it is compiled once.
  static const std::regex number(R"([-+]?([0-9]+(\.[0-9]*)?|\.[0-9]+))");
  if (!std::regex_match(text, number)) Fail("expected a number, not " + Quoted(text));
  const float value = ToFloat(text);
  if (!std::isfinite(value)) Fail("expected a number, not " + Quoted(text));
  return value;
}

ScriptDuration StepArgs::Duration(size_t i) const {
  const std::string& text = At(i).text;
  const auto duration = ParseDuration(text);
  if (!duration) Fail("bad duration " + Quoted(text) + " (N frames, Ns, Nms, Nmin or Nh)");
  return *duration;
}

glm::vec2 StepArgs::Point(size_t i) const {
  const std::string& text = At(i).text;
  static const std::regex point(R"(([0-9]*\.?[0-9]+),([0-9]*\.?[0-9]+))");
  std::smatch m;
  if (!std::regex_match(text, m, point)) Fail("expected X,Y, not " + Quoted(text));
  const glm::vec2 p{ToFloat(m[1]), ToFloat(m[2])};
  // The pattern allows no sign, so only the upper bound needs a test. Written as a negation, it
  // also refuses the NaN that ToFloat gives for a number that does not fit.
  if (!(p.x <= 1.0f && p.y <= 1.0f)) Fail("point " + text + " is outside the rect (0..1 each way)");
  return p;
}

glm::ivec2 StepArgs::Pixels(size_t i) const {
  const std::string& text = At(i).text;
  // Five digits at most keep std::stoi within an int; "1280x720" gives {1280, 720}.
  static const std::regex size(R"(([0-9]{1,5})x([0-9]{1,5}))");
  std::smatch m;
  if (!std::regex_match(text, m, size)) Fail("expected WxH, not " + Quoted(text));
  const glm::ivec2 pixels{std::stoi(m[1]), std::stoi(m[2])};
  if (pixels.x < 16 || pixels.y < 16 || pixels.x > 16384 || pixels.y > 16384)
    Fail("size " + text + " is out of range 16..16384");
  return pixels;
}

glm::vec4 StepArgs::Insets(size_t i) const {
  const std::string& text = At(i).text;
  static const std::regex insets(R"(([0-9]{1,5}),([0-9]{1,5}),([0-9]{1,5}),([0-9]{1,5}))");
  std::smatch m;
  if (!std::regex_match(text, m, insets)) Fail("expected L,T,R,B in whole pixels, not " + Quoted(text));
  glm::vec4 value{0.0f};
  for (int k = 0; k < 4; ++k) {
    // Group 0 is the whole match, so the four values are groups 1 to 4, in the order left, top,
    // right, bottom.
    const int pixels = std::stoi(m[k + 1]);
    if (pixels > 16384) Fail("inset " + text + " is out of range 0..16384");
    value[k] = static_cast<float>(pixels);
  }
  return value;
}

std::filesystem::path StepArgs::RelativePath(size_t i) const {
  const std::string& text = At(i).text;
  const std::filesystem::path path(text);
  bool inside = !text.empty() && path.is_relative();
  // Looked for before the path is normalised, since normalising folds "a/../b" into "b" and would
  // hide the "..".
  for (const auto& part : path)
    if (part == "..") inside = false;
  if (!inside) Fail("file " + Quoted(text) + " must be a relative path inside its folder");
  return path.lexically_normal();
}

bool StepArgs::Is(size_t i, std::string_view word) const {
  // An index past the end is simply false, so a parser can ask for an optional word without
  // counting first. A quoted word never matches and stays plain text.
  return i < tokens_.size() && !tokens_[i].quoted && tokens_[i].text == word;
}

}  // namespace platform::script
