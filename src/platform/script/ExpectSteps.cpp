// Expectations: each returns nullopt when it holds, else what it found instead.
#include <fmt/format.h>

#include <nlohmann/json.hpp>
#include <regex>

#include "platform/core/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/script/GenericSteps.h"
#include "platform/storage/Storage.h"
#include "platform/text/FontLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiDriver.h"

namespace platform::script {
namespace {

using nlohmann::json;
using ui::UiDriver;
using Found = std::optional<std::string>;

// This comes to 16777216 bytes (16 MiB), the limit SavedValue hands to Storage::ReadFile.
constexpr size_t kMaxSaveBytes = 16u << 20;
constexpr size_t kMaxPatternLength = 512;

// Writes text as a JSON string, so a line break shows as \n and a message stays on one line. The
// escapes are the ones a script's quoted arguments use.
std::string Quoted(const std::string& text) { return json(text).dump(); }

// Never empty, which is what lets ShownText dereference the result without a check.
Found Missing(const std::string& name) { return "no object " + Quoted(name) + " under a canvas"; }

// The Text on the object, else its first Text child.
const ui::Text* TextOf(const GameObject& object) {
  if (const auto* text = object.GetComponent<ui::Text>()) return text;
  return object.GetComponentInChildren<ui::Text>();
}

}  // namespace

// Looks the object up twice on failure: when Find misses it but FindAny does not, the object
// exists and is inactive, which gets its own message. `why` is written only on the paths that
// return null.
const ui::Text* ShownText(const std::string& name, Found& why) {
  const GameObject* object = UiDriver::Find(name);
  if (object == nullptr) {
    why = UiDriver::FindAny(name) ? Quoted(name) + " is inactive" : *Missing(name);
    return nullptr;
  }
  const ui::Text* text = TextOf(*object);
  if (text == nullptr) why = Quoted(name) + " has no text";
  return text;
}

namespace {

// The path operator drops its left side when the right side is absolute, so the steps below pass
// names read with RelativePath.
std::filesystem::path DataFile(const std::filesystem::path& file) {
  return std::filesystem::path(Application::PersistentDataPath()) / file;
}

// The value at a pointer of a data-folder JSON file, or why there is none.
std::optional<json> SavedValue(const std::filesystem::path& file, const json::json_pointer& pointer,
                               Found& why) {
  // The file is read again at each check, so an expectation that is still waiting notices a save
  // written in a later frame.
  const auto bytes = Storage::ReadFile(DataFile(file), kMaxSaveBytes);
  if (!bytes) {
    why = file.string() + " is not in the data folder";
    return std::nullopt;
  }
  // Parsing with exceptions off yields a discarded value for bad text. A malformed file thus
  // becomes an ordinary finding that the next check can overturn, not a throw in the middle of a
  // run.
  const json doc = json::parse(*bytes, nullptr, false);
  if (doc.is_discarded()) {
    why = file.string() + " is not JSON: " + *bytes;
    return std::nullopt;
  }
  // Tested first because at() throws when the pointer leads nowhere.
  if (!doc.contains(pointer)) {
    why = file.string() + " has nothing at " + pointer.to_string() + ": " + doc.dump();
    return std::nullopt;
  }
  return doc.at(pointer);
}

// Turns the library's exception for a malformed pointer, such as "name" without its leading slash,
// into a script error. Nothing is returned after args.Fail, so this relies on that call throwing.
json::json_pointer ReadPointer(const StepArgs& args, size_t i) {
  try {
    return json::json_pointer(args.Text(i));
  } catch (const json::exception&) {
    args.Fail("bad JSON pointer \"" + args.Text(i) + "\" (\"/name\", \"/cars/0/color\")");
  }
}

// The registrations here share one shape. The outer lambda runs once, while the script is parsed,
// and checks the arguments; the inner one keeps the parsed values and runs at each check. Argument
// errors belong in the outer one, and lookups of live objects in the inner one.
void AddObjectExpectations(StepRegistry& r) {
  r.AddExpectation("expect-active", "NAME", [](const StepArgs& args) -> CheckFn {
    args.Count(1);
    return [name = args.Name(0)](StepContext&) -> Found {
      if (UiDriver::Find(name) != nullptr) return std::nullopt;
      return UiDriver::FindAny(name) ? Quoted(name) + " is inactive" : Missing(name);
    };
  });
  r.AddExpectation("expect-inactive", "NAME", [](const StepArgs& args) -> CheckFn {
    args.Count(1);
    return [name = args.Name(0)](StepContext&) -> Found {
      if (UiDriver::Find(name) != nullptr) return Quoted(name) + " is active";
      // An object that does not exist fails too, so a misspelt name cannot pass as inactive.
      if (UiDriver::FindAny(name) == nullptr) return Missing(name);
      return std::nullopt;
    };
  });
  r.AddExpectation("expect-text", "NAME \"text\"", [](const StepArgs& args) -> CheckFn {
    args.Count(2);
    return [name = args.Name(0), expected = args.Text(1)](StepContext&) -> Found {
      Found why;
      const ui::Text* text = ShownText(name, why);
      if (text == nullptr) return why;
      // The whole text must be equal, including case and blanks; a part of it is not enough.
      if (text->text() == expected) return std::nullopt;
      return Quoted(name) + " shows " + Quoted(text->text());
    };
  });
  r.AddExpectation("expect-font", "NAME SLOT", [](const StepArgs& args) -> CheckFn {
    args.Count(2);
    // Resolved while parsing, so an unknown slot name stops the script before it runs. The slot's
    // family is looked up later, at each check.
    const auto slot = FontLibrary::SlotFromName(args.Text(1));
    if (!slot)
      args.Fail("unknown font slot \"" + args.Text(1) +
                "\" (Default, Arabic, Japan, Chinese, Russian, Hindi)");
    return [name = args.Name(0), slot = *slot](StepContext&) -> Found {
      Found why;
      const ui::Text* text = ShownText(name, why);
      if (text == nullptr) return why;
      const std::string& family = FontLibrary::Shared().SlotFamily(slot);
      // Compares family names, not font objects.
      if (text->font()->Name() == family) return std::nullopt;
      return fmt::format("{} uses {}, not {} ({})", Quoted(name), Quoted(text->font()->Name()),
                         Quoted(family), FontLibrary::SlotName(slot));
    };
  });
}

void AddStateExpectations(StepRegistry& r) {
  r.AddExpectation("expect-scene", "NAME", [](const StepArgs& args) -> CheckFn {
    args.Count(1);
    return [scene = args.Scene(0)](StepContext&) -> Found {
      const Scene* active = SceneManager::GetActiveScene();
      // With no active scene the name stays empty, so the check reports a mismatch instead of
      // following a null pointer.
      const std::string name = active ? active->Name() : std::string();
      if (name == scene) return std::nullopt;
      return "the active scene is " + Quoted(name);
    };
  });
  r.AddExpectation("expect-time-scale", "V", [](const StepArgs& args) -> CheckFn {
    args.Count(1);
    return [scale = args.Number(0)](StepContext&) -> Found {
      // The tolerance absorbs float rounding: for 0.5, a scale of 0.50005 passes and 0.501 does
      // not.
      if (std::abs(Time::TimeScale() - scale) <= 1e-4f) return std::nullopt;
      return fmt::format("the time scale is {}", Time::TimeScale());
    };
  });
  r.AddExpectation("expect-log", "\"text\"", [](const StepArgs& args) -> CheckFn {
    args.Count(1);
    return [text = args.Text(0)](StepContext& context) -> Found {
      if (context.RunLog().Contains(text)) return std::nullopt;
      const auto lines = context.RunLog().Lines();
      // Calling back() on an empty list is undefined, so the last line is quoted only when there
      // is one.
      return "no log line holds it" +
             (lines.empty() ? std::string() : "; the last is " + Quoted(lines.back()));
    };
  });
}

void AddSaveExpectations(StepRegistry& r) {
  r.AddExpectation("expect-save", "FILE POINTER JSON", [](const StepArgs& args) -> CheckFn {
    // A trailing "within D" has already been cut off by the parser, so it does not count here.
    args.Count(3);
    // A quoted value is a string; a word is JSON text (7, true, null, {"a":[1,2]}).
    const json expected = args.WasQuoted(2) ? json(args.Text(2)) : json::parse(args.Text(2), nullptr, false);
    // Only the unquoted branch can end up here: a bare red is not JSON, while "red" in quotes is a
    // string.
    if (expected.is_discarded()) args.Fail("bad JSON value " + args.Text(2));
    return [file = args.RelativePath(0), pointer = ReadPointer(args, 1), expected](StepContext&) -> Found {
      Found why;
      const auto value = SavedValue(file, pointer, why);
      if (!value) return why;
      // JSON equality covers the whole value below the pointer. Numbers compare by value, so 7
      // equals 7.0, but the string "7" does not equal the number 7.
      if (*value == expected) return std::nullopt;
      return file.string() + " holds " + value->dump() + " at " + pointer.to_string();
    };
  });
  r.AddExpectation("expect-save-match", "FILE POINTER REGEX", [](const StepArgs& args) -> CheckFn {
    args.Count(3);
    // The regex library compiles recursively: a bounded pattern keeps a bad one from blowing the stack.
    if (args.Text(2).size() > kMaxPatternLength)
      args.Fail("a regular expression is at most " + std::to_string(kMaxPatternLength) + " characters");
    // Declared outside the try so that the check can capture it. It is compiled once here, not at
    // each check.
    std::regex pattern;
    try {
      pattern = std::regex(args.Text(2), std::regex::ECMAScript);
    } catch (const std::regex_error& e) {
      args.Fail("bad regular expression " + Quoted(args.Text(2)) + ": " + e.what());
    }
    return [file = args.RelativePath(0), pointer = ReadPointer(args, 1), pattern](StepContext&) -> Found {
      Found why;
      const auto value = SavedValue(file, pointer, why);
      if (!value) return why;
      // A string is matched as its text, anything else as its JSON.
      const std::string text = value->is_string() ? value->get<std::string>() : value->dump();
      // regex_match must cover the whole text: [0-9]+ accepts 42 but not "42 coins". Write .*
      // around a pattern to find it anywhere.
      if (std::regex_match(text, pattern)) return std::nullopt;
      return file.string() + " holds " + value->dump() + " at " + pointer.to_string();
    };
  });
  // Registers both opposites from one body. `wanted` is captured by value because the loop
  // variable is gone by the time a script is parsed.
  for (const bool wanted : {true, false}) {
    r.AddExpectation(
        wanted ? "expect-file" : "expect-no-file", "F", [wanted](const StepArgs& args) -> CheckFn {
          args.Count(1);
          return [file = args.RelativePath(0), wanted](StepContext&) -> Found {
            if (Storage::Exists(DataFile(file)) == wanted) return std::nullopt;
            return file.string() + (wanted ? " is not in the data folder" : " is in the data folder");
          };
        });
  }
}

}  // namespace

void AddExpectSteps(StepRegistry& registry) {
  AddObjectExpectations(registry);
  AddStateExpectations(registry);
  AddSaveExpectations(registry);
}

}  // namespace platform::script
