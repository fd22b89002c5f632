#pragma once
// The word-list tool's translation run: for each pending request of a LanguageDatabase it
// asks a web translation endpoint for the key in every language of the request's mask, one
// request at a time over platform::Http, and stores the answers in the key's word.
//
// A run goes key by key from `successfullDownloaded`. A failed request (no answer, an error
// status, an answer without a translation) puts the key's word back as it was before the key
// started, stops the run and leaves the counter on that key, so the next run retries it from
// its first language.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "localization/LanguageDatabase.h"

namespace TeamplateGame {

class Translate {
 public:
  struct Settings {
    std::string endpoint;  // scheme, host and port, e.g. http://127.0.0.1:8080; no trailing path
    double timeoutSeconds = 30.0;
  };
  enum class Status { Idle, Running, Done, Failed };

  // Fill amount 0..1 and its text ("33.33333%").
  using Progress = std::function<void(float fill, const std::string& text)>;
  // After every finished key and after a failure: the list as it stands, for writing it out.
  using Changed = std::function<void(const LanguageDatabase&)>;

  // Answers larger than this are no translation of one key.
  static constexpr size_t kMaxAnswerBytes = 4096;

  Translate(LanguageDatabase& db, Settings settings);
  ~Translate();
  Translate(const Translate&) = delete;
  Translate& operator=(const Translate&) = delete;

  void OnProgress(Progress progress) { progress_ = std::move(progress); }
  void OnChanged(Changed changed) { changed_ = std::move(changed); }

  // Starts the run; `onComplete` is called once, when no request is left pending (at once
  // when none was). A failed run never calls it.
  void Run(std::function<void()> onComplete = {});

  Status GetStatus() const { return status_; }
  // 0 when the run finished, 1 when it failed, -1 while it is running or idle.
  int ExitCode() const;
  // Why the run failed ("" otherwise).
  const std::string& Error() const { return error_; }
  // The last answer's translation.
  const std::string& translatedText() const { return translatedText_; }

  // The code sent for a language: its wire name with "_" as "-" (zh-CN, pt-BR).
  static std::string LanguageCode(Languages language);
  // The languages of a request mask, bit 0 up to bit 15.
  static std::vector<Languages> TargetLanguages(uint64_t mask);
  // The request address for one key and target.
  static std::string RequestUrl(std::string_view endpoint, Languages source, Languages target,
                                std::string_view key);
  // The key escaped for a URL query: everything but unreserved ASCII as %XX of its UTF-8 bytes.
  static std::string EscapeQuery(std::string_view text);
  // The translation in an answer body: the text at [0][0][0], valid UTF-8, within
  // kMaxAnswerBytes; nullopt for anything else.
  static std::optional<std::string> ReadAnswer(std::string_view body);
  // The progress bar's text for value of total: the percentage as a float's shortest text, then "%".
  static std::string ProgressText(float fill);

 private:
  void Next();
  void StartKey(const LanguageData& request);
  void SendNext();
  void OnAnswer(int status, const std::string& body, const std::string& error);
  void Fail(const std::string& why);
  void ValueChange(size_t value, size_t total);
  Word* CurrentWord();

  LanguageDatabase& db_;
  Settings settings_;
  Progress progress_;
  Changed changed_;
  std::function<void()> onComplete_;
  Status status_ = Status::Idle;
  std::string error_;
  std::string translatedText_;

  // The key being translated, its targets, the next target, and its word as it was before.
  std::string key_;
  std::vector<Languages> targets_;
  size_t nextTarget_ = 0;
  std::optional<Word> previousWord_;
  size_t previousPosition_ = 0;

  // Answers that arrive after this run was destroyed find the token gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace TeamplateGame
