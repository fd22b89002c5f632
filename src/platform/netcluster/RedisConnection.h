#pragma once
// One blocking connection to Redis (hiredis's synchronous API). Used only off the server's
// thread: by the registry's worker and its feed listener, and by one-shot tools.
#include <chrono>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/base/Result.h"
#include "platform/netcluster/RedisEndpoint.h"

struct redisContext;
struct redisReply;

namespace platform::netcluster {

// One reply, owned.
class RedisReply {
 public:
  RedisReply() = default;
  explicit RedisReply(redisReply* reply);

  bool IsError() const;  // an error reply, or none at all
  bool IsNil() const;
  bool IsString() const;  // a bulk or status string
  bool IsInteger() const;
  bool IsArray() const;
  std::string_view Text() const;  // the string, or the error's text
  long long Integer() const;
  std::size_t Size() const;  // of an array
  // The element `i` of an array, still owned by this reply.
  const redisReply* Element(std::size_t i) const;
  static std::string_view TextOf(const redisReply* element);
  const redisReply* Raw() const { return reply_.get(); }

 private:
  struct Free {
    void operator()(redisReply* reply) const;
  };
  std::unique_ptr<redisReply, Free> reply_;
};

class RedisConnection {
 public:
  RedisConnection() = default;
  ~RedisConnection();
  RedisConnection(RedisConnection&& other) noexcept;
  RedisConnection& operator=(RedisConnection&& other) noexcept;

  // Connects and, when `password` is not empty, authenticates. Each command then has `timeout`
  // to be answered. The password is sent, never logged or put into an error text.
  static Result<RedisConnection> Open(const RedisEndpoint& endpoint, const std::string& password,
                                      std::chrono::milliseconds timeout);

  // Sends one command (binary-safe arguments) and reads its reply. A broken connection stays
  // broken: Ok() turns false and the owner reconnects.
  RedisReply Command(const std::vector<std::string_view>& args);
  // Sends a command without waiting for its reply (a PING on a subscribed connection).
  bool Send(const std::vector<std::string_view>& args);
  // The next pushed message (after SUBSCRIBE), waiting at most `wait`; `timedOut` tells a
  // quiet connection from a broken one, which stays usable.
  RedisReply Read(std::chrono::milliseconds wait, bool& timedOut);
  bool Ok() const;
  std::string Error() const;
  // Wakes a Read() blocked on another thread; the connection is unusable afterwards.
  void Interrupt();

 private:
  explicit RedisConnection(redisContext* context) : context_(context) {}
  redisContext* context_ = nullptr;
};

}  // namespace platform::netcluster
