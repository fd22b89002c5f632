#pragma once
// The table of step names a script may use. The engine's generic steps come first; each
// part of the game adds its own at start-up, one line per step:
//
//   registry.AddExpectation("expect-meaning", "NAME KEY", [](const StepArgs& args) {
//     args.Count(2);
//     return [name = args.Name(0), key = args.Text(1)](StepContext&) -> std::optional<std::string> {
//       ...  // nullopt when NAME shows the meaning, else what it shows
//     };
//   });
//
// A name nobody registered is an "unknown step" when the script is parsed.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/script/StepArgs.h"
#include "platform/script/StepContext.h"

namespace platform::script {

// A parsed step, run between frames; it runs as many frames as it needs.
using StepFn = std::function<StepResult(StepContext&)>;
// An expectation's test: nullopt when it holds, else what was found instead.
using CheckFn = std::function<std::optional<std::string>(StepContext&)>;

class StepRegistry {
 public:
  using ActionParser = std::function<StepFn(const StepArgs&)>;
  using CheckParser = std::function<CheckFn(const StepArgs&)>;

  enum class Kind {
    Setup,        // may run before the first scene loads (seed, size, clock)
    Action,       // runs once, with the frames it needs
    Expectation,  // holds now, or within D frames of re-checking (default 5 s)
  };
  struct Entry {
    std::string name;
    std::string usage;  // the arguments as the docs write them: "NAME [finger K]"
    Kind kind = Kind::Action;
    ActionParser action;
    CheckParser check;
  };

  // Registering a name twice is a programmer error (asserts).
  void Add(std::string name, std::string usage, ActionParser parse);
  void AddSetup(std::string name, std::string usage, ActionParser parse);
  void AddExpectation(std::string name, std::string usage, CheckParser parse);

  const Entry* Find(std::string_view name) const;
  std::vector<std::string> Names() const;

  // The engine's generic steps (see GenericSteps.h) and nothing else.
  static StepRegistry WithGenericSteps();
  // The app's table: the generic steps plus what the game registers at start-up.
  static StepRegistry& Shared();

 private:
  void Insert(Entry entry);
  std::map<std::string, Entry, std::less<>> entries_;
};

}  // namespace platform::script
