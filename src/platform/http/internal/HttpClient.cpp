/*
 * Runs web requests on a worker thread and completes them on the main thread. Send records each
 * request in `waiting_` and queues a job; the worker feeds jobs to libcurl and puts results in
 * `done_`; Deliver, called in the Systems phase, matches them to waiting requests by id. Timeouts
 * are decided on the main thread, which completes the late request and asks the worker to cancel
 * its transfer. The mutex guards `stop_` and the queues between the threads, while `waiting_` is
 * used without it and so belongs to the main thread.
 */
#include "platform/http/internal/HttpClient.h"

#include <curl/curl.h>
#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <mutex>

#include "platform/base/Log.h"
#include "platform/core/Engine.h"

namespace platform {
namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Why a request cannot be sent, or "" if it can.
std::string Refusal(const HttpRequest& request) {
  const std::string lower = Lower(request.url.substr(0, 8));
  if (lower.rfind("http://", 0) != 0 && lower.rfind("https://", 0) != 0)
    return "only http and https URLs are allowed";
  if (HasLineBreak(request.url) || HasLineBreak(request.method) || request.method.empty())
    return "malformed request line";
  for (const auto& [name, value] : request.headers)
    if (name.empty() || HasLineBreak(name) || HasLineBreak(value) || name.find(':') != std::string::npos)
      return "malformed header \"" + name + "\"";
  return {};
}

// One transfer in flight; owned by the worker thread.
struct Transfer {
  uint64_t id = 0;
  HttpRequest request;
  HttpResponse response;
  curl_slist* headers = nullptr;
  bool tooLarge = false;
  // libcurl does not copy the header list, so a Transfer must outlive its easy handle: clean up
  // the handle first, then drop the Transfer.
  ~Transfer() { curl_slist_free_all(headers); }
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  // A body of exactly the limit passes. With a limit of 1000 and 900 bytes held, a chunk of 100 is
  // kept and one of 101 aborts.
  if (t->response.body.size() + bytes > t->request.maxResponseBytes) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->response.body.append(data, bytes);
  return bytes;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<Transfer*>(user);
  const size_t bytes = size * count;
  std::string line(data, bytes);
  const size_t colon = line.find(':');
  if (line.rfind("HTTP/", 0) == 0) t->response.headers.clear();  // a new answer after a redirect
  if (colon != std::string::npos) {
    std::string value = line.substr(colon + 1);
    // "ETag: abc" with its line end is stored as "etag" and "abc". A blank value ends up empty:
    // the last search finds nothing, and npos + 1 wraps to 0, which erases all.
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t\r\n") + 1);
    t->response.headers.emplace_back(Lower(line.substr(0, colon)), value);
  }
  return bytes;
}

// The handle keeps raw pointers to `t` for its callbacks, so `t` must not move or die before it;
// Work holds each Transfer by unique_ptr.
CURL* MakeHandle(Transfer& t, const std::string& userAgent) {
  CURL* easy = curl_easy_init();
  if (easy == nullptr) return nullptr;
  const HttpRequest& r = t.request;
  curl_easy_setopt(easy, CURLOPT_URL, r.url.c_str());
  // Refusal saw only the first URL; these limits also cover the addresses that redirects lead to.
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, userAgent.c_str());
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
  curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
  curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
  curl_easy_setopt(easy, CURLOPT_PRIVATE, &t);
  if (r.method == "POST" || !r.body.empty()) {
    // The size has to be set before the copy, or libcurl would measure the body as a C string and
    // cut it at a zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.body.size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.body.c_str());
  }
  if (r.method == "HEAD") curl_easy_setopt(easy, CURLOPT_NOBODY, 1L);
  // Setting post fields makes libcurl say POST, so a PUT or PATCH with a body gets its own verb
  // back here.
  if (r.method != "GET" && r.method != "POST")
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  for (const auto& [name, value] : r.headers)
    t.headers = curl_slist_append(t.headers, (name + ": " + value).c_str());
  if (t.headers != nullptr) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, t.headers);
  return easy;
}

}  // namespace

HttpClient::HttpClient() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
  multi_ = curl_multi_init();
  userAgent_ = Engine::Current().Config().app.UserAgent();
  systemId_ = Engine::Current().AddSystem(LoopPhase::Systems, [this] { Deliver(); });
  // Started last, as Work reads `multi_` and `userAgent_` without a lock.
  worker_ = std::thread([this] { Work(); });
}

HttpClient::~HttpClient() {
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  // Ends a wait in curl_multi_poll early. The multi handle may go only after the join, when the
  // worker has removed its transfers.
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  worker_.join();
  curl_multi_cleanup(static_cast<CURLM*>(multi_));
  Engine::Current().RemoveSystem(systemId_);
}

std::shared_ptr<HttpOperation> HttpClient::Send(HttpRequest request, Http::Callback onDone) {
  auto operation = std::make_shared<HttpOperation>();
  const uint64_t id = nextId_++;
  // The timeout runs on the engine's clock, so a test's manual clock decides when it passes.
  const double timeout = std::max(0.0, request.timeoutSeconds);
  waiting_.emplace(id, Waiting{operation, std::move(onDone),
                               Engine::Current().GetClock().NowSeconds() + timeout, timeout});
  // A refused request is marked done here but stays in `waiting_`, and its answer takes the normal
  // queue, so the callback still runs from Deliver.
  if (std::string refusal = Refusal(request); !refusal.empty()) {
    Log::Error("web request to \"{}\" refused: {}", request.url, refusal);
    operation->response.error = refusal;
    operation->error = refusal;
    operation->isDone = true;
    operation->progress = 1.0f;
    Finish(id, operation->response);
    return operation;
  }
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back({id, std::move(request)});
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  return operation;
}

void HttpClient::Finish(uint64_t id, HttpResponse response) {
  {
    std::lock_guard lock(mutex_);
    done_.push_back({id, std::move(response)});
  }
  answered_.notify_all();
}

bool HttpClient::WaitForAnswer(double maxSeconds) {
  // Returns at once if a result is already queued, and leaves it there for Deliver. A passed
  // deadline does not end the wait, as TimeOut bypasses `done_`.
  std::unique_lock lock(mutex_);
  return answered_.wait_for(lock, std::chrono::duration<double>(std::max(0.0, maxSeconds)),
                            [this] { return !done_.empty(); });
}

void HttpClient::Deliver() {
  std::vector<Done> done;
  {
    std::lock_guard lock(mutex_);
    // Taking the whole batch lets callbacks run without the lock; one that calls Send would
    // otherwise lock the mutex twice.
    done.swap(done_);
  }
  for (Done& d : done) {
    auto found = waiting_.find(d.id);
    if (found == waiting_.end()) continue;  // timed out already
    Waiting waiting = std::move(found->second);
    waiting_.erase(found);
    Complete(std::move(waiting), std::move(d.response));
  }
  // Runs last so that an answer already queued wins over a deadline passed in the same frame.
  TimeOut();
}

void HttpClient::TimeOut() {
  const double now = Engine::Current().GetClock().NowSeconds();
  std::vector<uint64_t> late;
  // Ids are gathered first because completing erases entries and callbacks may add some. Sent at
  // 12 s with a 30 s timeout, a request is late from 42 s on.
  for (const auto& [id, waiting] : waiting_)
    if (now >= waiting.deadline) late.push_back(id);
  if (late.empty()) return;
  {
    std::lock_guard lock(mutex_);
    cancelled_.insert(cancelled_.end(), late.begin(), late.end());
  }
  curl_multi_wakeup(static_cast<CURLM*>(multi_));
  for (uint64_t id : late) {
    auto found = waiting_.find(id);
    Waiting waiting = std::move(found->second);
    waiting_.erase(found);
    HttpResponse response;
    response.error = fmt::format("no answer within {} s", waiting.timeoutSeconds);
    Complete(std::move(waiting), std::move(response));
  }
}

void HttpClient::Complete(Waiting waiting, HttpResponse response) {
  HttpOperation& op = *waiting.operation;
  op.response = std::move(response);
  op.error = op.response.error;
  op.progress = 1.0f;
  op.isDone = true;
  if (waiting.callback) {
    try {
      waiting.callback(op.response);
    } catch (const std::exception& e) {
      Log::Error("web request callback threw: {}", e.what());
    }
  }
}

void HttpClient::Work() {
  auto* multi = static_cast<CURLM*>(multi_);
  std::map<CURL*, std::unique_ptr<Transfer>> running;
  while (true) {
    std::vector<Job> jobs;
    std::vector<uint64_t> cancelled;
    {
      std::lock_guard lock(mutex_);
      if (stop_) break;
      jobs.swap(jobs_);
      cancelled.swap(cancelled_);
    }
    for (uint64_t id : cancelled) {
      const auto found = std::find_if(running.begin(), running.end(),
                                      [id](const auto& entry) { return entry.second->id == id; });
      if (found == running.end()) continue;  // finished meanwhile; its answer is dropped
      curl_multi_remove_handle(multi, found->first);
      curl_easy_cleanup(found->first);
      running.erase(found);
    }
    for (Job& job : jobs) {
      auto transfer = std::make_unique<Transfer>();
      transfer->id = job.id;
      transfer->request = std::move(job.request);
      CURL* easy = MakeHandle(*transfer, userAgent_);
      if (easy == nullptr) {
        transfer->response.error = "could not start the transfer";
        Finish(transfer->id, std::move(transfer->response));
        continue;
      }
      curl_multi_add_handle(multi, easy);
      running.emplace(easy, std::move(transfer));
    }
    int active = 0;
    curl_multi_perform(multi, &active);
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
      if (message->msg != CURLMSG_DONE) continue;
      CURL* easy = message->easy_handle;
      auto found = running.find(easy);
      Transfer& t = *found->second;
      // An HTTP error such as 404 is still CURLE_OK: it gets its status and no error text.
      if (message->data.result == CURLE_OK) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        t.response.status = static_cast<int>(status);
      } else {
        t.response.status = 0;
        t.response.body.clear();
        t.response.error =
            t.tooLarge ? "the answer is larger than the limit" : curl_easy_strerror(message->data.result);
      }
      Finish(t.id, std::move(t.response));
      // `message` is no longer valid after this call, so its result is read above.
      curl_multi_remove_handle(multi, easy);
      curl_easy_cleanup(easy);
      running.erase(found);
    }
    // Sleeps until a socket is ready, a wakeup comes or a second passes. A wakeup sent before the
    // poll begins is remembered, so a new job is not left waiting.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }
  for (auto& [easy, transfer] : running) {
    curl_multi_remove_handle(multi, easy);
    curl_easy_cleanup(easy);
  }
}

}  // namespace platform
