/*
 * Keeps the script steps in a map keyed by name. The three ways to add a step all go through
 * Insert() and differ in the kind they record and in which of the two parsers they fill. Find()
 * hands out pointers into the map, which stay valid as more steps are added.
 */
#include "platform/script/StepRegistry.h"

#include "platform/base/Assert.h"
#include "platform/script/GenericSteps.h"

namespace platform::script {

void StepRegistry::Insert(Entry entry) {
  TIDECROSS_ASSERT(!entries_.contains(entry.name), "script step registered twice");
  // The key is a copy of its own, so the entry can be moved in whole with its name intact.
  std::string name = entry.name;
  entries_.emplace(std::move(name), std::move(entry));
}

void StepRegistry::Add(std::string name, std::string usage, ActionParser parse) {
  Insert({std::move(name), std::move(usage), Kind::Action, std::move(parse), {}});
}

void StepRegistry::AddSetup(std::string name, std::string usage, ActionParser parse) {
  Insert({std::move(name), std::move(usage), Kind::Setup, std::move(parse), {}});
}

void StepRegistry::AddExpectation(std::string name, std::string usage, CheckParser parse) {
  // An expectation fills only `check`; the other kinds fill only `action`. Look at the kind before
  // calling either.
  Insert({std::move(name), std::move(usage), Kind::Expectation, {}, std::move(parse)});
}

const StepRegistry::Entry* StepRegistry::Find(std::string_view name) const {
  // The map's transparent comparison finds a string_view without building a string.
  const auto found = entries_.find(name);
  return found == entries_.end() ? nullptr : &found->second;
}

std::vector<std::string> StepRegistry::Names() const {
  std::vector<std::string> names;
  // Map order, so the names come out sorted.
  for (const auto& [name, entry] : entries_) names.push_back(name);
  return names;
}

StepRegistry StepRegistry::WithGenericSteps() {
  StepRegistry registry;
  AddGenericSteps(registry);
  return registry;
}

StepRegistry& StepRegistry::Shared() {
  static StepRegistry shared = WithGenericSteps();
  return shared;
}

}  // namespace platform::script
