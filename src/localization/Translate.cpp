/*
 * Works through the pending requests of a word list as a chain of callbacks. Next picks the key at
 * the saved counter, StartKey replaces its word with an empty one, and SendNext asks for one
 * target at a time; OnAnswer stores the result and calls SendNext again until the targets run out.
 * Then the counter advances and Next takes the following key. Any failure goes to Fail, which
 * restores the earlier word and ends the chain, so no two requests of a run overlap.
 */
#include "localization/Translate.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <nlohmann/json.hpp>

#include "platform/base/Log.h"
#include "platform/http/Http.h"
#include "platform/text/Utf8.h"

namespace TeamplateGame {

namespace {

// The endpoint's names for the languages, in the order of Languages.
constexpr std::array<std::string_view, kLanguageCount> kWireNames = {
    "ar", "zh_CN", "nl", "en", "tl", "fr", "de", "hi", "id", "it", "ja", "pt_BR", "ru", "es", "tr", "ur"};

// Decoding and encoding again gives back the same bytes only if nothing had to be replaced or
// dropped on the way.
bool ValidUtf8(const std::string& text) {
  return platform::Utf8::Encode(platform::Utf8::Decode(text)) == text;
}

}  // namespace

Translate::Translate(LanguageDatabase& db, Settings settings) : db_(db), settings_(std::move(settings)) {}

// An answer may still be under way; its callback holds a weak reference to this token and checks
// it before touching the object.
Translate::~Translate() { *alive_ = false; }

int Translate::ExitCode() const {
  switch (status_) {
    case Status::Done:
      return 0;
    case Status::Failed:
      return 1;
    default:
      return -1;
  }
}

std::string Translate::LanguageCode(Languages language) {
  std::string code(kWireNames[static_cast<size_t>(language)]);
  std::replace(code.begin(), code.end(), '_', '-');
  return code;
}

// Mask 10 has bits 1 and 3 set and gives Chinese, then English. Bits from 16 up are ignored.
std::vector<Languages> Translate::TargetLanguages(uint64_t mask) {
  std::vector<Languages> targets;
  for (int32_t bit = 0; bit < kLanguageCount; ++bit)
    if (mask & (uint64_t{1} << bit)) targets.push_back(static_cast<Languages>(bit));
  return targets;
}

std::string Translate::EscapeQuery(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string escaped;
  for (const char c : text) {
    // Taken as unsigned because char may be signed, and a negative value would break the table
    // index below. The letter é is the bytes C3 A9 and becomes %C3%A9.
    const auto byte = static_cast<unsigned char>(c);
    if ((byte >= 'A' && byte <= 'Z') || (byte >= 'a' && byte <= 'z') || (byte >= '0' && byte <= '9') ||
        byte == '-' || byte == '_' || byte == '.' || byte == '~') {
      escaped += c;
    } else {
      escaped += '%';
      escaped += kHex[byte >> 4];
      escaped += kHex[byte & 15];
    }
  }
  return escaped;
}

std::string Translate::RequestUrl(std::string_view endpoint, Languages source, Languages target,
                                  std::string_view key) {
  return std::string(endpoint) + "/translate_a/single?client=gtx&sl=" + LanguageCode(source) +
         "&tl=" + LanguageCode(target) + "&dt=t&q=" + EscapeQuery(key);
}

std::optional<std::string> Translate::ReadAnswer(std::string_view body) {
  if (body.size() > kMaxAnswerBytes) return std::nullopt;
  // Without exceptions a malformed body yields a discarded value, which is not an array and so
  // fails the first level of the loop.
  const nlohmann::json answer = nlohmann::json::parse(body, nullptr, /*allow_exceptions=*/false);
  const nlohmann::json* node = &answer;
  // For [[["Hallo","Hello"]]] the three steps enter the outer list, its first list and that one's
  // first list, ending at "Hallo".
  for (int level = 0; level < 3; ++level) {
    if (!node->is_array() || node->empty()) return std::nullopt;
    node = &(*node)[0];
  }
  if (!node->is_string()) return std::nullopt;
  std::string text = node->get<std::string>();
  if (!ValidUtf8(text)) return std::nullopt;
  return text;
}

std::string Translate::ProgressText(float fill) {
  char buffer[32];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, fill * 100.0f).ptr;
  return std::string(buffer, end) + "%";
}

void Translate::Run(std::function<void()> onComplete) {
  onComplete_ = std::move(onComplete);
  error_.clear();
  status_ = Status::Running;
  Next();
}

void Translate::Next() {
  // A negative counter counts as 0; one at or past the end means nothing is pending.
  const auto done = static_cast<size_t>(std::max(db_.successfullDownloaded, 0));
  if (done < db_.data.size()) {
    StartKey(db_.data[done]);
    return;
  }
  status_ = Status::Done;
  if (progress_ && !db_.data.empty()) progress_(1.0f, "100%");
  // Moved to a local first, so the callback may call Run, which assigns onComplete_, without
  // destroying the function being executed.
  if (auto complete = std::move(onComplete_)) complete();
}

void Translate::StartKey(const LanguageData& request) {
  key_ = request.word;
  targets_ = TargetLanguages(request.translatedTo);
  nextTarget_ = 0;
  // The word is rebuilt from scratch; its old form comes back if a request fails.
  auto& words = db_.database;
  // The old word and its place must be noted before the erase below removes them.
  const auto old = std::find_if(words.begin(), words.end(), [&](const Word& w) { return w.word == key_; });
  previousWord_.reset();
  if (old != words.end()) {
    previousWord_ = *old;
    previousPosition_ = static_cast<size_t>(old - words.begin());
  }
  std::erase_if(words, [&](const Word& w) { return w.word == key_; });
  words.push_back(Word{key_, {}});
  platform::Log::Info("Word : {}", key_);
  SendNext();
}

void Translate::SendNext() {
  // Also reached at once for a request whose mask names no language: its word stays without
  // translations and the key counts as finished.
  if (nextTarget_ == targets_.size()) {
    ValueChange(db_.database.size(), db_.data.size());
    // Counted before the callback, so a list written out there already marks this key as done and
    // a later run starts after it.
    ++db_.successfullDownloaded;
    if (changed_) changed_(db_);
    Next();
    return;
  }
  platform::HttpRequest request;
  request.url = RequestUrl(settings_.endpoint, db_.sourceLanguage, targets_[nextTarget_], key_);
  request.timeoutSeconds = settings_.timeoutSeconds;
  request.maxResponseBytes = kMaxAnswerBytes;
  std::weak_ptr<bool> alive = alive_;
  platform::Http::Send(std::move(request), [this, alive](const platform::HttpResponse& response) {
    if (const auto token = alive.lock(); token && *token)
      OnAnswer(response.status, response.body, response.error);
  });
}

void Translate::OnAnswer(int status, const std::string& body, const std::string& error) {
  const std::string code = LanguageCode(targets_[nextTarget_]);
  // A transport error is reported first, since status and body mean nothing without a response.
  if (!error.empty()) return Fail(code + ": " + error);
  if (status < 200 || status >= 300) return Fail(code + ": status " + std::to_string(status));
  auto translation = ReadAnswer(body);
  if (!translation) return Fail(code + ": the answer holds no translation");
  translatedText_ = std::move(*translation);
  platform::Log::Info("{} : {}", code, translatedText_);
  if (Word* word = CurrentWord()) word->wordTranslation.push_back({targets_[nextTarget_], translatedText_});
  ++nextTarget_;
  SendNext();
}

// Searched by key each time, because a pointer kept between answers would dangle once the vector
// reallocates.
Word* Translate::CurrentWord() {
  for (Word& word : db_.database)
    if (word.word == key_) return &word;
  return nullptr;
}

// Drops the half-filled word and puts the earlier one back at its old index. A word from index 2
// of five goes back to index 2 of the remaining four; a key that had no word simply disappears.
// The counter is not touched, which is what makes the next run retry this key.
void Translate::Fail(const std::string& why) {
  auto& words = db_.database;
  std::erase_if(words, [&](const Word& w) { return w.word == key_; });
  if (previousWord_) {
    words.insert(words.begin() + static_cast<std::ptrdiff_t>(std::min(previousPosition_, words.size())),
                 std::move(*previousWord_));
    previousWord_.reset();
  }
  error_ = "\"" + key_ + "\" " + why;
  platform::Log::Warning("translation stopped at {}", error_);
  // Set before the callback, so GetStatus already answers Failed inside it.
  status_ = Status::Failed;
  onComplete_ = {};
  if (changed_) changed_(db_);
}

// The total is not zero here, as this is reached only after a request from the list was finished.
// One of four gives 0.25 and "25%".
void Translate::ValueChange(size_t value, size_t total) {
  const float fill = static_cast<float>(value) / static_cast<float>(total);
  if (progress_) progress_(fill, ProgressText(fill));
}

}  // namespace TeamplateGame
