/*
 * Shapes web requests and hands them to the engine's HttpClient, which does the work. Get and Post
 * in both forms build an HttpRequest and pass it to the matching Send; the form with an owner
 * binds the callback first and then joins the plain one.
 */
#include "platform/http/Http.h"

#include "platform/core/CallbackOwner.h"
#include "platform/core/Engine.h"
#include "platform/http/internal/HttpClient.h"

namespace platform {

// Compares names exactly, in stored order: HttpClient stores them in lower case, so "content-type"
// can find a value where "Content-Type" gives "".
std::string HttpResponse::Header(const std::string& lowerCaseName) const {
  for (const auto& [name, value] : headers)
    if (name == lowerCaseName) return value;
  return {};
}

std::shared_ptr<HttpOperation> Http::Send(HttpRequest request, Callback onDone) {
  return Service<HttpClient>().Send(std::move(request), std::move(onDone));
}

std::shared_ptr<HttpOperation> Http::Send(EngineObject& owner, HttpRequest request, Callback onDone) {
  // An empty callback goes on as none; wrapped, it could look callable to the client, which tests
  // the callback before calling it.
  if (!onDone) return Send(std::move(request));
  return Send(std::move(request), BindToOwner(owner, std::move(onDone)));
}

HttpRequest Http::GetRequest(std::string url) {
  HttpRequest request;
  request.url = std::move(url);
  return request;
}

HttpRequest Http::PostRequest(std::string url, std::string body, std::string contentType) {
  HttpRequest request;
  request.method = "POST";
  request.url = std::move(url);
  request.body = std::move(body);
  request.headers.emplace_back("Content-Type", std::move(contentType));
  return request;
}

std::shared_ptr<HttpOperation> Http::Get(std::string url, Callback onDone) {
  return Send(GetRequest(std::move(url)), std::move(onDone));
}

std::shared_ptr<HttpOperation> Http::Get(EngineObject& owner, std::string url, Callback onDone) {
  return Send(owner, GetRequest(std::move(url)), std::move(onDone));
}

std::shared_ptr<HttpOperation> Http::Post(std::string url, std::string body, std::string contentType,
                                          Callback onDone) {
  return Send(PostRequest(std::move(url), std::move(body), std::move(contentType)), std::move(onDone));
}

std::shared_ptr<HttpOperation> Http::Post(EngineObject& owner, std::string url, std::string body,
                                          std::string contentType, Callback onDone) {
  return Send(owner, PostRequest(std::move(url), std::move(body), std::move(contentType)), std::move(onDone));
}

bool Http::WaitForAnswer(double maxSeconds) {
  // Without a client nothing can be on its way, so the answer is false at once, with no blocking.
  HttpClient* client = FindService<HttpClient>();
  return client != nullptr && client->WaitForAnswer(maxSeconds);
}

int Http::Pending() {
  HttpClient* client = FindService<HttpClient>();
  return client != nullptr ? client->Pending() : 0;
}

}  // namespace platform
