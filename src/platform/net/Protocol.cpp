/*
 * Turns protocol messages into bytes and back, with one table of argument layouts deciding what a
 * received message may hold. Incoming data goes through DecodeMessage, which decodes it, finds the
 * layout by code, checks the arguments and pads the left-out ones; TicketArg,
 * Redirect::FromMessage and the typed accessors dereference or copy without checking and so depend
 * on that. Outgoing data is a head from PutHead followed by one encoded value after another. State
 * messages have a shorter path: ReadStateMessage checks the bytes in place, and EncodeStateEvent
 * copies the encoded values into a new message without building them.
 */
#include "platform/net/Protocol.h"

#include <fmt/format.h>

#include <cstring>
#include <vector>

namespace platform::net {
namespace {

// What an argument slot accepts.
enum class Arg : std::uint8_t {
  Bool,
  Byte,
  Int,
  Text,
  Bytes,
  Array,
  Map,
  OptBool,
  OptInt,
  OptText,
  Port,       // an int in 1..65535
  Ticket,     // exactly Ticket::kBytes bytes
  OptTicket,  // a ticket or null
  Operation,  // the code of one of the four room operations
};

// One row of the table. The slots stand in wire order and do not count the code byte, so slot i
// describes array element i + 1.
struct Layout {
  MessageCode code;
  std::vector<Arg> args;
  std::size_t omissible = 0;  // how many trailing (optional) arguments a sender may leave out
};

// The table is built on the first call and lives until the program ends, so pointers into it, such
// as those FindLayout returns, stay valid. A new message code needs a row here, or DecodeMessage
// rejects it as unknown.
const std::vector<Layout>& Layouts() {
  using enum MessageCode;
  static const std::vector<Layout> layouts = {
      {Hello, {Arg::Int, Arg::Text, Arg::Text, Arg::Text}},  // protocol, app id, app version, nick name
      {JoinLobby, {}},
      {LeaveLobby, {}},
      {CreateRoom, {Arg::OptText, Arg::Map, Arg::OptTicket}, 1},
      {JoinRoom, {Arg::Text, Arg::OptTicket}, 1},
      {RejoinRoom, {Arg::Text, Arg::Bytes, Arg::OptTicket}, 1},  // room name, rejoin token, ticket
      {JoinRandomRoom, {Arg::OptText, Arg::OptTicket}, 2},
      {LeaveRoom, {Arg::Bool}},  // stay as an inactive member
      {SetNickName, {Arg::Text}},
      {SetRoomProperties,
       {Arg::Map, Arg::OptBool, Arg::OptBool, Arg::OptInt}},  // props, open, visible, max players
      {SetPlayerProperties, {Arg::Map}},
      {RemoteCall, {Arg::Int, Arg::Text, Arg::Byte, Arg::Array}},  // view id, method, target, arguments
      {Instantiate, {Arg::Int, Arg::Text, Arg::Array, Arg::Array, Arg::Byte, Arg::Array}},
      {Destroy, {Arg::Int}},
      {State, {Arg::Int, Arg::Array}},  // view id, values
      {LoadScene, {Arg::Text}},
      {Welcome, {Arg::Int}},  // the server's protocol version
      {Refused, {Arg::Text}},
      {LobbyJoined, {}},
      {LobbyLeft, {}},
      {RoomList, {Arg::Array}},
      {OperationFailed, {Arg::Byte, Arg::Int, Arg::Text, Arg::OptInt}},  // operation, code, message, view id
      {RoomJoined, {Arg::Map}},
      {RoomLeft, {}},
      {PlayerEntered, {Arg::Map}},
      {PlayerLeft, {Arg::Int, Arg::Bool}},  // actor, became inactive
      {MasterChanged, {Arg::Int}},
      {RoomPropertiesChanged, {Arg::Map, Arg::Bool, Arg::Bool, Arg::Int}},
      {PlayerPropertiesChanged, {Arg::Int, Arg::Map}},
      {NickNameChanged, {Arg::Int, Arg::Text}},
      {RemoteCallEvent, {Arg::Int, Arg::Int, Arg::Text, Arg::Array}},  // sender, view id, method, arguments
      {Instantiated, {Arg::Map}},
      {Destroyed, {Arg::Int}},
      {StateEvent, {Arg::Int, Arg::Int, Arg::Array}},  // sender, view id, values
      {SceneLoad, {Arg::Text}},
      {RoomMember, {Arg::Map}},
      {RoomJoinComplete, {}},
      {Redirect, {Arg::Operation, Arg::Text, Arg::Port, Arg::Ticket, Arg::Text}},
  };
  return layouts;
}

// Takes the raw byte rather than the enum because it comes off the wire and may match no
// enumerator; null means just that.
const Layout* FindLayout(std::uint8_t code) {
  for (const Layout& l : Layouts())
    if (static_cast<std::uint8_t>(l.code) == code) return &l;
  return nullptr;
}

// Types must match exactly: a byte does not pass for an Int slot, nor an int for a Byte slot. Null
// passes in the Opt slots alone, which is why those are the ones a layout may let a sender omit.
bool Accepts(Arg arg, const Value& v) {
  switch (arg) {
    case Arg::Bool:
      return v.Is<bool>();
    case Arg::Byte:
      return v.Is<std::uint8_t>();
    case Arg::Int:
      return v.Is<std::int32_t>();
    case Arg::Text:
      return v.Is<std::string>();
    case Arg::Bytes:
      return v.Is<Bytes>();
    case Arg::Array:
      return v.Is<Array>();
    case Arg::Map:
      return v.Is<Map>();
    case Arg::OptBool:
      return v.IsNull() || v.Is<bool>();
    case Arg::OptInt:
      return v.IsNull() || v.Is<std::int32_t>();
    case Arg::OptText:
      return v.IsNull() || v.Is<std::string>();
    case Arg::Port: {
      const std::int32_t* port = v.As<std::int32_t>();
      // A value that is not an int gives a null pointer and fails first. The upper bound lets
      // Redirect::FromMessage narrow the port to 16 bits without loss.
      return port && *port >= 1 && *port <= 65535;
    }
    case Arg::Ticket: {
      const net::Bytes* bytes = v.As<net::Bytes>();
      // The exact length matters beyond this check: TicketArg copies however many bytes there are
      // into the fixed-size ticket.
      return bytes && bytes->size() == Ticket::kBytes;
    }
    case Arg::OptTicket:
      return v.IsNull() || Accepts(Arg::Ticket, v);
    case Arg::Operation:
      // The type test comes first, since As gives null for any other type and is dereferenced
      // right after.
      return v.Is<std::uint8_t>() && IsRoomOperation(static_cast<MessageCode>(*v.As<std::uint8_t>()));
  }
  return false;
}

}  // namespace

Bytes EncodeMessage(MessageCode code, std::initializer_list<Value> args) {
  // The list's storage lasts until the call ends, so a span over it is enough and the values are
  // not copied again.
  return EncodeMessage(code, std::span<const Value>(args.begin(), args.size()));
}

namespace {

// A message's array head as EncodeMessage writes it: the plain array tag, the count, the code.
constexpr std::uint8_t kPlainArrayTag = 10;
// These tags must agree with what Encode writes for a byte and an int, because ReadStateMessage
// compares raw bytes against them.
constexpr std::uint8_t kByteTag = 3;
constexpr std::uint8_t kInt32Tag = 4;

// Writes the start of a message whose array holds the code and `arguments` further values. The
// caller must append exactly that many encoded values afterwards, or the count no longer fits the
// content.
void PutHead(MessageCode code, std::size_t arguments, Bytes& out) {
  out.push_back(kPlainArrayTag);
  std::size_t n = arguments + 1;
  // The count goes out seven bits at a time, lowest first, with the high bit set on all but the
  // last byte. A count of 300 becomes 0xAC, 0x02; anything below 128 takes one byte.
  while (n >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(n));
  Encode(Value(static_cast<std::uint8_t>(code)), out);
}

}  // namespace

// The arguments are not compared with the layout of `code` here; a mismatch shows up when the
// receiver's DecodeMessage rejects the message.
Bytes EncodeMessage(MessageCode code, std::span<const Value> args) {
  // Written by hand rather than through an Array, to spare copying the arguments.
  Bytes out;
  PutHead(code, args.size(), out);
  for (const Value& v : args) Encode(v, out);
  return out;
}

// The returned values point into `data`, so the result must not outlive that buffer. A null result
// does not say why; the reason comes from running DecodeMessage on the same bytes.
std::optional<StateMessage> ReadStateMessage(std::span<const std::uint8_t> data, const WireLimits& limits) {
  constexpr std::size_t kHead = 9;  // array tag, count 3, the code byte, the view id
  // The size test has to come first, as it makes the fixed indexes below valid. It also demands at
  // least one byte after the head, where the values array starts.
  if (data.size() <= kHead || data.size() > limits.maxMessageBytes || data[0] != kPlainArrayTag ||
      data[1] != 3 || data[2] != kByteTag || data[3] != static_cast<std::uint8_t>(MessageCode::State) ||
      data[4] != kInt32Tag)
    return std::nullopt;
  StateMessage state;
  // Copied rather than read through a cast pointer, because offset 5 need not be aligned for an
  // int.
  std::memcpy(&state.viewId, data.data() + 5, sizeof state.viewId);
  state.values = data.subspan(kHead);
  DecodeError error;
  // The values must be an array, as the State layout demands, and pass the wire limits, since a
  // relay forwards these bytes without decoding them.
  if (!IsEncodedArray(state.values) || !Check(state.values, limits, 2, error)) return std::nullopt;
  return state;
}

Bytes EncodeStateEvent(std::int32_t sender, std::int32_t viewId, std::span<const std::uint8_t> values) {
  Bytes out;
  // The fixed part takes 14 bytes: four for the array tag, count and code, and five for each of
  // the two ints. The buffer therefore does not grow while it is filled.
  out.reserve(16 + values.size());
  PutHead(MessageCode::StateEvent, 3, out);
  Encode(Value(sender), out);
  Encode(Value(viewId), out);
  // `values` must be exactly one encoded array, as ReadStateMessage yields, because the head has
  // already announced three arguments.
  out.insert(out.end(), values.begin(), values.end());
  return out;
}

// Works in stages, each relying on the one before: decode the bytes, require a leading code byte,
// find the layout, check the argument count, check each argument. The first failure ends it with a
// text naming the cause.
Result<Message> DecodeMessage(std::span<const std::uint8_t> data, const WireLimits& limits) {
  Value v;
  DecodeError decodeError;
  if (!Decode(data, limits, v, decodeError)) {
    return Fail(fmt::format("{} at byte {}: {}", DecodeStatusName(decodeError.status), decodeError.offset,
                            decodeError.message));
  }
  Array* items = v.As<Array>();
  // The emptiness test must precede the look at the first element.
  if (!items || items->empty() || !(*items)[0].Is<std::uint8_t>()) {
    return Fail("not a message: expected an array starting with a code byte");
  }
  std::uint8_t code = *(*items)[0].As<std::uint8_t>();
  const Layout* layout = FindLayout(code);
  if (!layout) {
    return Fail(fmt::format("unknown message code {}", code));
  }
  const std::size_t given = items->size() - 1;
  const std::size_t most = layout->args.size();
  // JoinRandomRoom has two slots, both omissible, so it takes 0 to 2 arguments; CreateRoom has
  // three with one omissible, so 2 or 3.
  const std::size_t least = most - layout->omissible;
  if (given < least || given > most) {
    std::string expected = least == most ? fmt::format("{}", most) : fmt::format("{} to {}", least, most);
    return Fail(fmt::format("{} takes {} arguments, got {}", MessageCodeName(layout->code), expected, given));
  }
  // Checks the arguments that were sent; the omitted ones become null below, which their optional
  // slots accept anyway.
  for (std::size_t i = 0; i < given; ++i) {
    const Value& v = (*items)[i + 1];
    if (!Accepts(layout->args[i], v)) {
      return Fail(fmt::format("{} argument {} has the wrong type or value ({})",
                              MessageCodeName(layout->code), i, TypeName(v.Type())));
    }
  }
  Message out;
  out.code = layout->code;
  // Moving waits until all checks are done, because it empties the decoded elements. Skipping the
  // code makes args[i] line up with slot i of the layout.
  out.args.assign(std::make_move_iterator(items->begin() + 1), std::make_move_iterator(items->end()));
  out.args.resize(most);  // left-out optional arguments read as null
  return out;
}

bool IsRoomOperation(MessageCode code) {
  using enum MessageCode;
  // Also decides which codes the first argument of a Redirect may carry, through Arg::Operation.
  return code == CreateRoom || code == JoinRoom || code == RejoinRoom || code == JoinRandomRoom;
}

Value TicketValue(const Ticket& ticket) { return Value(Bytes(ticket.bits.begin(), ticket.bits.end())); }

// The index must exist, which holds after DecodeMessage even for an omitted ticket, since the
// arguments are padded to full length.
std::optional<Ticket> TicketArg(const Message& m, std::size_t i) {
  const Bytes* bytes = m.args[i].As<Bytes>();
  if (!bytes) return std::nullopt;
  Ticket ticket;
  std::copy(bytes->begin(), bytes->end(), ticket.bits.begin());
  return ticket;
}

std::size_t TicketArgIndex(MessageCode operation) {
  const Layout* layout = FindLayout(static_cast<std::uint8_t>(operation));
  // Relies on the ticket being the last slot of all four room operations: index 2 for CreateRoom
  // and RejoinRoom, 1 for JoinRoom and JoinRandomRoom.
  return layout ? layout->args.size() - 1 : 0;
}

Bytes Redirect::Encode() const {
  // The order and types must follow the Redirect row of the table. The port is widened because its
  // slot accepts a 32-bit int and nothing narrower.
  return EncodeMessage(MessageCode::Redirect, {static_cast<std::uint8_t>(operation), host,
                                               static_cast<std::int32_t>(port), TicketValue(ticket), room});
}

Redirect Redirect::FromMessage(const Message& m) {
  Redirect r;
  r.operation = static_cast<MessageCode>(ByteArg(m, 0));
  r.host = TextArg(m, 1);
  r.port = static_cast<std::uint16_t>(IntArg(m, 2));
  // Dereferenced directly because the ticket slot of a Redirect, unlike that of a room operation,
  // does not accept null.
  r.ticket = *TicketArg(m, 3);
  r.room = TextArg(m, 4);
  return r;
}

const char* ErrorCodeName(ErrorCode code) {
  switch (code) {
    case ErrorCode::None:
      return "none";
    case ErrorCode::NameTaken:
      return "name taken";
    case ErrorCode::RoomFull:
      return "room full";
    case ErrorCode::RoomClosed:
      return "room closed";
    case ErrorCode::RoomNotFound:
      return "room not found";
    case ErrorCode::NoMatch:
      return "no match";
    case ErrorCode::InvalidOptions:
      return "invalid options";
    case ErrorCode::NotAllowed:
      return "not allowed";
    case ErrorCode::AlreadyInRoom:
      return "already in a room";
    case ErrorCode::NotInRoom:
      return "not in a room";
    case ErrorCode::RejoinRefused:
      return "rejoin refused";
    case ErrorCode::TooLarge:
      return "too large";
    case ErrorCode::ServerFull:
      return "server full";
    case ErrorCode::ServiceUnavailable:
      return "service unavailable";
  }
  // Reached by numbers outside the enum, which can occur: the code in OperationFailed travels as a
  // plain int whose value DecodeMessage does not restrict.
  return "unknown";
}

const char* DisconnectCodeName(DisconnectCode code) {
  switch (code) {
    case DisconnectCode::None:
      return "none";
    case DisconnectCode::ServerShutdown:
      return "server shutdown";
    case DisconnectCode::Refused:
      return "refused";
    case DisconnectCode::ProtocolError:
      return "protocol error";
    case DisconnectCode::RateLimited:
      return "rate limited";
    case DisconnectCode::HelloTimeout:
      return "hello timeout";
    case DisconnectCode::SendQueueFull:
      return "send queue full";
    case DisconnectCode::Replaced:
      return "replaced";
  }
  // Disconnect data is a bare 32-bit number, so a value that is no enumerator ends here.
  return "unknown";
}

// DecodeMessage puts these names into its error texts.
const char* MessageCodeName(MessageCode code) {
  using enum MessageCode;
  switch (code) {
    case Hello:
      return "Hello";
    case JoinLobby:
      return "JoinLobby";
    case LeaveLobby:
      return "LeaveLobby";
    case CreateRoom:
      return "CreateRoom";
    case JoinRoom:
      return "JoinRoom";
    case RejoinRoom:
      return "RejoinRoom";
    case JoinRandomRoom:
      return "JoinRandomRoom";
    case LeaveRoom:
      return "LeaveRoom";
    case SetNickName:
      return "SetNickName";
    case SetRoomProperties:
      return "SetRoomProperties";
    case SetPlayerProperties:
      return "SetPlayerProperties";
    case RemoteCall:
      return "RemoteCall";
    case Instantiate:
      return "Instantiate";
    case Destroy:
      return "Destroy";
    case State:
      return "State";
    case LoadScene:
      return "LoadScene";
    case Welcome:
      return "Welcome";
    case Refused:
      return "Refused";
    case LobbyJoined:
      return "LobbyJoined";
    case LobbyLeft:
      return "LobbyLeft";
    case RoomList:
      return "RoomList";
    case OperationFailed:
      return "OperationFailed";
    case RoomJoined:
      return "RoomJoined";
    case RoomLeft:
      return "RoomLeft";
    case PlayerEntered:
      return "PlayerEntered";
    case PlayerLeft:
      return "PlayerLeft";
    case MasterChanged:
      return "MasterChanged";
    case RoomPropertiesChanged:
      return "RoomPropertiesChanged";
    case PlayerPropertiesChanged:
      return "PlayerPropertiesChanged";
    case NickNameChanged:
      return "NickNameChanged";
    case RemoteCallEvent:
      return "RemoteCallEvent";
    case Instantiated:
      return "Instantiated";
    case Destroyed:
      return "Destroyed";
    case StateEvent:
      return "StateEvent";
    case SceneLoad:
      return "SceneLoad";
    case RoomMember:
      return "RoomMember";
    case RoomJoinComplete:
      return "RoomJoinComplete";
    case Redirect:
      return "Redirect";
  }
  return "unknown";
}

}  // namespace platform::net
