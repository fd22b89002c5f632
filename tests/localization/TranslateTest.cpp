// The word-list translation run against a local endpoint on loopback.
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "localization/Translate.h"
#include "platform/base/LogCapture.h"
#include "platform/http/Http.h"
#include "support/HeadlessWorld.h"

namespace TeamplateGame::test {
namespace {

using Strings = std::vector<std::string>;

// Bit n stands for the language whose enum value is n, and masks are joined with |. The 1 is
// widened to 64 bits before the shift, because shifting a plain int that far could overflow.
constexpr uint64_t Bit(Languages language) { return uint64_t{1} << static_cast<int>(language); }

struct Answer {
  int status = 200;
  std::string body;
};

// Answers every request with `answer(request)`; records each raw request target. With
// `hold` set, answers wait until the endpoint is destroyed (an endpoint too slow to answer).
class Endpoint {
 public:
  Endpoint() {
    server_.Get("/translate_a/single", [this](const httplib::Request& request, httplib::Response& response) {
      // Handlers run on the server's own threads while the test reads the records, so the lock
      // covers the recording and the call to `answer`.
      std::unique_lock lock(mutex_);
      // The target is kept as it came over the wire, escapes included, while `get_param_value`
      // below gives the decoded key. Tests compare both to see that the escaping is right and
      // loses nothing.
      targets_.push_back(request.target);
      keys_.push_back(request.get_param_value("q"));
      // The request is already recorded at this point, so a held request still counts. Waiting
      // gives up the mutex, which lets the test read the records and lets the destructor set
      // `stopping_`.
      if (hold) released_.wait(lock, [this] { return stopping_; });
      const Answer a = answer(request);
      response.status = a.status;
      response.set_content(a.body, "application/json");
    });
    // Binding comes before the thread starts, so the port the system picked is known by the time
    // `Base()` can be called.
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Listening blocks, so it gets its own thread. The loop below then waits until the server
    // runs: a `stop()` that came earlier would have nothing to stop, and the join in the
    // destructor would not return.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // The order matters: held handlers are released first, then the server is stopped, then the
  // thread is joined. Joining with a handler still waiting would hang, as the listening thread
  // ends after its workers do.
  ~Endpoint() {
    {
      // The flag changes under the mutex so that a handler between testing the condition and
      // falling asleep cannot miss the notification.
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    released_.notify_all();
    server_.stop();
    thread_.join();
  }
  std::string Base() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // Returns a copy made under the lock, so the caller can go through it while more requests
  // arrive.
  Strings Targets() {
    std::lock_guard lock(mutex_);
    return targets_;
  }
  Strings Keys() {
    std::lock_guard lock(mutex_);
    return keys_;
  }
  // Set before the first request. By default: the target code and the key, as the translation.
  std::function<Answer(const httplib::Request&)> answer = [](const httplib::Request& r) {
    // For target fr and key Close the body is [[["fr:Close","x"]],null,"en"], with the translation
    // as the first string three arrays deep. The key goes in unescaped, so this default suits keys
    // without quotes or backslashes.
    return Answer{
        200, "[[[\"" + r.get_param_value("tl") + ":" + r.get_param_value("q") + "\",\"x\"]],null,\"en\"]"};
  };
  // Set before the run starts. `RunToEnd` reads it too, to keep its waits short when no answer can
  // come.
  bool hold = false;

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool stopping_ = false;
  int port_ = 0;
  // Both lists grow by one entry per request, so equal indexes belong to the same request. They
  // are guarded by `mutex_`.
  Strings targets_, keys_;
};

// Builds the raw target expected on the wire. It is compared as text, so the order of the
// parameters counts and the key must be passed in already escaped.
std::string Query(const std::string& source, const std::string& target, const std::string& escapedKey) {
  return "/translate_a/single?client=gtx&sl=" + source + "&tl=" + target + "&dt=t&q=" + escapedKey;
}

// Tests put requests (language mask and key) into `db.data` and existing words into `db.database`,
// build a `Translate` on the list with the endpoint's base address, and drive it with `RunToEnd`.
// The list is changed in place, so results are read from `db` afterwards.
class TranslateTest : public ::testing::Test {
 protected:
  // Runs the translation until it ends or `frames` half-second frames pass.
  void RunToEnd(Translate& run, int frames = 200) {
    // Reset for each run, so the count belongs to the latest one when a test runs twice.
    completions = 0;
    run.Run([this] { ++completions; });
    for (int i = 0; i < frames && run.GetStatus() == Translate::Status::Running; ++i) {
      // Real waiting is kept apart from frame time: an answer on its way gets up to 5.0 to arrive
      // before the next half-second frame is stepped, so a slow machine does not use up the run's
      // timeout. A held endpoint will not answer, so there the wait is cut to 0.01 and the frames
      // do the counting.
      if (platform::Http::Pending() > 0) platform::Http::WaitForAnswer(endpoint.hold ? 0.01 : 5.0);
      world.Step(1, 0.5f);
    }
  }
  // Gives the first word with this key, or null if there is none. The pointer leads into
  // `db.database` and is good until that vector changes, so look the word up again after a run.
  const Word* Find(const std::string& key) const {
    for (const Word& w : db.database)
      if (w.word == key) return &w;
    return nullptr;
  }

  platform::LogCapture log;
  platform::test::HeadlessWorld world;
  Endpoint endpoint;
  LanguageDatabase db;
  int completions = 0;
};

TEST_F(TranslateTest, FrenchAndGermanAreRequestedInMaskOrderAndStoredOnTheWord) {
  // German is named first on purpose: the requests must follow the bits from the lowest up, not
  // the order in which the mask was written.
  db.data = {{Bit(Languages::German) | Bit(Languages::French), "Close"}};
  db.database = {{"Close", {{Languages::French, "stale"}}}};
  Translate run(db, {endpoint.Base()});
  RunToEnd(run);
  EXPECT_EQ(run.ExitCode(), 0) << run.Error();
  EXPECT_EQ(endpoint.Targets(), (Strings{Query("en", "fr", "Close"), Query("en", "de", "Close")}));
  const Word* word = Find("Close");
  ASSERT_NE(word, nullptr);
  ASSERT_EQ(word->wordTranslation.size(), 2u) << "the word is rebuilt, the stale meaning goes";
  EXPECT_EQ(word->wordTranslation[0].country, Languages::French);
  EXPECT_EQ(word->wordTranslation[0].meaning, "fr:Close");
  EXPECT_EQ(word->wordTranslation[1].country, Languages::German);
  EXPECT_EQ(word->wordTranslation[1].meaning, "de:Close");
  // The text of the latest answer stays readable after the run, here the German one.
  EXPECT_EQ(run.translatedText(), "de:Close");
  // The counter counts finished keys, not languages: two answers for one key make 1.
  EXPECT_EQ(db.successfullDownloaded, 1);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(log.Contains("Word : Close"));
  EXPECT_TRUE(log.Contains("fr : fr:Close"));
  EXPECT_TRUE(log.Contains("de : de:Close"));
}

TEST_F(TranslateTest, WireCodesUseDashesForSourceAndTarget) {
  db.sourceLanguage = Languages::Portuguese;
  db.data = {{Bit(Languages::Chinese) | Bit(Languages::Urdu), "Olá"}};
  Translate run(db, {endpoint.Base()});
  RunToEnd(run);
  EXPECT_EQ(run.ExitCode(), 0) << run.Error();
  // The á of the key is the two UTF-8 bytes C3 and A1, and each is escaped by itself, which gives
  // Ol%C3%A1.
  EXPECT_EQ(endpoint.Targets(),
            (Strings{Query("pt-BR", "zh-CN", "Ol%C3%A1"), Query("pt-BR", "ur", "Ol%C3%A1")}));
}

struct EscapeCase {
  const char* key;
  const char* escaped;
};

class EscapeTable : public TranslateTest, public ::testing::WithParamInterface<EscapeCase> {};

// Checks both ends of the escaping: the raw target must hold the expected escapes, and the key
// decoded by the server must equal the one requested.
TEST_P(EscapeTable, KeysAreEscapedAndArriveIntact) {
  db.data = {{Bit(Languages::French), GetParam().key}};
  Translate run(db, {endpoint.Base()});
  RunToEnd(run);
  EXPECT_EQ(run.ExitCode(), 0) << run.Error();
  EXPECT_EQ(endpoint.Targets(), Strings{Query("en", "fr", GetParam().escaped)});
  EXPECT_EQ(endpoint.Keys(), Strings{GetParam().key});
  // `Find` may return null, so this has to stop the test before the pointer is used below.
  ASSERT_NE(Find(GetParam().key), nullptr);
  EXPECT_EQ(Find(GetParam().key)->wordTranslation.at(0).meaning, std::string("fr:") + GetParam().key);
}

// In a&b=c+d an unescaped & would end the parameter and a + would be read as a space. Letters,
// digits and - _ . ~ stay as they are, and the Arabic key is escaped byte by byte, two escapes per
// letter.
INSTANTIATE_TEST_SUITE_P(Keys, EscapeTable,
                         ::testing::Values(EscapeCase{"Two words", "Two%20words"},
                                           EscapeCase{"a&b=c+d", "a%26b%3Dc%2Bd"},
                                           EscapeCase{"50%#?/", "50%25%23%3F%2F"},
                                           EscapeCase{"Play_Text-1.~", "Play_Text-1.~"},
                                           EscapeCase{"مرحبا", "%D9%85%D8%B1%D8%AD%D8%A8%D8%A7"}));

struct BadAnswerCase {
  // Becomes the last part of the test's name, so it must be unique in the table and made of
  // letters and digits.
  const char* name;
  Answer answer;
};

class BadAnswerTable : public TranslateTest, public ::testing::WithParamInterface<BadAnswerCase> {};

// French is answered well and German badly, so the run fails with the key half done. The old word
// must then come back whole, with nothing of the new French answer left in the list.
TEST_P(BadAnswerTable, StopsTheRunAndPutsTheWordBack) {
  const Word before{"Close", {{Languages::Arabic, "إغلاق"}, {Languages::French, "Fermer"}}};
  // The word stands between two others, so putting it back at either end of the list would show.
  db.database = {{"Back", {}}, before, {"Next", {}}};
  // The second request is there to show that a failure ends the whole run: fr and de for Close
  // make two requests, and Play is not asked for.
  db.data = {{Bit(Languages::German) | Bit(Languages::French), "Close"}, {Bit(Languages::French), "Play"}};
  endpoint.answer = [&](const httplib::Request& r) {
    return r.get_param_value("tl") == "fr" ? Answer{200, "[[[\"Fermer\"]]]"} : GetParam().answer;
  };
  Translate run(db, {endpoint.Base()});
  RunToEnd(run);
  EXPECT_EQ(run.ExitCode(), 1);
  EXPECT_FALSE(run.Error().empty());
  EXPECT_EQ(endpoint.Targets().size(), 2u) << "no further key is requested";
  ASSERT_EQ(db.database.size(), 3u);
  EXPECT_EQ(db.database[1].word, "Close") << "the word returns to its place";
  ASSERT_EQ(db.database[1].wordTranslation.size(), 2u);
  EXPECT_EQ(db.database[1].wordTranslation[0].meaning, "إغلاق");
  // The count stays at 0, which leaves Close pending for a later run.
  EXPECT_EQ(db.successfullDownloaded, 0);
  EXPECT_EQ(completions, 0);
}

// NotFound and ServerError carry a well-formed body, so the status alone must refuse them. In
// InvalidUtf8 the byte C3 announces a second byte, but the closing quote follows instead. The
// other rows break the nesting, the type, the JSON or the length.
INSTANTIATE_TEST_SUITE_P(
    Answers, BadAnswerTable,
    ::testing::Values(BadAnswerCase{"EmptyObject", {200, "{}"}}, BadAnswerCase{"EmptyArray", {200, "[]"}},
                      BadAnswerCase{"NumberInside", {200, "[[[5]]]"}},
                      BadAnswerCase{"TwoLevels", {200, "[[\"Schließen\"]]"}},
                      BadAnswerCase{"Truncated", {200, "[[[\"Schlie"}},
                      BadAnswerCase{"InvalidUtf8", {200, "[[[\"Schlie\xC3\"]]]"}},
                      BadAnswerCase{"Oversized", {200, "[[[\"" + std::string(5000, 'a') + "\"]]]"}},
                      BadAnswerCase{"NotFound", {404, "[[[\"Schließen\"]]]"}},
                      BadAnswerCase{"ServerError", {500, "[[[\"Schließen\"]]]"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(TranslateTest, AnAnswerSlowerThanTheTimeoutStopsTheRun) {
  endpoint.hold = true;
  db.data = {{Bit(Languages::French), "Close"}};
  Translate run(db, {endpoint.Base(), 2.0});
  // 20 frames of half a second make 10 s of frame time, well past the timeout of 2.0 given above.
  RunToEnd(run, 20);
  EXPECT_EQ(run.ExitCode(), 1);
  EXPECT_EQ(Find("Close"), nullptr) << "a key that had no word gets none";
  EXPECT_EQ(db.successfullDownloaded, 0);
}

TEST_F(TranslateTest, ARunStoppedMidKeyResumesWithThatKeyFromItsFirstLanguage) {
  db.data = {{Bit(Languages::French), "Back"}, {Bit(Languages::French) | Bit(Languages::German), "Close"}};
  // The answer lambda holds this by reference, so clearing it between the two runs mends the
  // endpoint without replacing the lambda.
  bool failGerman = true;
  endpoint.answer = [&](const httplib::Request& r) {
    if (failGerman && r.get_param_value("tl") == "de") return Answer{500, ""};
    return Answer{200, "[[[\"" + r.get_param_value("tl") + "\"]]]"};
  };
  {
    Translate run(db, {endpoint.Base()});
    RunToEnd(run);
    EXPECT_EQ(run.ExitCode(), 1);
  }
  // Back was finished before the failure and stays counted. The second run starts from this count
  // and does not ask for Back again.
  EXPECT_EQ(db.successfullDownloaded, 1);
  failGerman = false;
  Translate again(db, {endpoint.Base()});
  RunToEnd(again);
  EXPECT_EQ(again.ExitCode(), 0) << again.Error();
  const Strings targets = endpoint.Targets();
  // The first run made three requests (Back in French, Close in French, Close in German, which
  // failed) and the second makes two.
  ASSERT_EQ(targets.size(), 5u);
  // French is asked for again although the first run had its answer, since a key's answers are
  // kept only once all its languages are in.
  EXPECT_EQ(Strings(targets.begin() + 3, targets.end()),
            (Strings{Query("en", "fr", "Close"), Query("en", "de", "Close")}));
  ASSERT_NE(Find("Close"), nullptr);
  EXPECT_EQ(Find("Close")->wordTranslation.size(), 2u);
  EXPECT_EQ(db.successfullDownloaded, 2);
}

TEST_F(TranslateTest, TheBarFillsByWordsOverRequestsAndTheListIsHandedOnAfterEachKey) {
  db.data = {{Bit(Languages::French), "A"}, {Bit(Languages::French), "B"}, {Bit(Languages::French), "C"}};
  std::vector<float> fills;
  Strings texts;
  std::vector<int32_t> saved;
  Translate run(db, {endpoint.Base()});
  run.OnProgress([&](float fill, const std::string& text) {
    fills.push_back(fill);
    texts.push_back(text);
  });
  // The list is handed over with the count already raised, so a copy saved at this point can be
  // resumed after the key just finished.
  run.OnChanged([&](const LanguageDatabase& list) { saved.push_back(list.successfullDownloaded); });
  RunToEnd(run);
  ASSERT_EQ(run.ExitCode(), 0) << run.Error();
  // Three keys give four reports: one after each key and a last one at completion, which repeats
  // the full bar.
  EXPECT_EQ(fills, (std::vector<float>{1.0f / 3.0f, 2.0f / 3.0f, 1.0f, 1.0f}));
  EXPECT_EQ(texts, (Strings{Translate::ProgressText(1.0f / 3.0f), Translate::ProgressText(2.0f / 3.0f),
                            "100%", "100%"}));
  EXPECT_EQ(saved, (std::vector<int32_t>{1, 2, 3}));
  EXPECT_EQ(completions, 1);
}

TEST_F(TranslateTest, ARunWithNothingPendingCompletesAtOnceWithoutRequests) {
  db.data = {{Bit(Languages::French), "A"}};
  // The count equals the number of requests, so nothing is left to do. The completion callback
  // must still be called, or a caller waiting for it would wait forever.
  db.successfullDownloaded = 1;
  Translate run(db, {endpoint.Base()});
  RunToEnd(run);
  EXPECT_EQ(run.ExitCode(), 0);
  EXPECT_EQ(completions, 1);
  EXPECT_TRUE(endpoint.Targets().empty());
}

struct TextCase {
  float fill;
  const char* text;
};

class ProgressTextTable : public ::testing::TestWithParam<TextCase> {};

TEST_P(ProgressTextTable, IsTheShortestFloatTextOfThePercentage) {
  EXPECT_EQ(Translate::ProgressText(GetParam().fill), GetParam().text);
}

// Whole results carry no decimals. A third as a float lies slightly above 1/3, and times 100 it
// rounds to the float whose shortest exact text is 33.333336.
INSTANTIATE_TEST_SUITE_P(Fills, ProgressTextTable,
                         ::testing::Values(TextCase{0.0f, "0%"}, TextCase{0.5f, "50%"},
                                           TextCase{1.0f, "100%"}, TextCase{0.25f, "25%"},
                                           TextCase{1.0f / 3.0f, "33.333336%"}));

TEST(TranslateMask, ListsLanguagesFromBitZeroUpAndIgnoresBitsPastTheLast) {
  // Urdu is written first and must still come after Arabic. Bit 40 belongs to no language and is
  // dropped without an error.
  EXPECT_EQ(Translate::TargetLanguages(Bit(Languages::Urdu) | Bit(Languages::Arabic) | (uint64_t{1} << 40)),
            (std::vector<Languages>{Languages::Arabic, Languages::Urdu}));
  EXPECT_TRUE(Translate::TargetLanguages(0).empty());
}

TEST(LanguageDatabaseText, SerializedListReadsBackTheSame) {
  LanguageDatabase db;
  // The quotes inside the meaning must be escaped in the written text, and the word without
  // meanings must survive as an empty list.
  db.database = {{"Close", {{Languages::Arabic, "إغلاق"}, {Languages::German, "Schließen \"x\""}}},
                 {"Empty", {}}};
  db.data = {{65527, "Close"}, {Bit(Languages::French), "Empty"}};
  db.successfullDownloaded = 1;
  db.sourceLanguage = Languages::Portuguese;
  const auto back = LanguageDatabase::Parse(db.Serialize());
  ASSERT_TRUE(back.Ok()) << back.Error();
  // Equal texts alone would not show a field that is left out both times, so the values below are
  // checked one by one as well.
  EXPECT_EQ(back->Serialize(), db.Serialize());
  ASSERT_EQ(back->database.size(), 2u);
  EXPECT_EQ(back->database[0].wordTranslation[1].meaning, "Schließen \"x\"");
  EXPECT_EQ(back->data[0].translatedTo, 65527u);
  EXPECT_EQ(back->successfullDownloaded, 1);
  EXPECT_EQ(back->sourceLanguage, Languages::Portuguese);
}

TEST(LanguageDatabaseAdd, ARequestForAKeyAlreadyRequestedReplacesTheOlderOne) {
  LanguageDatabase db;
  db.Add({Bit(Languages::French), "Close"});
  db.Add({Bit(Languages::German), "Play"});
  // The new request does not take the old one's place: the old one goes and the new one joins the
  // end, behind Play. The masks are not merged, so French is gone from the result.
  db.Add({Bit(Languages::Arabic) | Bit(Languages::Urdu), "Close"});
  ASSERT_EQ(db.data.size(), 2u);
  EXPECT_EQ(db.data[0].word, "Play");
  EXPECT_EQ(db.data[1].word, "Close");
  EXPECT_EQ(db.data[1].translatedTo, Bit(Languages::Arabic) | Bit(Languages::Urdu));
}

struct RemoveCase {
  const char* name;
  size_t index;
  // The number of finished requests, counted from the front of the list: with 2, indexes 0 and 1
  // are done and index 2 is pending.
  int32_t doneBefore;
  Strings requestsAfter;
  Strings wordsAfter;
  int32_t doneAfter;
};

class RemoveTable : public ::testing::TestWithParam<RemoveCase> {};

// Requests A, B, C; words in another order (C, A, B, and "Extra" with no request).
TEST_P(RemoveTable, TakesTheRequestAndTheWordOfItsKey) {
  LanguageDatabase db;
  for (const char* key : {"A", "B", "C"}) db.Add({Bit(Languages::French), key});
  // The words stand in another order than the requests, so removing by the request's index instead
  // of its key would take the wrong word.
  db.database = {{"C", {}}, {"A", {}}, {"B", {}}, {"Extra", {}}};
  db.successfullDownloaded = GetParam().doneBefore;
  EXPECT_EQ(db.Remove(GetParam().index), GetParam().index < 3);
  Strings requests, words;
  for (const auto& d : db.data) requests.push_back(d.word);
  for (const auto& w : db.database) words.push_back(w.word);
  EXPECT_EQ(requests, GetParam().requestsAfter);
  EXPECT_EQ(words, GetParam().wordsAfter);
  EXPECT_EQ(db.successfullDownloaded, GetParam().doneAfter);
}

// The count drops only if the removed request was among the finished ones. With 2 done, index 0
// gives 1 while index 2 leaves 2. An index past the end changes nothing, and Extra stays as long
// as a request remains.
INSTANTIATE_TEST_SUITE_P(
    Cases, RemoveTable,
    ::testing::Values(RemoveCase{"DoneRequest", 0, 2, {"B", "C"}, {"C", "B", "Extra"}, 1},
                      RemoveCase{"PendingRequest", 2, 2, {"A", "B"}, {"A", "B", "Extra"}, 2},
                      RemoveCase{"WhenLeavingOne", 1, 3, {"A", "C"}, {"C", "A", "Extra"}, 2},
                      RemoveCase{"PastTheEnd", 3, 1, {"A", "B", "C"}, {"C", "A", "B", "Extra"}, 1}),
    [](const auto& info) { return info.param.name; });

TEST(LanguageDatabaseRemove, TheLastRequestTakesTheWholeWordList) {
  LanguageDatabase db;
  db.Add({Bit(Languages::French), "A"});
  db.database = {{"A", {}}, {"Extra", {}}};
  db.successfullDownloaded = 1;
  // With no request left the word list is emptied too, so Extra goes although no request named it.
  ASSERT_TRUE(db.Remove(0));
  EXPECT_TRUE(db.data.empty());
  EXPECT_TRUE(db.database.empty());
  EXPECT_EQ(db.successfullDownloaded, 0);
}

}  // namespace
}  // namespace TeamplateGame::test
