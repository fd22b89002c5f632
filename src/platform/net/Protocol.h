#pragma once
// The room protocol: message codes, their argument layouts, failure codes and the
// fixed numbers both sides agree on. A message is one wire value: an array whose
// first element is the code (a byte) followed by the code's arguments. Optional
// arguments at the end of a layout may be left out; the decoder fills them with null.
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <span>
#include <string>

#include "platform/base/Result.h"
#include "platform/net/Ticket.h"
#include "platform/net/Value.h"
#include "platform/net/WireCodec.h"

namespace platform::net {

inline constexpr std::int32_t kProtocolVersion =
    2;  // 2: redirects and tickets between the nodes of a cluster
inline constexpr std::uint16_t kDefaultPort = 29750;

// ENet channels: operations, events and remote calls go reliable and ordered;
// state streams go unreliable and sequenced.
enum class Channel : std::uint8_t { Reliable = 0, Unreliable = 1 };
inline constexpr std::size_t kChannelCount = 2;

// View ids: scene views below 1000; actor n owns n*1000+1 .. n*1000+999.
inline constexpr std::int32_t kViewsPerActor = 1000;
inline constexpr std::int32_t kChatViewId = 500;
inline constexpr std::int32_t FirstViewIdOf(std::int32_t actor) { return actor * kViewsPerActor + 1; }
inline constexpr std::int32_t LastViewIdOf(std::int32_t actor) {
  return actor * kViewsPerActor + kViewsPerActor - 1;
}
inline constexpr std::int32_t OwnerOfViewId(std::int32_t viewId) { return viewId / kViewsPerActor; }
inline constexpr bool IsSceneViewId(std::int32_t viewId) { return viewId > 0 && viewId < kViewsPerActor; }

// The player property the server keeps for player numbering; clients cannot set it.
inline constexpr const char* kPlayerNumberKey = "pNr";

enum class MessageCode : std::uint8_t {
  // client to server
  Hello = 1,
  JoinLobby,
  LeaveLobby,
  // The four room operations end with an optional ticket (16 bytes, or null or left out),
  // presented only when a Redirect sent the client here.
  CreateRoom,      // name (null or empty: the server names it), options, ticket
  JoinRoom,        // name, ticket
  RejoinRoom,      // name, rejoin token, ticket
  JoinRandomRoom,  // room (null unless following a redirect: the redirect's room), ticket
  LeaveRoom,
  SetNickName,
  SetRoomProperties,
  SetPlayerProperties,
  RemoteCall,
  Instantiate,
  Destroy,
  State,
  LoadScene,
  // server to client
  Welcome = 64,
  Refused,
  LobbyJoined,
  LobbyLeft,
  RoomList,
  OperationFailed,
  RoomJoined,
  RoomLeft,
  PlayerEntered,
  PlayerLeft,
  MasterChanged,
  RoomPropertiesChanged,
  PlayerPropertiesChanged,
  NickNameChanged,
  RemoteCallEvent,
  Instantiated,
  Destroyed,
  StateEvent,
  SceneLoad,
  RoomMember,        // one member of the room just joined, after RoomJoined
  RoomJoinComplete,  // the join snapshot is complete
  // The operation's room lives on another node: operation (the request's code, a byte),
  // host, port, ticket, room. The client repeats the operation there, naming the redirect's
  // room (a server-named create keeps the name it was given; a join random names its match)
  // and presenting the ticket.
  Redirect,
};

enum class RpcTarget : std::uint8_t { All = 0, Others = 1, MasterClient = 2 };

// Codes of the failure events (create, join, join random and other refused operations).
enum class ErrorCode : std::int32_t {
  None = 0,
  NameTaken = 1,
  RoomFull = 2,
  RoomClosed = 3,
  RoomNotFound = 4,
  NoMatch = 5,
  InvalidOptions = 6,
  NotAllowed = 7,
  AlreadyInRoom = 8,
  NotInRoom = 9,
  RejoinRefused = 10,
  TooLarge = 11,
  ServerFull = 12,
  ServiceUnavailable = 13,  // the room registry did not answer in time
};

// Why a connection ended; travels as ENet's disconnect data.
enum class DisconnectCode : std::uint32_t {
  None = 0,
  ServerShutdown = 1,
  Refused = 2,        // wrong app id, app version or protocol
  ProtocolError = 3,  // malformed or oversized message
  RateLimited = 4,
  HelloTimeout = 5,
  SendQueueFull = 6,
  Replaced = 7,  // the same player rejoined on another connection
};

const char* ErrorCodeName(ErrorCode code);
const char* DisconnectCodeName(DisconnectCode code);
const char* MessageCodeName(MessageCode code);

struct Message {
  MessageCode code = MessageCode::Hello;
  Array args;
};

// Takes an initializer list so that a single array argument stays one argument
// (a braced Array would otherwise be taken as the argument list itself).
Bytes EncodeMessage(MessageCode code, std::initializer_list<Value> args);
Bytes EncodeMessage(MessageCode code, std::span<const Value> args);

// A state message as a relay takes it: the view id, and the values exactly as they came,
// checked as strictly as DecodeMessage checks them but not built.
struct StateMessage {
  std::int32_t viewId = 0;
  std::span<const std::uint8_t> values;  // one encoded array, inside the message's bytes
};
// Null unless `data` is a well-formed state message in the form EncodeMessage writes; any
// other form goes through DecodeMessage, which reads it or says what is wrong.
std::optional<StateMessage> ReadStateMessage(std::span<const std::uint8_t> data, const WireLimits& limits);
// The StateEvent {sender, view id, values} around values already encoded.
Bytes EncodeStateEvent(std::int32_t sender, std::int32_t viewId, std::span<const std::uint8_t> values);

// Decodes and checks the argument layout of `code`; a message that passes can be
// read with the typed accessors below without further checks.
Result<Message> DecodeMessage(std::span<const std::uint8_t> data, const WireLimits& limits);

// A Redirect's arguments. The ticket is bound to the operation, the room and the nick.
struct Redirect {
  MessageCode operation = MessageCode::JoinRoom;
  std::string host;
  std::uint16_t port = 0;
  Ticket ticket;
  std::string room;

  Bytes Encode() const;
  // Reads a message DecodeMessage accepted as a Redirect.
  static Redirect FromMessage(const Message& m);
};

// Create, join by name, join random and rejoin: the operations a Redirect may answer.
bool IsRoomOperation(MessageCode code);

// The wire form of a ticket argument.
Value TicketValue(const Ticket& ticket);

// Typed argument access after DecodeMessage validated the layout.
inline const std::string& TextArg(const Message& m, std::size_t i) { return *m.args[i].As<std::string>(); }
inline std::int32_t IntArg(const Message& m, std::size_t i) { return *m.args[i].As<std::int32_t>(); }
inline std::uint8_t ByteArg(const Message& m, std::size_t i) { return *m.args[i].As<std::uint8_t>(); }
inline bool BoolArg(const Message& m, std::size_t i) { return *m.args[i].As<bool>(); }
inline const Map& MapArg(const Message& m, std::size_t i) { return *m.args[i].As<Map>(); }
inline const Array& ArrayArg(const Message& m, std::size_t i) { return *m.args[i].As<Array>(); }
// The ticket of a room operation; none when the slot is null.
std::optional<Ticket> TicketArg(const Message& m, std::size_t i);
// Where the ticket sits in a room operation's arguments (operation is one of the four).
std::size_t TicketArgIndex(MessageCode operation);

}  // namespace platform::net
