/*
 * Turns script text into a list of runnable steps without running them. ParseScript cuts the text
 * into lines, checks their encoding, tokenizes them and hands the tokens to ParseLine, which finds
 * the step in the registry and lets it read its arguments. ParseLine reports trouble by throwing
 * StepArgError, which ParseScript turns into a message with file and line, stopping at the first
 * bad one.
 */
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "platform/script/Script.h"
#include "platform/text/Utf8.h"

namespace platform::script {
namespace {

constexpr size_t kMaxScriptBytes = 1 << 20;
constexpr double kDefaultWithinSeconds = 5.0;

// An expectation checked now and then once a frame until it holds or the time is up.
StepFn Expect(CheckFn check, int64_t frames) {
  return [check = std::move(check), frames](StepContext& context) {
    std::optional<std::string> found = check(context);
    // The check runs once before any frame passes, so "within 0" tests exactly once and N frames
    // allow up to N + 1 checks. Only the last finding is reported.
    for (int64_t i = 0; found && i < frames; ++i) {
      context.Frame();
      found = check(context);
    }
    return found ? StepResult::Fail(*found) : StepResult::Pass();
  };
}

// The decoder turns each malformed sequence into U+FFFD: valid text has only the ones it spelt.
bool ValidUtf8(std::string_view text) {
  const std::u32string decoded = Utf8::Decode(text);
  size_t written = 0;
  for (size_t at = text.find("\xEF\xBF\xBD"); at != std::string_view::npos;
       at = text.find("\xEF\xBF\xBD", at + 3))
    ++written;
  // A line that spells U+FFFD once and also has one stray byte decodes to two of them against one
  // written, and is refused.
  return static_cast<size_t>(std::count(decoded.begin(), decoded.end(), U'\uFFFD')) == written;
}

// One line's step, or throws StepArgError.
ScriptStep ParseLine(std::vector<ScriptToken> tokens, const StepRegistry& registry,
                     const ParseOptions& options) {
  ScriptStep step;
  if (tokens.front().quoted) throw StepArgError("a step name is never quoted");
  step.name = tokens.front().text;
  const StepRegistry::Entry* entry = registry.Find(step.name);
  if (entry == nullptr) throw StepArgError("unknown step \"" + step.name + "\"");
  tokens.erase(tokens.begin());
  step.kind = entry->kind;
  const std::vector<std::string>* scenes = options.scenes ? &*options.scenes : nullptr;

  if (entry->kind != StepRegistry::Kind::Expectation) {
    step.run = entry->action(StepArgs(step.name, entry->usage, std::move(tokens), scenes));
  } else {
    // "... within D" sets how long the expectation may take to come true.
    int64_t frames = static_cast<int64_t>(kDefaultWithinSeconds * kFramesPerSecond);
    const size_t n = tokens.size();
    // Only an unquoted "within" counts, so a quoted one remains an ordinary argument. In
    // expect-log "saved" within 2s, the limit becomes 120 frames and one argument is left.
    if (n >= 2 && !tokens[n - 2].quoted && tokens[n - 2].text == "within") {
      // D gets a StepArgs of its own, so it is argument 0 there. This must happen before the
      // tokens are cut.
      frames = StepArgs(step.name, entry->usage + " [within D]", {tokens[n - 1]}).Duration(0).frames;
      tokens.resize(n - 2);
    }
    step.run = Expect(
        entry->check(StepArgs(step.name, entry->usage + " [within D]", std::move(tokens), scenes)), frames);
  }
  return step;
}

}  // namespace

bool Script::Uses(std::string_view step) const {
  return std::any_of(steps.begin(), steps.end(), [&](const ScriptStep& s) { return s.name == step; });
}

// Counts only the unbroken run at the start: setup, setup, wait, setup gives 2.
size_t Script::SetupCount() const {
  const auto first = std::find_if(steps.begin(), steps.end(),
                                  [](const ScriptStep& s) { return s.kind != StepRegistry::Kind::Setup; });
  return static_cast<size_t>(first - steps.begin());
}

Result<Script> ParseScript(std::string file, std::string_view text, const StepRegistry& registry,
                           const ParseOptions& options) {
  Script script;
  script.file = file;
  int lineNumber = 0;
  size_t at = 0;
  while (at < text.size()) {
    ++lineNumber;
    // The last line may lack a line break; find then returns npos, and min turns that into the end
    // of the text.
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    auto fail = [&](const std::string& reason) {
      return Fail(file + ":" + std::to_string(lineNumber) + ": " + reason);
    };
    if (!ValidUtf8(line)) return fail("the line is not valid UTF-8");
    Result<std::vector<ScriptToken>> tokenized = Tokenize(line);
    if (!tokenized) return fail(tokenized.Error());
    std::vector<ScriptToken> tokens = std::move(*tokenized);
    // Blank and comment lines make no step but have been counted, so reported line numbers match
    // the file. They may also follow quit.
    if (tokens.empty()) continue;
    if (!script.steps.empty() && script.steps.back().name == "quit") return fail("no step can follow quit");
    try {
      ScriptStep step = ParseLine(std::move(tokens), registry, options);
      step.line = lineNumber;
      script.steps.push_back(std::move(step));
    } catch (const StepArgError& e) {
      return fail(e.what());
    }
  }
  return script;
}

Result<Script> LoadScript(const std::filesystem::path& path, const StepRegistry& registry,
                          const ParseOptions& options) {
  const std::string name = path.string();
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) {
    return Fail(name + ": cannot read the script: " +
                (std::filesystem::exists(path, error) ? "not a regular file" : "no such file"));
  }
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(name + ": cannot read the script: " + std::strerror(errno));
  // One byte more than the limit, so a file of exactly 1 MiB can be told from a larger one.
  std::string text(kMaxScriptBytes + 1, '\0');
  in.read(text.data(), static_cast<std::streamsize>(text.size()));
  // Reaching the end of a shorter file sets the fail bit as well, so only bad() marks a real read
  // error.
  if (in.bad()) return Fail(name + ": cannot read the script: read error");
  text.resize(static_cast<size_t>(in.gcount()));
  if (text.size() > kMaxScriptBytes) return Fail(name + ": cannot read the script: larger than 1 MiB");
  return ParseScript(name, text, registry, options);
}

}  // namespace platform::script
