/*
 * Keeps rooms, nodes and tickets in Redis without making the calling thread wait for it. Each
 * public operation goes through Call, which queues a job for the worker thread; the worker runs it
 * on its own connection and hands the answer back, and Poll delivers it on the caller's thread. A
 * second thread subscribes to the change feed, and Poll passes its records to the listener. The
 * mutex guards what the threads share, while the pending calls belong to the polling thread, so
 * calls and Poll must come from the same one.
 */
#include "platform/netcluster/RedisRoomRegistry.h"

#include <hiredis/hiredis.h>
#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <charconv>
#include <random>

#include "platform/base/Log.h"
#include "platform/net/NodePlacement.h"
#include "platform/net/WireCodec.h"
#include "platform/netcluster/RegistryScripts.h"

namespace platform::netcluster {
namespace {

using namespace platform::net;

// The same span bounds one command and, in Call, the whole wait including the queue, so a call
// behind a slow one can expire before it runs.
constexpr auto kCommandTimeout = std::chrono::milliseconds(kRegistryCallDeadlineMs);
constexpr auto kFeedQuiet = std::chrono::milliseconds(1000);  // then the listener pings
constexpr int kFeedQuietLimit = 3;                            // unanswered seconds: reconnect

// A script's reply that is not what it should be: the registry holds something foreign.
template <class T>
RegistryResult<T> Unexpected(const RedisReply& reply) {
  return RegistryRefusal<T>(ErrorCode::ServiceUnavailable,
                            "the room registry answered: " + std::string(reply.Text()));
}

// The whole text must be the number: "12x", an empty text and a value too large for the type are
// refused.
bool ParseInt(std::string_view text, std::int64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// Epochs are unsigned, so from_chars refuses a minus sign here.
bool ParseEpoch(std::string_view text, std::uint64_t& out) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size() && !text.empty();
}

// Writing to a connection Redis closed raises SIGPIPE in the writing thread, which would end
// the whole server: the registry's threads block it and see EPIPE instead.
void BlockSigpipeInThisThread() {
  sigset_t set;
  sigemptyset(&set);
  sigaddset(&set, SIGPIPE);
  pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

// Drawn from std::random_device a byte at a time, since knowing the ticket is what lets a client
// redeem it.
Ticket NewTicket() {
  std::random_device device;
  Ticket ticket;
  for (std::uint8_t& byte : ticket.bits) byte = static_cast<std::uint8_t>(device() & 0xffu);
  return ticket;
}

// Two digits a byte, high half first, so 0xA7 becomes "a7" and the key stays printable.
std::string TicketKeySuffix(const Ticket& ticket) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex;
  for (std::uint8_t byte : ticket.bits) {
    hex += kHex[byte >> 4];
    hex += kHex[byte & 0xf];
  }
  return hex;
}

// The counterpart of DecodeGrant: the three keys and the types of their values must match there,
// or tickets already stored are refused as malformed.
std::string EncodeGrant(const TicketGrant& grant) {
  Map map;
  map["o"] = static_cast<std::int64_t>(grant.operation);
  map["r"] = grant.room;
  map["k"] = grant.nick;
  const Bytes bytes = Encode(Value(std::move(map)));
  return std::string(bytes.begin(), bytes.end());
}

// The stored bytes are checked like a message from outside. `grant` is written only when all three
// fields are present and of the right type.
bool DecodeGrant(std::string_view stored, const WireLimits& limits, TicketGrant& grant) {
  Value value;
  DecodeError error;
  const auto* data = reinterpret_cast<const std::uint8_t*>(stored.data());
  if (!Decode({data, stored.size()}, limits, value, error)) return false;
  const Map* map = value.As<Map>();
  if (map == nullptr) return false;
  auto op = map->find("o");
  auto room = map->find("r");
  auto nick = map->find("k");
  std::int64_t operation = 0;
  // Ranges are tested before the cast to the enum below; RejoinRoom is the upper bound, so an
  // operation added after it must replace it here.
  if (op == map->end() || !op->second.AsInteger(operation) || operation < 0 ||
      operation > static_cast<std::int64_t>(TicketOperation::RejoinRoom) || room == map->end() ||
      !room->second.Is<std::string>() || nick == map->end() || !nick->second.Is<std::string>())
    return false;
  grant = {static_cast<TicketOperation>(operation), *room->second.As<std::string>(),
           *nick->second.As<std::string>()};
  return true;
}

std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// Borrows the text's bytes; the span must not outlive the reply or string behind it.
std::span<const std::uint8_t> AsBytes(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// A removal is an ordinary record with `removed` set, so it travels through the same encoding and
// feed as a room.
RoomRecord Removal(const std::string& name, const std::string& node, std::uint64_t epoch) {
  RoomRecord removal;
  removal.node = node;
  removal.epoch = epoch;
  removal.entry.name = name;
  removal.entry.removed = true;
  return removal;
}

// One node of the Nodes script's reply, checked like anything read from outside.
bool DecodeNode(const redisReply* row, const WireLimits& limits, NodeInfo& node) {
  // The order is id, address, epoch, clients, rooms, capacity, heartbeat, placements, and the
  // script must return it so, as strings: an integer reply has no text and would fail to parse.
  constexpr std::size_t kFields = 8;
  if (row == nullptr || row->type != REDIS_REPLY_ARRAY || row->elements != kFields) return false;
  std::string_view field[kFields];
  for (std::size_t i = 0; i < kFields; ++i) field[i] = RedisReply::TextOf(row->element[i]);
  std::int64_t clients = 0, rooms = 0, max = 0, heartbeat = 0, placed = 0;
  // The upper bounds make the casts to int below lossless, and a node without capacity is refused.
  // On failure `node` may be half filled, so the caller drops it.
  if (field[0].empty() || field[1].empty() || field[1].size() > limits.maxTextBytes ||
      !ParseEpoch(field[2], node.epoch) || !ParseInt(field[3], clients) || !ParseInt(field[4], rooms) ||
      !ParseInt(field[5], max) || !ParseInt(field[6], heartbeat) || !ParseInt(field[7], placed) ||
      clients < 0 || rooms < 0 || max <= 0 || placed < 0 || clients > INT32_MAX || rooms > INT32_MAX ||
      max > INT32_MAX || placed > INT32_MAX)
    return false;
  node.id = field[0];
  node.address = field[1];
  node.clients = static_cast<int>(clients);
  node.rooms = static_cast<int>(rooms);
  node.maxClients = static_cast<int>(max);
  node.heartbeatMs = heartbeat;
  node.placed = static_cast<int>(placed);
  return true;
}

}  // namespace

RedisRoomRegistry::RedisRoomRegistry(RedisRegistryConfig config, const Clock& clock)
    : config_(std::move(config)), clock_(clock), channel_(Key("changes")) {
  // Started in the body, after the initialisers have run. `channel_` is built by Key, which reads
  // `config_`, so `config_` has to be initialised before it.
  worker_ = std::thread([this] {
    BlockSigpipeInThisThread();
    WorkerLoop();
  });
  listenerThread_ = std::thread([this] {
    BlockSigpipeInThisThread();
    ListenerLoop();
  });
}

RedisRoomRegistry::~RedisRoomRegistry() {
  {
    // Set under the lock so that neither thread can test `stop_`, miss the change and then sleep.
    // `listening_` points at a local of the listener thread, and the same lock keeps that object
    // alive during Interrupt.
    std::lock_guard lock(mutex_);
    stop_ = true;
    if (listening_ != nullptr) listening_->Interrupt();
  }
  jobReady_.notify_all();
  stopping_.notify_all();
  // The worker ends after the job in hand, so this can last as long as its Redis commands take.
  // Jobs still queued are not run.
  worker_.join();
  listenerThread_.join();
}

std::string RedisRoomRegistry::Key(std::string_view name) const {
  return config_.prefix + ":" + std::string(name);
}

// --- calls ------------------------------------------------------------------------------------

template <class T, class Op>
void RedisRoomRegistry::Call(RegistryCallback<T> done, Op op, std::function<void(RedisConnection&)> undo) {
  // Registers the call, then queues it. The shared state starts as kWaiting and leaves it once:
  // the worker turns it to kAnswered or Poll to kAbandoned, and whichever comes first decides what
  // the caller hears.
  const std::uint64_t id = nextId_++;
  auto state = std::make_shared<std::atomic<int>>(kWaiting);
  pending_[id] = {
      clock_.NowMs() + kRegistryCallDeadlineMs, state, [done] {
        done(RegistryRefusal<T>(ErrorCode::ServiceUnavailable, "the room registry did not answer in time"));
      }};
  Job job;
  job.id = id;
  job.state = state;
  job.undo = std::move(undo);
  // Runs on the worker, but calls nobody back there: it returns a closure holding the result, and
  // Poll runs that on the caller's thread.
  job.run = [done = std::move(done),
             op = std::move(op)](RedisConnection* connection) -> std::function<void()> {
    RegistryResult<T> result = connection != nullptr ? op(*connection)
                                                     : RegistryRefusal<T>(ErrorCode::ServiceUnavailable,
                                                                          "the room registry is unreachable");
    // A connection lost on the way replaces whatever `op` made of the missing reply, so the caller
    // sees the true cause and a failure, even if Redis did run the command.
    if (connection != nullptr && !connection->Ok())
      result =
          RegistryRefusal<T>(ErrorCode::ServiceUnavailable, "lost the room registry: " + connection->Error());
    return [done, result = std::move(result)]() mutable { done(std::move(result)); };
  };
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  jobReady_.notify_one();
}

RedisReply RedisRoomRegistry::Run(RedisConnection& connection, const std::vector<std::string_view>& args) {
  // Counts commands sent to Redis rather than calls; placing a room may take several.
  ++operations_;
  return connection.Command(args);
}

void RedisRoomRegistry::Heartbeat(const NodeInfo& node, RegistryCallback<Done> done) {
  Call(std::move(done), [this, node](RedisConnection& redis) {
    // Checked inside the job, so that a refusal reaches the caller through Poll like other answers
    // and not from within Heartbeat.
    if (node.id.empty() || node.address.empty() || node.epoch == 0 || node.maxClients <= 0)
      return RegistryRefusal<Done>(ErrorCode::InvalidOptions,
                                   "a node needs an id, an address, an epoch and a capacity");
    // Run takes views, so the texts are held in named strings until the reply is back.
    const std::string key = Key("node:" + node.id), nodes = Key("nodes"), epoch = std::to_string(node.epoch),
                      clients = std::to_string(node.clients), rooms = std::to_string(node.rooms),
                      max = std::to_string(node.maxClients), ttl = std::to_string(kNodeHeartbeatTtlMs);
    // The number after the script tells Redis how many of the following arguments are keys; the
    // rest reach the script as plain arguments. Change it together with the list.
    RedisReply reply = Run(redis, {"EVAL", scripts::kHeartbeat, "2", key, nodes, node.id, node.address, epoch,
                                   clients, rooms, max, ttl});
    if (!reply.IsInteger()) return Unexpected<Done>(reply);
    return RegistryAnswer(Done{});
  });
}

void RedisRoomRegistry::RemoveNode(const std::string& node, std::uint64_t epoch,
                                   RegistryCallback<Done> done) {
  Call(std::move(done), [this, node, epoch](RedisConnection& redis) {
    const std::string key = Key("node:" + node), nodes = Key("nodes"), epochText = std::to_string(epoch);
    RedisReply reply = Run(redis, {"EVAL", scripts::kRemoveNode, "2", key, nodes, node, epochText});
    // The text of the answer is not looked at: a string of whatever content counts as done.
    if (!reply.IsString()) return Unexpected<Done>(reply);
    return RegistryAnswer(Done{});
  });
}

// Runs on the worker as part of a larger job, on the connection that job was given, so Nodes and
// PlaceRoom can share it.
RegistryResult<std::vector<NodeInfo>> RedisRoomRegistry::ReadNodes(RedisConnection& redis) {
  const std::string nodes = Key("nodes"), prefix = Key("node:");
  RedisReply reply = Run(redis, {"EVAL", scripts::kNodes, "1", nodes, prefix});
  if (!reply.IsArray()) return Unexpected<std::vector<NodeInfo>>(reply);
  std::vector<NodeInfo> live;
  for (std::size_t i = 0; i < reply.Size(); ++i) {
    NodeInfo node;
    // One bad record costs that node alone; the others are still returned.
    if (DecodeNode(reply.Element(i), config_.limits, node)) {
      live.push_back(std::move(node));
    } else {
      Log::Warning("room registry: skipping a malformed node record");
    }
  }
  // Ordered by id, so the list does not depend on the order in which the script returned it.
  std::sort(live.begin(), live.end(), [](const NodeInfo& a, const NodeInfo& b) { return a.id < b.id; });
  return RegistryAnswer(std::move(live));
}

void RedisRoomRegistry::Nodes(RegistryCallback<std::vector<NodeInfo>> done) {
  Call(std::move(done), [this](RedisConnection& redis) { return ReadNodes(redis); });
}

void RedisRoomRegistry::PlaceRoom(const std::string& clientNode, RegistryCallback<std::string> done) {
  Call(std::move(done), [this, clientNode](RedisConnection& redis) {
    // Two nodes placing in the same instant may both pick one node; each placement is still
    // counted, so the next ones see both. Only a pick whose node life ended is made again.
    constexpr int kAttempts = 3;
    std::string picked;
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
      // Read afresh on each attempt, so a retry sees nodes that have gone and placements counted
      // since.
      RegistryResult<std::vector<NodeInfo>> nodes = ReadNodes(redis);
      if (!nodes.Ok()) return RegistryRefusal<std::string>(nodes.error, nodes.reason);
      const NodeInfo* best = PickRoomNode(nodes.value, clientNode);
      if (best == nullptr)
        return RegistryRefusal<std::string>(ErrorCode::ServerFull, "no live node has a free place");
      // Copied out, as `best` was picked from this attempt's list, which ends with the loop body.
      picked = best->id;
      const std::string key = Key("node:" + best->id), epoch = std::to_string(best->epoch);
      RedisReply counted = Run(redis, {"EVAL", scripts::kCountPlacement, "1", key, epoch});
      // The epoch sent along names the node life that was picked. "ok" means the placement was
      // counted; another text leads to a new pick.
      if (!counted.IsString()) return Unexpected<std::string>(counted);
      if (counted.Text() == "ok") break;
    }
    return RegistryAnswer(std::move(picked));
  });
}

void RedisRoomRegistry::ReserveName(const std::string& name, const std::string& node, std::uint64_t epoch,
                                    RegistryCallback<Done> done) {
  // A reservation that lands after its caller was told it failed would hold the name for a
  // room that never comes: it is released, unless this node life held the name already.
  auto fresh = std::make_shared<bool>(false);
  auto release = [this, name, node, epoch, fresh](RedisConnection& redis) {
    // Still false if the name was taken, the node was not live or this node life held the name
    // before; releasing then would drop a reservation this call did not make.
    if (!*fresh) return;
    const std::string names = Key("names"), rooms = Key("rooms"), epochText = std::to_string(epoch),
                      removal = AsString(Removal(name, node, epoch).Encode());
    Run(redis, {"EVAL", scripts::kRemoveRoom, "2", names, rooms, name, node, epochText, removal, channel_});
  };
  // The undo runs in two cases: at once if the answer came after the deadline, or after
  // reconnecting if the connection broke. A "new" that arrives too late is thus given back, while
  // a "held" is left alone.
  Call(
      std::move(done),
      [this, name, node, epoch, fresh](RedisConnection& redis) {
        if (name.empty()) return RegistryRefusal<Done>(ErrorCode::InvalidOptions, "a room needs a name");
        const std::string names = Key("names"), nodeKey = Key("node:" + node),
                          epochText = std::to_string(epoch);
        RedisReply reply =
            Run(redis, {"EVAL", scripts::kReserveName, "2", names, nodeKey, name, node, epochText});
        *fresh = !reply.IsString() || reply.Text() == "new";  // no answer: it may have been taken
        // "held" is a success too, so repeating a reservation within the same node life does no
        // harm.
        if (reply.IsString() && (reply.Text() == "new" || reply.Text() == "held"))
          return RegistryAnswer(Done{});
        if (reply.IsString() && reply.Text() == "taken")
          return RegistryRefusal<Done>(ErrorCode::NameTaken, "room " + name + " exists already");
        if (reply.IsString() && reply.Text() == "dead")
          return RegistryRefusal<Done>(ErrorCode::NotAllowed, "node " + node + " is not live");
        return Unexpected<Done>(reply);
      },
      std::move(release));
}

void RedisRoomRegistry::PutRoom(const RoomRecord& record, RegistryCallback<Done> done) {
  Call(std::move(done), [this, record](RedisConnection& redis) {
    const std::string& name = record.entry.name;
    // Storing a record marked as removed would leave an entry among the rooms that says it is
    // gone.
    if (record.entry.removed)
      return RegistryRefusal<Done>(ErrorCode::InvalidOptions, "a removal goes through RemoveRoom");
    // Node and epoch come from the record itself, so what the script compares and what is stored
    // agree.
    const std::string names = Key("names"), nodeKey = Key("node:" + record.node), rooms = Key("rooms"),
                      epoch = std::to_string(record.epoch), bytes = AsString(record.Encode());
    RedisReply reply = Run(redis, {"EVAL", scripts::kPutRoom, "3", names, nodeKey, rooms, name, record.node,
                                   epoch, bytes, channel_});
    if (reply.IsString() && reply.Text() == "ok") return RegistryAnswer(Done{});
    if (reply.IsString() && reply.Text() == "refused")
      return RegistryRefusal<Done>(ErrorCode::NotAllowed, "room " + name + " is not reserved by this node");
    return Unexpected<Done>(reply);
  });
}

void RedisRoomRegistry::RemoveRoom(const std::string& name, const std::string& node, std::uint64_t epoch,
                                   RegistryCallback<Done> done) {
  Call(std::move(done), [this, name, node, epoch](RedisConnection& redis) {
    // The finished removal record goes along with the channel name, since the encoding is done
    // here and not in the script.
    const std::string names = Key("names"), rooms = Key("rooms"), epochText = std::to_string(epoch),
                      removal = AsString(Removal(name, node, epoch).Encode());
    RedisReply reply = Run(
        redis, {"EVAL", scripts::kRemoveRoom, "2", names, rooms, name, node, epochText, removal, channel_});
    if (reply.IsString() && reply.Text() == "ok") return RegistryAnswer(Done{});
    // The script's answers keep two refusals apart: a room that does not exist, and one held by
    // another node or node life than the caller named.
    if (reply.IsString() && reply.Text() == "missing")
      return RegistryRefusal<Done>(ErrorCode::RoomNotFound, "no room " + name);
    if (reply.IsString() && reply.Text() == "other")
      return RegistryRefusal<Done>(ErrorCode::NotAllowed, "room " + name + " belongs to another node");
    return Unexpected<Done>(reply);
  });
}

void RedisRoomRegistry::FindRoom(const std::string& name, RegistryCallback<RoomRecord> done) {
  Call(std::move(done), [this, name](RedisConnection& redis) {
    const std::string rooms = Key("rooms");
    // The hash has one field for each room name, holding the encoded record; a missing field comes
    // back as nil, not as an error.
    RedisReply reply = Run(redis, {"HGET", rooms, name});
    if (reply.IsNil()) return RegistryRefusal<RoomRecord>(ErrorCode::RoomNotFound, "no room " + name);
    if (!reply.IsString()) return Unexpected<RoomRecord>(reply);
    Result<RoomRecord> record = RoomRecord::Decode(AsBytes(reply.Text()), config_.limits);
    // A record filed under another room's name is treated like one that does not decode. The
    // caller hears "not found" rather than "unavailable", because the registry itself did answer.
    if (!record || record->entry.name != name) {
      Log::Warning("room registry: skipping the malformed record of room '{}'", name);
      return RegistryRefusal<RoomRecord>(ErrorCode::RoomNotFound, "no usable record of room " + name);
    }
    return RegistryAnswer(std::move(*record));
  });
}

void RedisRoomRegistry::Rooms(RegistryCallback<std::vector<RoomRecord>> done) {
  Call(std::move(done), [this](RedisConnection& redis) {
    const std::string rooms = Key("rooms");
    RedisReply reply = Run(redis, {"HGETALL", rooms});
    if (!reply.IsArray()) return Unexpected<std::vector<RoomRecord>>(reply);
    std::vector<RoomRecord> records;
    // HGETALL lists field, value, field, value: four elements make the pairs 0-1 and 2-3. The
    // condition keeps the value's index within the reply.
    for (std::size_t i = 0; i + 1 < reply.Size(); i += 2) {
      const std::string name(RedisReply::TextOf(reply.Element(i)));
      Result<RoomRecord> record =
          RoomRecord::Decode(AsBytes(RedisReply::TextOf(reply.Element(i + 1))), config_.limits);
      if (record && record->entry.name == name) {
        records.push_back(std::move(*record));
      } else {
        Log::Warning("room registry: skipping the malformed record of room '{}': {}", name,
                     record ? "it names another room" : record.Error());
      }
    }
    // A Redis hash promises no order, so the records are sorted by name.
    std::sort(records.begin(), records.end(),
              [](const RoomRecord& a, const RoomRecord& b) { return a.entry.name < b.entry.name; });
    return RegistryAnswer(std::move(records));
  });
}

void RedisRoomRegistry::Subscribe(std::function<void(const RoomChange&)> listener) {
  // Holds one listener; a second call replaces the first. Poll calls it on its own thread, hence
  // no lock, and changes polled before it is set are dropped.
  listener_ = std::move(listener);
}

void RedisRoomRegistry::Sweep(RegistryCallback<SweepReport> done) {
  Call(std::move(done), [this](RedisConnection& redis) {
    const std::string nodes = Key("nodes"), names = Key("names"), rooms = Key("rooms"), prefix = Key("node:");
    // The first of two round trips: the script returns a flat list of name, node and epoch, so its
    // length must divide by three.
    RedisReply candidates = Run(redis, {"EVAL", scripts::kSweepCandidates, "1", names, prefix});
    if (!candidates.IsArray() || candidates.Size() % 3 != 0) return Unexpected<SweepReport>(candidates);
    // Each removal is encoded here and published by the script that removes the room.
    std::vector<std::string> held;  // name, node, epoch and removal of each candidate
    for (std::size_t i = 0; i < candidates.Size(); i += 3) {
      std::uint64_t epoch = 0;
      ParseEpoch(RedisReply::TextOf(candidates.Element(i + 2)), epoch);
      const std::string name(RedisReply::TextOf(candidates.Element(i)));
      const std::string node(RedisReply::TextOf(candidates.Element(i + 1)));
      // The epoch goes to the script as the text Redis gave; the parsed number is used only inside
      // the removal record.
      held.insert(held.end(), {name, node, std::string(RedisReply::TextOf(candidates.Element(i + 2))),
                               AsString(Removal(name, node, epoch).Encode())});
    }
    // Three keys, then the prefix and the channel, then four arguments for each candidate. With no
    // candidates the script still runs, because it reports dead nodes as well.
    std::vector<std::string_view> args = {"EVAL", scripts::kSweep, "3",    nodes,
                                          names,  rooms,           prefix, channel_};
    // The views point into `held`, so it must be complete before this line and unchanged until Run
    // returns.
    args.insert(args.end(), held.begin(), held.end());
    RedisReply reply = Run(redis, args);
    // Null when the reply is no array of two; the size test comes first in the condition below, so
    // neither pointer is followed then.
    const redisReply* deadNodes = reply.Element(0);
    const redisReply* removed = reply.Element(1);
    if (reply.Size() != 2 || deadNodes->type != REDIS_REPLY_ARRAY || removed->type != REDIS_REPLY_ARRAY)
      return Unexpected<SweepReport>(reply);
    SweepReport report;
    for (std::size_t i = 0; i < deadNodes->elements; ++i)
      report.nodes.emplace_back(RedisReply::TextOf(deadNodes->element[i]));
    for (std::size_t i = 0; i < removed->elements; ++i)
      report.rooms.emplace_back(RedisReply::TextOf(removed->element[i]));
    std::sort(report.nodes.begin(), report.nodes.end());
    std::sort(report.rooms.begin(), report.rooms.end());
    return RegistryAnswer(std::move(report));
  });
}

void RedisRoomRegistry::IssueTicket(const TicketGrant& grant, RegistryCallback<Ticket> done) {
  Call(std::move(done), [this, grant](RedisConnection& redis) {
    // An empty room or nick would make a grant that names nobody in particular.
    if (grant.room.empty() || grant.nick.empty())
      return RegistryRefusal<Ticket>(ErrorCode::InvalidOptions, "a ticket needs a room and a nick");
    const Ticket ticket = NewTicket();
    const std::string key = Key("ticket:" + TicketKeySuffix(ticket)), value = EncodeGrant(grant),
                      ttl = std::to_string(kTicketTtlMs);
    // NX refuses to overwrite an existing ticket, which shows as nil and fails the call. PX lets
    // Redis drop the ticket by itself when its time is up.
    RedisReply reply = Run(redis, {"SET", key, value, "PX", ttl, "NX"});
    if (!reply.IsString()) return Unexpected<Ticket>(reply);
    return RegistryAnswer(ticket);
  });
}

void RedisRoomRegistry::RedeemTicket(const Ticket& ticket, const TicketGrant& presented,
                                     RegistryCallback<Done> done) {
  Call(std::move(done), [this, ticket, presented](RedisConnection& redis) {
    const std::string key = Key("ticket:" + TicketKeySuffix(ticket));
    // Reading and deleting are one step in Redis, so of two nodes presenting the same ticket at
    // once, one gets the grant and the other nil.
    RedisReply reply = Run(redis, {"GETDEL", key});  // used up whatever the outcome
    if (reply.IsNil()) return RegistryRefusal<Done>(ErrorCode::NotAllowed, "unknown, used or expired ticket");
    if (!reply.IsString()) return Unexpected<Done>(reply);
    TicketGrant issued;
    if (!DecodeGrant(reply.Text(), config_.limits, issued)) {
      Log::Warning("room registry: a malformed ticket was presented and refused");
      return RegistryRefusal<Done>(ErrorCode::NotAllowed, "malformed ticket");
    }
    // Compared only after the ticket is gone, so a wrong guess at room or nick cannot be followed
    // by a second try with it.
    if (!(issued == presented))
      return RegistryRefusal<Done>(ErrorCode::NotAllowed,
                                   "the ticket was issued for another operation, room or nick");
    return RegistryAnswer(Done{});
  });
}

// --- the server's side ------------------------------------------------------------------------

void RedisRoomRegistry::Poll() {
  // Takes what the threads have left, in one short locked step. Callbacks run without the lock,
  // since one that makes a new call would lock the same mutex again in Call.
  std::vector<std::pair<std::uint64_t, std::function<void()>>> answers;
  std::vector<std::string> changes;
  {
    std::lock_guard lock(mutex_);
    answers.swap(answers_);
    changes.swap(feed_);
  }
  std::vector<std::function<void()>> ready;  // run last: callbacks may call again
  for (auto& [id, deliver] : answers)
    if (pending_.erase(id) != 0) ready.push_back(std::move(deliver));
  const std::int64_t now = clock_.NowMs();
  for (auto it = pending_.begin(); it != pending_.end();) {
    // Set anew for each call, because a failed exchange overwrites it with the state it found.
    int waiting = kWaiting;
    // An answer racing the deadline wins; it reaches the next Poll.
    if (now >= it->second.deadlineMs && it->second.state->compare_exchange_strong(waiting, kAbandoned)) {
      // Moved out before the erase, which destroys the entry.
      ready.push_back(std::move(it->second.unavailable));
      it = pending_.erase(it);
    } else {
      ++it;
    }
  }
  // The walk over `pending_` is over by now, so callbacks may add calls to it. Answers go out
  // before changes.
  for (auto& deliver : ready) deliver();
  for (const std::string& bytes : changes) {
    // The listener thread stores the bytes as received; they are decoded and checked here, and a
    // bad one is skipped without holding up the next.
    Result<RoomRecord> record = RoomRecord::Decode(AsBytes(bytes), config_.limits);
    if (!record) {
      Log::Warning("room registry: skipping a malformed room change: {}", record.Error());
    } else if (listener_) {
      listener_(RoomChange{std::move(*record)});
    }
  }
}

void RedisRoomRegistry::WaitForWork(std::chrono::milliseconds wait) {
  std::unique_lock lock(mutex_);
  // Remembered so that a Wake during the wait ends it even if there is nothing to deliver, such as
  // a connection that came back. It returns on timeout as well and delivers nothing itself; Poll
  // does that.
  const std::uint64_t seen = wakes_;
  workReady_.wait_for(lock, wait, [&] { return !answers_.empty() || !feed_.empty() || wakes_ != seen; });
}

void RedisRoomRegistry::Wake() {
  // The threads below call this with `mutex_` held. Without it a wake could fall between the
  // waiter's test and its sleep and be lost.
  ++wakes_;
  workReady_.notify_all();
}

// --- the threads ------------------------------------------------------------------------------

bool RedisRoomRegistry::TryConnect(RedisConnection& connection, ReconnectBackoff& backoff, const char* what) {
  // Can block for the whole timeout, so both loops release the mutex before calling it.
  Result<RedisConnection> opened = RedisConnection::Open(config_.endpoint, config_.password, kCommandTimeout);
  if (opened) {
    // A nonzero wait means an earlier attempt failed, so the first connection of a healthy start
    // is not logged as a return.
    if (backoff.CurrentMs() != 0)
      Log::Info("room registry: {} connection to {} is back", what, config_.endpoint.Describe());
    backoff.Succeeded();
    connection = std::move(*opened);
    return true;
  }
  // Consecutive failures give 500, 1000, 2000 ms and so on up to the cap, and a success resets
  // them.
  const std::int64_t wait = backoff.Failed();
  Log::Warning("room registry: {} connection failed: {}; next attempt in {} ms", what, opened.Error(), wait);
  return false;
}

void RedisRoomRegistry::WorkerLoop() {
  RedisConnection redis;
  ReconnectBackoff backoff;
  std::vector<std::function<void(RedisConnection&)>> doubtful;  // undos waiting for Redis
  // Due at once, so the first turn of the loop connects without waiting.
  auto nextAttempt = std::chrono::steady_clock::now();
  std::unique_lock lock(mutex_);
  while (!stop_) {
    // Reconnecting comes before the queue, but only when due; until then jobs are answered as
    // unreachable.
    if (!redis.Ok() && std::chrono::steady_clock::now() >= nextAttempt) {
      lock.unlock();
      const bool back = TryConnect(redis, backoff, "call");
      if (back) {
        // Run before new jobs, because the same node may reserve the name again, and a release
        // coming after that would take it away.
        for (auto& undo : doubtful) undo(redis);
        doubtful.clear();
        connected_ = true;
      }
      nextAttempt = std::chrono::steady_clock::now() + std::chrono::milliseconds(backoff.CurrentMs());
      lock.lock();
      if (back && listening_ == nullptr) {  // the feed is between attempts, or about to be
        // The flag matters as well as the notification: if the listener has not begun to wait yet,
        // it finds the flag set and does not sleep.
        feedRetryNow_ = true;
        stopping_.notify_all();
      }
      Wake();
      continue;
    }
    if (jobs_.empty()) {
      if (redis.Ok()) {
        jobReady_.wait(lock, [this] { return stop_ || !jobs_.empty(); });
      } else {
        // While Redis is away the wait ends at the next attempt, yet a new job still wakes the
        // thread, so its caller hears soon that the registry is unreachable.
        jobReady_.wait_until(lock, nextAttempt, [this] { return stop_ || !jobs_.empty(); });
      }
      continue;
    }
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // It never ran, so it has nothing to undo.
    if (job.state->load() == kAbandoned) continue;  // its caller has heard already
    lock.unlock();
    RedisConnection* connection = redis.Ok() ? &redis : nullptr;
    // Runs without the lock, so calls and Poll go on while Redis answers.
    std::function<void()> deliver = job.run(connection);
    const bool lost = connection != nullptr && !redis.Ok();
    int waiting = kWaiting;
    // Fails if Poll gave the call up meanwhile. If it succeeds, Poll leaves the call pending until
    // the answer appears in `answers_` below.
    const bool inTime = job.state->compare_exchange_strong(waiting, kAnswered);
    if (lost) {
      Log::Warning("room registry: lost the connection to {}: {}", config_.endpoint.Describe(),
                   redis.Error());
      connected_ = false;
      nextAttempt = std::chrono::steady_clock::now() + std::chrono::milliseconds(backoff.Failed());
      // Whether Redis ran the command is unknown: its undo runs once Redis is back.
      if (job.undo) doubtful.push_back(std::move(job.undo));
    } else if (!inTime && job.undo && connection != nullptr) {
      // Redis is still there but the caller has been told the call failed, so the effect is taken
      // back at once.
      job.undo(redis);
    }
    lock.lock();
    // A late answer is not queued, as its caller has heard the refusal.
    if (inTime) answers_.emplace_back(job.id, std::move(deliver));
    Wake();
  }
}

void RedisRoomRegistry::ListenerLoop() {
  // The feed has a connection and backoff of its own, because a subscribed connection is taken up
  // by pushed messages and cannot serve the worker's calls.
  ReconnectBackoff backoff;
  std::unique_lock lock(mutex_);
  while (!stop_) {
    lock.unlock();
    // Lives for one turn of the loop, so `listening_` must be cleared before the turn ends.
    RedisConnection feed;
    bool subscribed = TryConnect(feed, backoff, "feed");
    if (subscribed) {
      feed.Send({"SUBSCRIBE", channel_});
      bool quiet = false;
      RedisReply confirm = feed.Read(kCommandTimeout, quiet);
      // Redis confirms with three elements: "subscribe", the channel and the number of
      // subscriptions. No reply in time has size 0 and counts as a refusal.
      subscribed = confirm.Size() == 3 && RedisReply::TextOf(confirm.Element(0)) == "subscribe";
      // TryConnect has just reset the backoff, so the failure is recorded here; otherwise the wait
      // below would be zero and the loop would spin.
      if (!subscribed)
        Log::Warning("room registry: the change feed from {} refused the subscription; next attempt in {} ms",
                     config_.endpoint.Describe(), backoff.Failed());
    }
    lock.lock();
    // Tested under the same lock that publishes `listening_`: the destructor either sees the
    // pointer and interrupts the feed, or has set `stop_` in time for this test.
    if (subscribed && !stop_) {
      listening_ = &feed;
      feedRetryNow_ = false;
      // Redis keeps nothing for an absent subscriber, so changes published between two
      // subscriptions never arrive; a new number marks such a gap.
      ++feedGeneration_;
      Wake();
      lock.unlock();
      int quietSeconds = 0;
      while (feed.Ok() && quietSeconds < kFeedQuietLimit) {
        bool quiet = false;
        RedisReply message = feed.Read(kFeedQuiet, quiet);
        if (quiet) {
          // Three silent seconds in a row end the loop. The answer to a PING is itself a message
          // and sets the count back to 0, so a feed without changes stays up.
          ++quietSeconds;
          feed.Send({"PING"});  // a live Redis answers within the next second
          continue;
        }
        quietSeconds = 0;
        // A change is "message", the channel and the payload. Answers to PING do not match and are
        // passed over.
        if (message.Size() == 3 && RedisReply::TextOf(message.Element(0)) == "message") {
          std::lock_guard feedLock(mutex_);
          // Copied, because the view points into a reply that is freed at the end of this turn.
          feed_.emplace_back(RedisReply::TextOf(message.Element(2)));
          Wake();
        }
      }
      lock.lock();
      // Cleared under the lock while `feed` still exists, so the destructor cannot interrupt a
      // connection that is gone.
      listening_ = nullptr;
      if (stop_) break;
      // The successful connect had reset the backoff, so a lost feed is first retried after 500
      // ms.
      const std::int64_t wait = backoff.Failed();
      Log::Warning("room registry: the change feed from {} was lost; next attempt in {} ms",
                   config_.endpoint.Describe(), wait);
    }
    // Redis answering the worker again is the best sign the feed can subscribe too.
    stopping_.wait_for(lock, std::chrono::milliseconds(backoff.CurrentMs()),
                       [this] { return stop_ || feedRetryNow_; });
    // Used up by this wait; left set, it would make the next wait end at once as well.
    feedRetryNow_ = false;
  }
}

}  // namespace platform::netcluster
