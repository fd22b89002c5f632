// Asynchronous web requests on libcurl. Transfers run on a worker thread; completions (the
// operation's fields and the callback) happen on the main thread, in the Systems phase.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/core/EngineObject.h"
#include "platform/http/HttpRequest.h"

namespace platform {

class Http {
 public:
  using Callback = std::function<void(const HttpResponse&)>;

  // Starts a request; it fails once its timeout has passed on the engine's clock. A URL that is not http(s),
  // or a header holding a line break, fails at once (the operation is done before this returns; the callback
  // still runs on the next frame).
  static std::shared_ptr<HttpOperation> Send(HttpRequest request, Callback onDone = {});
  static std::shared_ptr<HttpOperation> Get(std::string url, Callback onDone = {});
  static std::shared_ptr<HttpOperation> Post(std::string url, std::string body, std::string contentType,
                                             Callback onDone = {});
  // The same with the callback bound to a component: a request that completes after its owner
  // was destroyed still finishes its operation, but the callback does not run.
  //   Http::Get(*this, url, [this](const HttpResponse& r) { Show(r.body); });
  static std::shared_ptr<HttpOperation> Send(EngineObject& owner, HttpRequest request, Callback onDone);
  static std::shared_ptr<HttpOperation> Get(EngineObject& owner, std::string url, Callback onDone);
  static std::shared_ptr<HttpOperation> Post(EngineObject& owner, std::string url, std::string body,
                                             std::string contentType, Callback onDone);
  // Requests started and not yet completed on the main thread.
  static int Pending();
  // Blocks until an answer (or a failure) waits for the next frame, or `maxSeconds` of real time
  // pass; true when one waits. For tests and tools that wait on the network without sleeping.
  static bool WaitForAnswer(double maxSeconds);

 private:
  static HttpRequest GetRequest(std::string url);
  static HttpRequest PostRequest(std::string url, std::string body, std::string contentType);
};

}  // namespace platform
