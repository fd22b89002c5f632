// tidecross-words FILE list | add KEY --to fr,de|all | remove INDEX | source LANG | translate [--endpoint
// URL] Keeps the translation requests of a word-list file and fills the list from a web translation endpoint.
// The file is rewritten atomically after every key, so a run that stops (a failed request, Ctrl+C) resumes
// with the key it was on.
#include <CLI/CLI.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <sstream>

#include "localization/LanguageDatabase.h"
#include "localization/Translate.h"
#include "platform/core/Engine.h"
#include "platform/http/Http.h"
#include "platform/storage/Storage.h"

namespace {

using namespace TeamplateGame;

// One bit per language, at the position of its enum value: with three languages this would be
// binary 111, or 7. The shift needs kLanguageCount to stay below 64.
constexpr uint64_t kAllLanguages = (uint64_t{1} << kLanguageCount) - 1;

// "fr,de", "pt-BR" or "pt_BR", or "all" as a request mask; an unknown code is an error.
platform::Result<uint64_t> ParseTargets(const std::string& list) {
  if (list == "all") return kAllLanguages;
  // Naming a language twice sets the same bit again, so "fr,fr" equals "fr". An empty list yields
  // no codes at all and ends in the "no language given" failure.
  uint64_t mask = 0;
  std::stringstream codes(list);
  for (std::string code; std::getline(codes, code, ',');) {
    // Only the separator is normalised; letter case must match the code exactly.
    std::replace(code.begin(), code.end(), '_', '-');
    bool found = false;
    for (int32_t i = 0; i < kLanguageCount && !found; ++i) {
      if (Translate::LanguageCode(static_cast<Languages>(i)) == code) {
        mask |= uint64_t{1} << i;
        found = true;
      }
    }
    if (!found) return platform::Fail("unknown language code \"" + code + "\"");
  }
  if (mask == 0) return platform::Fail("no language given");
  return mask;
}

// The reverse of ParseTargets, for display. Bits beyond the known languages are ignored when
// deciding on "all".
std::string Codes(uint64_t mask) {
  if ((mask & kAllLanguages) == kAllLanguages) return "all";
  std::string codes;
  for (const Languages language : Translate::TargetLanguages(mask))
    codes += (codes.empty() ? "" : ",") + Translate::LanguageCode(language);
  return codes;
}

// Reports a failed write itself, so callers need only turn false into exit code 1.
bool Save(const std::string& path, const LanguageDatabase& db) {
  const auto written = platform::Storage::WriteFileAtomic(path, db.Serialize());
  if (!written.Ok()) std::fprintf(stderr, "tidecross-words: %s: %s\n", path.c_str(), written.Error().c_str());
  return written.Ok();
}

void List(const LanguageDatabase& db) {
  for (size_t i = 0; i < db.data.size(); ++i) {
    // successfullDownloaded is a count from the front of the list, not a flag per request: at 2,
    // requests 0 and 1 are done and the rest are pending.
    const bool done = static_cast<int64_t>(i) < db.successfullDownloaded;
    std::cout << i << (done ? "  done    " : "  pending ") << db.data[i].word << "  "
              << Codes(db.data[i].translatedTo) << '\n';
  }
}

// Expects fill between 0 and 1; outside that range one of the two string lengths would be
// negative. Adding 0.5 rounds to the nearest cell, so 0.26 gives 10.4 and draws 10 of 40.
void DrawBar(float fill, const std::string& text) {
  constexpr int kWidth = 40;
  const int filled = static_cast<int>(fill * kWidth + 0.5f);
  // The carriage return redraws the bar over the previous one, which is why other messages during
  // a run start with a newline.
  std::fprintf(stderr, "\r[%s%s] %s", std::string(filled, '#').c_str(),
               std::string(kWidth - filled, ' ').c_str(), text.c_str());
  std::fflush(stderr);
}

// Runs the translation to its end on this thread, stepping a headless engine with no audio output
// while it waits. The engine is created before the Translate object and so outlives it.
int RunTranslate(const std::string& path, LanguageDatabase& db, Translate::Settings settings) {
  platform::EngineConfig config;
  config.headless = true;
  config.audio = platform::AudioOutput::Null;
  config.app.name = "tidecross-words";
  config.app.dataFolder = "tidecross-words";
  platform::Engine engine(config);
  bool saved = true;
  Translate run(db, std::move(settings));
  run.OnProgress(DrawBar);
  // Save stands first in the condition so that it runs on each change, even after an earlier write
  // failed. One failure keeps saved false for the rest of the run.
  run.OnChanged([&](const LanguageDatabase& list) { saved = Save(path, list) && saved; });
  run.Run([] { std::fprintf(stderr, "\ntidecross-words: every request is translated\n"); });
  auto last = std::chrono::steady_clock::now();
  while (run.GetStatus() == Translate::Status::Running) {
    // Waits up to a tenth of a second for an answer, which keeps the loop from spinning while a
    // request is under way.
    platform::Http::WaitForAnswer(0.1);
    const auto now = std::chrono::steady_clock::now();
    // The engine gets the wall-clock time that passed, including the wait, so anything it times
    // keeps real seconds.
    engine.Step(std::chrono::duration<float>(now - last).count());
    last = now;
  }
  if (run.GetStatus() == Translate::Status::Failed)
    std::fprintf(stderr, "\ntidecross-words: stopped: %s; run again to resume\n", run.Error().c_str());
  // A failed write overrides the run's own result, since the file may then lack translations that
  // did arrive.
  return saved ? run.ExitCode() : 1;
}

}  // namespace

// Exit codes: 0 for success, 1 when the file could not be written, 2 for a list that does not load
// or arguments that make no sense. The translate command returns the run's own code unless a write
// failed.
int main(int argc, char** argv) {
  CLI::App app{"Keeps and fills the translation requests of a word-list file"};
  std::string path, key, targets;
  Translate::Settings settings;
  // Read before the parse, so --endpoint replaces the environment's value when both are given.
  if (const char* endpoint = std::getenv("TIDECROSS_TRANSLATE_ENDPOINT")) settings.endpoint = endpoint;
  app.add_option("file", path, "The word-list file (content/LanguageDB/LanguageDatabase.json)")->required();
  // Exactly one subcommand is accepted; the code after the other branches relies on that to mean
  // translate.
  app.require_subcommand(1);
  app.add_subcommand("list", "Show every request, done or pending");
  auto* add = app.add_subcommand("add", "Request KEY in the given languages, replacing an older request");
  add->add_option("key", key, "The key, written in the list's source language")->required();
  add->add_option("--to", targets, "Language codes: fr,de or all")->required();
  // The parse writes into this variable through a reference, as with index below, so both must
  // live until it has finished.
  std::string source;
  app.add_subcommand("source", "Set the language the keys are written in")
      ->add_option("language", source, "Its code: en, pt-BR, ...")
      ->required();
  size_t index = 0;
  auto* remove =
      app.add_subcommand("remove", "Remove the request at INDEX (as list numbers it) and its word");
  remove->add_option("index", index, "The request's number")->required();
  auto* translate = app.add_subcommand("translate", "Translate every pending request");
  translate->add_option(
      "--endpoint", settings.endpoint,
      "The endpoint's base address, e.g. http://127.0.0.1:8080 (or TIDECROSS_TRANSLATE_ENDPOINT)");
  translate->add_option("--timeout", settings.timeoutSeconds, "Seconds to wait for one answer")
      ->check(CLI::PositiveNumber);
  CLI11_PARSE(app, argc, argv);

  // Loaded before the subcommand is looked at, so even add needs a list that loads.
  auto db = LanguageDatabase::Load(path);
  if (!db.Ok()) {
    std::fprintf(stderr, "tidecross-words: %s: %s\n", path.c_str(), db.Error().c_str());
    return 2;
  }
  if (app.got_subcommand("list")) {
    List(*db);
    return 0;
  }
  if (app.got_subcommand("add")) {
    const auto mask = ParseTargets(targets);
    // Checked before the list is touched, so a bad code leaves the file as it was.
    if (!mask.Ok()) {
      std::fprintf(stderr, "tidecross-words: --to: %s\n", mask.Error().c_str());
      return 2;
    }
    db->Add({*mask, key});
    return Save(path, *db) ? 0 : 1;
  }
  if (app.got_subcommand("source")) {
    // Reuses the list parser: a failed parse becomes an empty vector, so the single size test
    // below refuses both an unknown code and several codes.
    const auto mask = ParseTargets(source);
    const auto languages = mask.Ok() ? Translate::TargetLanguages(*mask) : std::vector<Languages>{};
    if (languages.size() != 1) {
      std::fprintf(stderr, "tidecross-words: source: give one language code, not \"%s\"\n", source.c_str());
      return 2;
    }
    db->sourceLanguage = languages.front();
    return Save(path, *db) ? 0 : 1;
  }
  if (remove->parsed()) {
    // An index the list refuses changes nothing and skips the save.
    if (!db->Remove(index)) {
      std::fprintf(stderr, "tidecross-words: no request %zu (the list has %zu)\n", index, db->data.size());
      return 2;
    }
    return Save(path, *db) ? 0 : 1;
  }
  // Checked only here, because the other subcommands work on the file alone.
  if (settings.endpoint.empty()) {
    std::fprintf(stderr,
                 "tidecross-words: no endpoint: give --endpoint URL or TIDECROSS_TRANSLATE_ENDPOINT\n");
    return 2;
  }
  while (!settings.endpoint.empty() && settings.endpoint.back() == '/') settings.endpoint.pop_back();
  return RunTranslate(path, *db, std::move(settings));
}
