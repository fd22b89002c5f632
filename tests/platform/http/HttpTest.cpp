/*
 * Runs the Http client against a real server on loopback and checks what reaches the caller: body,
 * status, headers, errors and callbacks. The server answers on its own threads, while the test
 * thread waits for an answer and then steps the world, and that frame completes the operation and
 * calls back. Two clocks are therefore in play, real time for answers and engine time for
 * timeouts. Parameterized suites cover requests that fail and requests whose owning component is
 * destroyed before the answer is delivered. The last test awaits a request from a coroutine.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "platform/base/LogCapture.h"
#include "platform/core/Engine.h"
#include "platform/core/Object.h"
#include "platform/core/Routine.h"
#include "platform/http/Http.h"
#include "support/HeadlessWorld.h"

namespace platform {
namespace {

// A web server on loopback with a few routes, and the headless world stepped until answers
// arrive. The world's manual clock decides when a request times out; real time only passes
// while a test waits for an answer the server really sends.
class HttpTest : public ::testing::Test {
 public:
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }

 protected:
  HttpTest() {
    server_.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
      res.set_header("X-Game", "tidecross");
      res.set_content("hello", "text/plain");
    });
    server_.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content(req.body + "|" + req.get_header_value("Content-Type"), "text/plain");
    });
    server_.Get("/missing", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    server_.Get("/big", [](const httplib::Request&, httplib::Response& res) {
      res.set_content(std::string(4096, 'x'), "text/plain");
    });
    // Answers only once the test lets it (or the fixture goes away).
    server_.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
      std::unique_lock lock(slowMutex_);
      slowReleased_.wait(lock, [this] { return releaseSlow_; });
      res.set_content("late", "text/plain");
    });
    server_.Get("/away", [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/hello"); });
    server_.set_keep_alive_max_count(1);  // close after each answer: stop() need not wait for idle clients
    // Binding happens here and not on the thread, so port_ is set before any test builds a URL
    // from it. The system picks a free port, which lets several test processes run side by side.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();  // stop() needs the loop running
  }
  ~HttpTest() override {
    // The order matters: a /slow handler may still be waiting on the condition variable, and the
    // listening thread does not end until its handlers do. Without the release, join() could block
    // for good.
    ReleaseSlow();
    server_.stop();
    thread_.join();
  }

  void ReleaseSlow() {
    {
      std::lock_guard lock(slowMutex_);
      releaseSlow_ = true;
    }
    slowReleased_.notify_all();
  }

  // Waits for the answer the server sends (up to 5 s of real time), then steps a frame to
  // deliver it.
  void StepUntilAnswered(const std::shared_ptr<HttpOperation>& op) {
    // A failed ASSERT returns from this helper, not from the test that called it; that is also why
    // the helper returns void.
    ASSERT_TRUE(Http::WaitForAnswer(5.0)) << "no answer came";
    world_.Step();
    ASSERT_TRUE(op->isDone);
  }

  platform::test::HeadlessWorld world_;
  std::mutex slowMutex_;
  std::condition_variable slowReleased_;
  bool releaseSlow_ = false;
  httplib::Server server_;
  int port_ = 0;
  std::thread thread_;
};

TEST_F(HttpTest, GetDeliversStatusBodyAndHeadersOnTheMainThreadDuringAFrame) {
  // A default-constructed id stands for no thread, so the comparison below also fails if the
  // callback did not run.
  std::thread::id callbackThread;
  int calls = 0;
  auto op = Http::Get(Url("/hello"), [&](const HttpResponse& r) {
    callbackThread = std::this_thread::get_id();
    ++calls;
    EXPECT_EQ(r.body, "hello");
  });
  // Waiting does not use up the answer: StepUntilAnswered waits for the same one again before it
  // steps the frame that delivers it.
  ASSERT_TRUE(Http::WaitForAnswer(5.0));
  EXPECT_FALSE(op->isDone) << "completions wait for a frame";
  StepUntilAnswered(op);
  EXPECT_TRUE(op->response.Ok());
  EXPECT_EQ(op->response.status, 200);
  // The server sent X-Game, so the lookup has to ignore case, as HTTP header names do.
  EXPECT_EQ(op->response.Header("x-game"), "tidecross");
  EXPECT_EQ(callbackThread, std::this_thread::get_id());
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Http::Pending(), 0);
}

TEST_F(HttpTest, PostSendsTheBodyAndContentType) {
  auto op = Http::Post(Url("/echo"), "{\"score\":3}", "application/json");
  StepUntilAnswered(op);
  EXPECT_EQ(op->response.body, "{\"score\":3}|application/json");
}

TEST_F(HttpTest, RedirectsAreFollowed) {
  auto op = Http::Get(Url("/away"));
  StepUntilAnswered(op);
  EXPECT_EQ(op->response.status, 200);
  EXPECT_EQ(op->response.body, "hello");
}

struct RequestOwner : Component {
  TIDECROSS_CLONEABLE(RequestOwner)
};

struct FailureCase {
  const char* name;
  // Takes the fixture because the port is not known until the server is bound. Being a plain
  // function pointer, it accepts only lambdas without captures.
  HttpRequest (*make)(const HttpTest& t);
  int status;
  // Tells a failure without an answer from an answer that says no: a 404 arrives complete, so it
  // has a status and an empty error, yet Ok() is still false.
  bool hasError;
  bool answered = true;  // false: no answer comes, the request's timeout ends it
};

class HttpFailures : public HttpTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(HttpFailures, AreReportedAsFailuresNotSuccess) {
  LogCapture capture;
  auto op = Http::Send(GetParam().make(*this));
  // A request refused before it is sent, such as the file URL, counts as answered too, so
  // WaitForAnswer returns true for it.
  if (GetParam().answered) {
    StepUntilAnswered(op);
  } else {
    ASSERT_TRUE(world_.StepUntil([&] { return op->isDone; }, 600));
  }
  EXPECT_FALSE(op->response.Ok());
  EXPECT_EQ(op->response.status, GetParam().status);
  EXPECT_EQ(!op->response.error.empty(), GetParam().hasError);
  EXPECT_EQ(op->error, op->response.error);
}

HttpRequest Get(std::string url) {
  HttpRequest r;
  r.url = std::move(url);
  return r;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HttpFailures,
    ::testing::Values(
        FailureCase{"NotFound", [](const HttpTest& t) { return Get(t.Url("/missing")); }, 404, false},
        FailureCase{"NoServer", [](const HttpTest&) { return Get("http://127.0.0.1:1/"); }, 0, true},
        FailureCase{"FileUrl", [](const HttpTest&) { return Get("file:///etc/passwd"); }, 0, true},
        FailureCase{"HeaderInjection",
                    [](const HttpTest& t) {
                      HttpRequest r = Get(t.Url("/hello"));
                      // CR LF ends a header line in HTTP, so this value would put a second header
                      // on the wire. The request has to end in an error with status 0.
                      r.headers.emplace_back("X-A", "1\r\nX-Evil: 2");
                      return r;
                    },
                    0, true},
        FailureCase{"TooLarge",
                    [](const HttpTest& t) {
                      HttpRequest r = Get(t.Url("/big"));
                      // The body is 4096 bytes. Passing the limit turns the whole request into an
                      // error, and the server's 200 is not reported.
                      r.maxResponseBytes = 1000;
                      return r;
                    },
                    0, true},
        FailureCase{"Timeout",
                    [](const HttpTest& t) {
                      HttpRequest r = Get(t.Url("/slow"));
                      r.timeoutSeconds = 0.2;
                      return r;
                    },
                    0, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HttpTest, ARequestTimesOutOnceItsTimeoutPassesOnTheEngineClock) {
  HttpRequest request;
  request.url = Url("/slow");
  request.timeoutSeconds = 0.5;
  int calls = 0;
  auto op = Http::Send(request, [&](const HttpResponse& r) {
    ++calls;
    EXPECT_EQ(r.error, "no answer within 0.5 s");
  });
  world_.Step(29);  // 0.48 s
  EXPECT_FALSE(op->isDone);
  // At 60 frames a second, 31 frames make 0.517 s. Frame 30 lands right on 0.5 s, where rounding
  // would decide, so the test steps past it.
  world_.Step(2);
  ASSERT_TRUE(op->isDone);
  EXPECT_EQ(op->error, "no answer within 0.5 s");
  EXPECT_EQ(op->response.status, 0);
  EXPECT_EQ(calls, 1);
  // The request no longer counts as pending, although the server is still holding its handler.
  EXPECT_EQ(Http::Pending(), 0);
  // The answer that comes after all is dropped, not delivered a second time.
  ReleaseSlow();
  // The result is ignored: the call just gives the late answer some real time to arrive before the
  // frames that would deliver it.
  Http::WaitForAnswer(0.2);
  world_.Step(3);
  EXPECT_EQ(calls, 1);
}

// A request whose callback is bound to a component: the operation always finishes, the callback
// runs only if its owner is still there when the answer comes in.
enum class OwnerFate { Lives, DestroyedNow, DestroyedAtEndOfFrame };
struct OwnedCase {
  const char* name;
  // Each function passes the owner to a different Http entry point, so Get, Post and Send are all
  // checked for the tie to the owner.
  std::shared_ptr<HttpOperation> (*send)(const HttpTest& t, Component& owner, Http::Callback done);
  OwnerFate fate;
  bool callbackRuns;
};

class OwnedRequests : public HttpTest, public ::testing::WithParamInterface<OwnedCase> {};

TEST_P(OwnedRequests, CompleteAfterTheirOwnerWithoutCallingIt) {
  LogCapture capture;
  auto* owner = GameObject::Create("Panel")->AddComponent<RequestOwner>();
  int calls = 0;
  auto op = GetParam().send(*this, *owner, [&](const HttpResponse&) { ++calls; });
  if (GetParam().fate == OwnerFate::DestroyedNow) DestroyImmediate(owner);
  if (GetParam().fate == OwnerFate::DestroyedAtEndOfFrame) Destroy(owner);
  StepUntilAnswered(op);
  // One more frame would expose a second call, or a callback that was merely delayed.
  world_.Step();
  EXPECT_EQ(calls, GetParam().callbackRuns ? 1 : 0);
  EXPECT_EQ(Http::Pending(), 0);
}

std::shared_ptr<HttpOperation> GetHello(const HttpTest& t, Component& owner, Http::Callback done) {
  return Http::Get(owner, t.Url("/hello"), std::move(done));
}
std::shared_ptr<HttpOperation> PostEcho(const HttpTest& t, Component& owner, Http::Callback done) {
  return Http::Post(owner, t.Url("/echo"), "score=3", "text/plain", std::move(done));
}
// Refused before it leaves: the callback comes in the next frame's systems, before its end.
std::shared_ptr<HttpOperation> SendRefused(const HttpTest&, Component& owner, Http::Callback done) {
  return Http::Send(owner, Get("file:///etc/passwd"), std::move(done));
}

// Destroy leaves the owner alive until the end of the frame. A refusal is delivered earlier in
// that same frame, so the last case expects the callback to run, while DestroyImmediate before the
// frame expects none.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnedRequests,
    ::testing::Values(OwnedCase{"AnsweredOwnerLives", GetHello, OwnerFate::Lives, true},
                      OwnedCase{"AnsweredOwnerDestroyedNow", GetHello, OwnerFate::DestroyedNow, false},
                      OwnedCase{"PostedOwnerDestroyedNow", PostEcho, OwnerFate::DestroyedNow, false},
                      OwnedCase{"RefusedOwnerDestroyedNow", SendRefused, OwnerFate::DestroyedNow, false},
                      OwnedCase{"RefusedOwnerDestroyedAtEndOfFrame", SendRefused,
                                OwnerFate::DestroyedAtEndOfFrame, true}),
    [](const auto& info) { return std::string(info.param.name); });

class Fetcher : public Component {
 public:
  TIDECROSS_CLONEABLE(Fetcher)
  Routine Fetch(std::string url) {
    // The coroutine outlives the call that started it, so url is taken by value and op is held in
    // the coroutine's own frame; the response is still there to read after co_await resumes.
    auto op = Http::Get(std::move(url));
    co_await op;
    body = op->response.body;
  }
  std::string body;
};

TEST_F(HttpTest, ARoutineCanAwaitARequest) {
  auto* fetcher = GameObject::Create("fetcher")->AddComponent<Fetcher>();
  fetcher->StartCoroutine(fetcher->Fetch(Url("/hello")));
  world_.Step();  // the routine starts the request
  // Has to follow the first step, because until the routine has run there is no request to wait
  // for.
  ASSERT_TRUE(Http::WaitForAnswer(5.0));
  world_.Step(2);  // delivered, then the routine resumes
  EXPECT_EQ(fetcher->body, "hello");
}

}  // namespace
}  // namespace platform
