#pragma once
// The registry's Lua scripts: each runs inside Redis as one atomic step, so two nodes racing
// for a name, a room or a sweep never see each other's half-done work.
//
// Keys, under the prefix P:
//   P:node:<id>   hash of a live node (address, epoch, clients, rooms, max, hb, and placed:
//                 rooms placed on it since that heartbeat); its TTL is the heartbeat, so a
//                 silent node's key simply expires
//   P:nodes       set of the node ids that may still hold rooms (emptied by the sweep)
//   P:names       hash room name -> "<epoch>:<node>" of the node life that reserved it
//   P:rooms       hash room name -> the encoded RoomRecord
//   P:ticket:<hex> the encoded grant, expiring with the ticket
//   P:changes     pub/sub channel carrying encoded RoomRecords
namespace platform::netcluster::scripts {

// KEYS: node key, nodes set. ARGV: id, address, epoch, clients, rooms, max, ttl ms.
// Returns the registry's time in ms, which becomes the heartbeat.
inline constexpr const char* kHeartbeat = R"lua(
local t = redis.call('TIME')
local ms = tonumber(t[1]) * 1000 + math.floor(tonumber(t[2]) / 1000)
redis.call('DEL', KEYS[1])
redis.call('HSET', KEYS[1], 'address', ARGV[2], 'epoch', ARGV[3], 'clients', ARGV[4],
           'rooms', ARGV[5], 'max', ARGV[6], 'hb', ms)
redis.call('PEXPIRE', KEYS[1], ARGV[7])
redis.call('SADD', KEYS[2], ARGV[1])
return ms
)lua";

// KEYS: node key, nodes set. ARGV: id, epoch. Ends that node life, if it is the live one.
inline constexpr const char* kRemoveNode = R"lua(
if redis.call('HGET', KEYS[1], 'epoch') == ARGV[2] then
  redis.call('DEL', KEYS[1])
  redis.call('SREM', KEYS[2], ARGV[1])
end
return 'ok'
)lua";

// KEYS: nodes set. ARGV: node key prefix. Returns {id, address, epoch, clients, rooms, max, hb,
// placed} for each live node.
inline constexpr const char* kNodes = R"lua(
local out = {}
for _, id in ipairs(redis.call('SMEMBERS', KEYS[1])) do
  local f = redis.call('HMGET', ARGV[1] .. id, 'address', 'epoch', 'clients', 'rooms', 'max', 'hb', 'placed')
  if f[2] then
    table.insert(out, {id, f[1] or '', f[2], f[3] or '', f[4] or '', f[5] or '', f[6] or '', f[7] or '0'})
  end
end
return out
)lua";

// KEYS: node key. ARGV: epoch, placed count the caller chose by. Counts one more placement on
// the node unless its life ended or another placement was counted since the caller read it.
// Returns 'ok', 'moved' (read again and choose again) or 'gone'.
inline constexpr const char* kCountPlacement = R"lua(
local f = redis.call('HMGET', KEYS[1], 'epoch', 'placed')
if f[1] ~= ARGV[1] then return 'gone' end
if (f[2] or '0') ~= ARGV[2] then return 'moved' end
redis.call('HINCRBY', KEYS[1], 'placed', 1)
return 'ok'
)lua";

// KEYS: names hash, node key. ARGV: name, node, epoch. Returns 'new', 'held' (this node life
// had it already, so a retried call is harmless), 'taken' or 'dead'.
inline constexpr const char* kReserveName = R"lua(
if redis.call('HGET', KEYS[2], 'epoch') ~= ARGV[3] then return 'dead' end
local holder = ARGV[3] .. ':' .. ARGV[2]
local current = redis.call('HGET', KEYS[1], ARGV[1])
if not current then
  redis.call('HSET', KEYS[1], ARGV[1], holder)
  return 'new'
end
if current == holder then return 'held' end
return 'taken'
)lua";

// KEYS: names hash, node key, rooms hash. ARGV: name, node, epoch, record, channel.
// Returns 'ok' or 'refused' (the node life is not live or does not hold the name).
inline constexpr const char* kPutRoom = R"lua(
if redis.call('HGET', KEYS[2], 'epoch') ~= ARGV[3] then return 'refused' end
if redis.call('HGET', KEYS[1], ARGV[1]) ~= ARGV[3] .. ':' .. ARGV[2] then return 'refused' end
redis.call('HSET', KEYS[3], ARGV[1], ARGV[4])
redis.call('PUBLISH', ARGV[5], ARGV[4])
return 'ok'
)lua";

// KEYS: names hash, rooms hash. ARGV: name, node, epoch, removal record, channel.
// Returns 'ok', 'missing' or 'other' (held by another node life).
inline constexpr const char* kRemoveRoom = R"lua(
local current = redis.call('HGET', KEYS[1], ARGV[1])
if not current then return 'missing' end
if current ~= ARGV[3] .. ':' .. ARGV[2] then return 'other' end
redis.call('HDEL', KEYS[1], ARGV[1])
redis.call('HDEL', KEYS[2], ARGV[1])
redis.call('PUBLISH', ARGV[5], ARGV[4])
return 'ok'
)lua";

// KEYS: names hash. ARGV: node key prefix. Changes nothing: returns {name, node, epoch, ...} of
// the rooms whose holder is not a live node life, for the caller to encode their removals.
inline constexpr const char* kSweepCandidates = R"lua(
local dead = {}
local names = redis.call('HGETALL', KEYS[1])
for i = 1, #names, 2 do
  local name, holder = names[i], names[i + 1]
  local sep = string.find(holder, ':', 1, true) or 0
  local epoch, node = string.sub(holder, 1, sep - 1), string.sub(holder, sep + 1)
  if redis.call('HGET', ARGV[1] .. node, 'epoch') ~= epoch then
    table.insert(dead, name)
    table.insert(dead, node)
    table.insert(dead, epoch)
  end
end
return dead
)lua";

// KEYS: nodes set, names hash, rooms hash. ARGV: node key prefix, channel, then
// {name, node, epoch, removal record} per candidate of kSweepCandidates.
// Forgets the nodes whose key expired; removes each candidate still held by that dead node
// life and publishes its removal in the same step, so that no node dying halfway leaves a
// removed room in the lobbies. Returns {dead node ids, removed room names}. A second run finds
// nothing.
inline constexpr const char* kSweep = R"lua(
local deadNodes = {}
for _, id in ipairs(redis.call('SMEMBERS', KEYS[1])) do
  if redis.call('EXISTS', ARGV[1] .. id) == 0 then
    redis.call('SREM', KEYS[1], id)
    table.insert(deadNodes, id)
  end
end
local removed = {}
for i = 3, #ARGV - 3, 4 do
  local name, node, epoch = ARGV[i], ARGV[i + 1], ARGV[i + 2]
  if redis.call('HGET', KEYS[2], name) == epoch .. ':' .. node and
     redis.call('HGET', ARGV[1] .. node, 'epoch') ~= epoch then
    redis.call('HDEL', KEYS[2], name)
    redis.call('HDEL', KEYS[3], name)
    redis.call('PUBLISH', ARGV[2], ARGV[i + 3])
    table.insert(removed, name)
  end
end
return {deadNodes, removed}
)lua";

}  // namespace platform::netcluster::scripts
