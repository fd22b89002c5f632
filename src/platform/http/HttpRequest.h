// A web request and its answer.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/AsyncOperation.h"

namespace platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
  std::string method = "GET";
  std::string url;  // http:// or https:// only
  HttpHeaders headers;
  std::string body;
  double timeoutSeconds = 30.0;
  size_t maxResponseBytes = 16u << 20;  // a longer answer fails instead of filling memory
};

struct HttpResponse {
  int status = 0;  // 0 when no answer arrived
  std::string body;
  HttpHeaders headers;  // names in lower case
  std::string error;    // empty when an answer arrived (whatever its status)

  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
  // The first header of that (lower-case) name, or "".
  std::string Header(const std::string& lowerCaseName) const;
};

// What Http::Send returns: done (on the main thread) once the answer or the failure is in.
struct HttpOperation : AsyncOperation {
  HttpResponse response;
};

}  // namespace platform
