#include "platform/net/Protocol.h"

#include <fmt/format.h>

#include <vector>

namespace platform::net {
namespace {

// What an argument slot accepts.
enum class Arg : std::uint8_t { Bool, Byte, Int, Text, Bytes, Array, Map, OptBool, OptInt, OptText };

struct Layout {
  MessageCode code;
  std::vector<Arg> args;
};

const std::vector<Layout>& Layouts() {
  using enum MessageCode;
  static const std::vector<Layout> layouts = {
      {Hello, {Arg::Int, Arg::Text, Arg::Text, Arg::Text}},  // protocol, app id, app version, nick name
      {JoinLobby, {}},
      {LeaveLobby, {}},
      {CreateRoom, {Arg::OptText, Arg::Map}},  // name (null or empty: the server names it), options
      {JoinRoom, {Arg::Text}},
      {RejoinRoom, {Arg::Text, Arg::Bytes}},  // room name, rejoin token
      {JoinRandomRoom, {}},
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
  };
  return layouts;
}

const Layout* FindLayout(std::uint8_t code) {
  for (const Layout& l : Layouts())
    if (static_cast<std::uint8_t>(l.code) == code) return &l;
  return nullptr;
}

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
  }
  return false;
}

}  // namespace

Bytes EncodeMessage(MessageCode code, std::initializer_list<Value> args) {
  return EncodeMessage(code, std::span<const Value>(args.begin(), args.size()));
}

Bytes EncodeMessage(MessageCode code, std::span<const Value> args) {
  // Written by hand rather than through an Array, to spare copying the arguments.
  Bytes out;
  out.push_back(10);  // array tag
  std::size_t n = args.size() + 1;
  while (n >= 0x80) {
    out.push_back(static_cast<std::uint8_t>(n | 0x80));
    n >>= 7;
  }
  out.push_back(static_cast<std::uint8_t>(n));
  Encode(Value(static_cast<std::uint8_t>(code)), out);
  for (const Value& v : args) Encode(v, out);
  return out;
}

Result<Message> DecodeMessage(std::span<const std::uint8_t> data, const WireLimits& limits) {
  Value v;
  DecodeError decodeError;
  if (!Decode(data, limits, v, decodeError)) {
    return Fail(fmt::format("{} at byte {}: {}", DecodeStatusName(decodeError.status), decodeError.offset,
                            decodeError.message));
  }
  Array* items = v.As<Array>();
  if (!items || items->empty() || !(*items)[0].Is<std::uint8_t>()) {
    return Fail("not a message: expected an array starting with a code byte");
  }
  std::uint8_t code = *(*items)[0].As<std::uint8_t>();
  const Layout* layout = FindLayout(code);
  if (!layout) {
    return Fail(fmt::format("unknown message code {}", code));
  }
  if (items->size() - 1 != layout->args.size()) {
    return Fail(fmt::format("{} takes {} arguments, got {}", MessageCodeName(layout->code),
                            layout->args.size(), items->size() - 1));
  }
  std::size_t i = 1;
  for (Arg arg : layout->args) {
    if (!Accepts(arg, (*items)[i])) {
      return Fail(fmt::format("{} argument {} has the wrong type ({})", MessageCodeName(layout->code), i - 1,
                              TypeName((*items)[i].Type())));
    }
    ++i;
  }
  Message out;
  out.code = layout->code;
  out.args.assign(std::make_move_iterator(items->begin() + 1), std::make_move_iterator(items->end()));
  return out;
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
  return "unknown";
}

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
  }
  return "unknown";
}

}  // namespace platform::net
