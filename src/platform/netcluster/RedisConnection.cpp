/*
 * Wraps hiredis's context and replies in owning types. Open connects, sets the timeout and
 * authenticates; then Command makes a round trip, while Send and Read split it for a subscribed
 * connection. Once hiredis records an error in the context, Ok() stays false and the calls return
 * empty replies or false, so the owner has to open a new connection.
 */
#include "platform/netcluster/RedisConnection.h"

#include <hiredis/hiredis.h>
#include <poll.h>
#include <sys/socket.h>

#include <cerrno>

namespace platform::netcluster {
namespace {

// Split because tv_usec holds less than a second: 1500 ms becomes 1 s and 500000 µs.
timeval ToTimeval(std::chrono::milliseconds ms) {
  timeval tv{};
  tv.tv_sec = static_cast<time_t>(ms.count() / 1000);
  tv.tv_usec = static_cast<suseconds_t>((ms.count() % 1000) * 1000);
  return tv;
}

}  // namespace

// Takes ownership; null is accepted and stands for no reply at all.
RedisReply::RedisReply(redisReply* reply) : reply_(reply) {}

void RedisReply::Free::operator()(redisReply* reply) const { freeReplyObject(reply); }

// A missing reply counts as an error, so callers need not test for a lost connection separately.
bool RedisReply::IsError() const { return !reply_ || reply_->type == REDIS_REPLY_ERROR; }
bool RedisReply::IsNil() const { return reply_ && reply_->type == REDIS_REPLY_NIL; }
bool RedisReply::IsString() const {
  return reply_ && (reply_->type == REDIS_REPLY_STRING || reply_->type == REDIS_REPLY_STATUS);
}
bool RedisReply::IsInteger() const { return reply_ && reply_->type == REDIS_REPLY_INTEGER; }
bool RedisReply::IsArray() const { return reply_ && reply_->type == REDIS_REPLY_ARRAY; }
// The view lives as long as this reply. Types that carry no string give an empty text.
std::string_view RedisReply::Text() const { return reply_ ? TextOf(reply_.get()) : "no reply"; }
// Zero also stands for a reply of another type, so ask IsInteger() where that matters.
long long RedisReply::Integer() const { return IsInteger() ? reply_->integer : 0; }
std::size_t RedisReply::Size() const { return IsArray() ? reply_->elements : 0; }
// Null past the end or when this is no array; TextOf accepts null, so the two can be chained
// without a bounds check.
const redisReply* RedisReply::Element(std::size_t i) const {
  return i < Size() ? reply_->element[i] : nullptr;
}

std::string_view RedisReply::TextOf(const redisReply* element) {
  if (element == nullptr || element->str == nullptr) return {};
  return {element->str, element->len};
}

RedisConnection::~RedisConnection() {
  if (context_ != nullptr) redisFree(context_);
}

// The source is left without a context, so its destructor frees nothing and its Ok() is false.
RedisConnection::RedisConnection(RedisConnection&& other) noexcept : context_(other.context_) {
  other.context_ = nullptr;
}

RedisConnection& RedisConnection::operator=(RedisConnection&& other) noexcept {
  // Without this test, assigning to itself would free the context it is about to keep.
  if (this != &other) {
    if (context_ != nullptr) redisFree(context_);
    context_ = other.context_;
    other.context_ = nullptr;
  }
  return *this;
}

Result<RedisConnection> RedisConnection::Open(const RedisEndpoint& endpoint, const std::string& password,
                                              std::chrono::milliseconds timeout) {
  const timeval tv = ToTimeval(timeout);
  redisContext* context = endpoint.IsUnix()
                              ? redisConnectUnixWithTimeout(endpoint.socketPath.c_str(), tv)
                              : redisConnectWithTimeout(endpoint.host.c_str(), endpoint.port, tv);
  if (context == nullptr) return Fail(endpoint.Describe() + ": out of memory");
  // Owned from here on, so the failing returns below free the context. hiredis reports a failed
  // connect through `err` on a context that is not null.
  RedisConnection connection(context);
  if (context->err != 0) return Fail(endpoint.Describe() + ": " + connection.Error());
  // The timeout given to connect covers connecting alone; this one bounds the later reads and
  // writes.
  redisSetTimeout(context, tv);
  if (!password.empty()) {
    RedisReply auth = connection.Command({"AUTH", password});
    // Redis's refusal names no password; ours does not either.
    if (auth.IsError())
      return Fail(endpoint.Describe() + ": authentication failed: " + std::string(auth.Text()));
  }
  return connection;
}

RedisReply RedisConnection::Command(const std::vector<std::string_view>& args) {
  if (!Ok()) return {};
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  argv.reserve(args.size());
  lengths.reserve(args.size());
  // Arguments are passed with their lengths, so they may hold zero bytes and need no terminator.
  // The pointers borrow from `args`, which must outlive the call.
  for (std::string_view arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  return RedisReply(static_cast<redisReply*>(
      redisCommandArgv(context_, static_cast<int>(args.size()), argv.data(), lengths.data())));
}

bool RedisConnection::Send(const std::vector<std::string_view>& args) {
  if (!Ok()) return false;
  std::vector<const char*> argv;
  std::vector<std::size_t> lengths;
  for (std::string_view arg : args) {
    argv.push_back(arg.data());
    lengths.push_back(arg.size());
  }
  if (redisAppendCommandArgv(context_, static_cast<int>(args.size()), argv.data(), lengths.data()) !=
      REDIS_OK)
    return false;
  // A write may take only part of the buffer; `done` turns 1 once it is empty. The reply is left
  // for a later Read().
  int done = 0;
  while (done == 0)
    if (redisBufferWrite(context_, &done) != REDIS_OK) return false;
  return true;
}

RedisReply RedisConnection::Read(std::chrono::milliseconds wait, bool& timedOut) {
  timedOut = false;
  const auto until = std::chrono::steady_clock::now() + wait;
  while (Ok()) {
    void* reply = nullptr;
    // Asked before polling, because one socket read can bring several messages; those already
    // buffered would otherwise wait for new traffic.
    if (redisGetReplyFromReader(context_, &reply) != REDIS_OK) return {};
    if (reply != nullptr) return RedisReply(static_cast<redisReply*>(reply));
    // Worked out anew on each turn: a signal 300 ms into a wait of 1000 leaves 700, and a message
    // arriving in pieces does not extend the wait.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
    pollfd fd{context_->fd, POLLIN, 0};
    const int ready = left.count() <= 0 ? 0 : ::poll(&fd, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    if (ready == 0) {
      timedOut = true;
      return {};
    }
    if (redisBufferRead(context_) != REDIS_OK) return {};
  }
  return {};
}

bool RedisConnection::Ok() const { return context_ != nullptr && context_->err == 0; }

std::string RedisConnection::Error() const {
  if (context_ == nullptr) return "not connected";
  return context_->err != 0 ? std::string(context_->errstr) : std::string();
}

void RedisConnection::Interrupt() {
  // Shuts down instead of closing: the descriptor stays owned by the context while the reader's
  // poll wakes to an end of stream. The caller must keep the connection alive meanwhile.
  if (context_ != nullptr && context_->fd >= 0) ::shutdown(context_->fd, SHUT_RDWR);
}

}  // namespace platform::netcluster
