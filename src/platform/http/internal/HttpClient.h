// The per-engine web client: a libcurl multi handle driven by one worker thread.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "platform/http/Http.h"

namespace platform {

class HttpClient {
 public:
  HttpClient();
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  std::shared_ptr<HttpOperation> Send(HttpRequest request, Http::Callback onDone);
  int Pending() const { return static_cast<int>(waiting_.size()); }
  // Blocks until a finished transfer waits to be delivered or `maxSeconds` pass.
  bool WaitForAnswer(double maxSeconds);

 private:
  struct Job {
    uint64_t id = 0;
    HttpRequest request;
  };
  struct Done {
    uint64_t id = 0;
    HttpResponse response;
  };
  struct Waiting {
    std::shared_ptr<HttpOperation> operation;
    Http::Callback callback;
    double deadline = 0.0;  // on the engine's clock
    double timeoutSeconds = 0.0;
  };

  void Work();     // worker thread
  void Deliver();  // main thread, once a frame
  void Complete(Waiting waiting, HttpResponse response);
  void TimeOut();                                   // main thread: requests past their deadline
  void Finish(uint64_t id, HttpResponse response);  // any thread

  std::map<uint64_t, Waiting> waiting_;  // main thread only
  uint64_t nextId_ = 1;
  int systemId_ = 0;
  std::string userAgent_;  // the program's, read once; the worker only reads it

  std::mutex mutex_;
  std::condition_variable answered_;  // a Done was added
  std::vector<Job> jobs_;
  std::vector<uint64_t> cancelled_;  // transfers whose requests timed out
  std::vector<Done> done_;
  bool stop_ = false;
  void* multi_ = nullptr;  // CURLM*
  std::thread worker_;
};

}  // namespace platform
