/*
 * Pins down the binary value format and the messages built on it, in places byte by byte. Values
 * are encoded and read back by Decode, which builds them, and by Check, which only walks the
 * bytes; both must agree on what is refused and why. The Protocol tests then cover DecodeMessage,
 * which reads an array of a code byte and its arguments, and ReadStateMessage, a shortcut that
 * accepts one strict shape. Input that the encoder would not produce is written out as bytes. The
 * tests share helpers and case structs but no state.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/net/Protocol.h"
#include "platform/net/WireCodec.h"

namespace platform::net {
namespace {

// A failed decode is reported but does not stop the test; the caller then compares whatever v
// holds, so one bad case still lets the later ones run.
Value Decoded(const Bytes& bytes, const WireLimits& limits = {}) {
  Value v;
  DecodeError error;
  EXPECT_TRUE(Decode(bytes, limits, v, error)) << error.message;
  return v;
}

TEST(WireCodec, EveryTypeRoundTrips) {
  // Chosen for the edges: the largest byte, the smallest int64, empty text and arrays, text
  // outside ASCII, and arrays that are all floats, mixed or nested. The array of 300 booleans
  // needs a count of more than one byte.
  const Value cases[] = {
      Value(),
      Value(true),
      Value(false),
      Value(std::uint8_t{255}),
      Value(std::int32_t{-123456}),
      Value(std::numeric_limits<std::int64_t>::min()),
      Value(1.5f),
      Value(-2.25),
      Value(""),
      Value("حالا سلام — ünïcode"),
      Value(Bytes{0, 1, 2, 255}),
      Value(Array{}),
      Value(Array{Value(1), Value("x"), Value(Array{Value(true)})}),
      Value(Array{1.0f, -0.0f, 3.0e38f}),
      Value(Array{Value(false), Value(), Value(std::uint8_t{9}), Value(Array{1.0f, 2.0f}), Value(Array{})}),
      Value(Array(300, Value(true))),
      Value(Map{{"pose", Value(Array{Value(Array{0.5f, 0.5f, 0.5f, 0.5f}), Value(std::int64_t{-1})})}}),
      Value(Map{{"PN", Value("Ada")}, {"MP", Value("FullMap")}, {"n", Value(Map{{"deep", Value()}})}}),
  };
  for (const Value& v : cases) {
    EXPECT_EQ(Decoded(Encode(v)), v) << Describe(v);
    DecodeError error;
    // Check starts at depth 1, the level Decode gives the outermost value, so both apply the same
    // depth limit.
    EXPECT_TRUE(Check(Encode(v), WireLimits{}, 1, error)) << Describe(v) << ": " << error.message;
  }
}

TEST(WireCodec, TypesStayDistinct) {
  // A byte, an int32 and an int64 of the same number must come back as their own types.
  EXPECT_EQ(Decoded(Encode(Value(std::uint8_t{7}))).Type(), ValueType::Byte);
  EXPECT_EQ(Decoded(Encode(Value(std::int32_t{7}))).Type(), ValueType::Int32);
  EXPECT_EQ(Decoded(Encode(Value(std::int64_t{7}))).Type(), ValueType::Int64);
  EXPECT_EQ(Decoded(Encode(Value(7.0f))).Type(), ValueType::Float);
}

TEST(WireCodec, LongLengthsUseMultiByteVarints) {
  std::string text(300, 'a');
  Bytes bytes = Encode(Value(text));
  // One tag byte, two length bytes and the text. A varint byte carries seven bits, so it reaches
  // 127 at most and a length of 300 takes two.
  EXPECT_EQ(bytes.size(), 1u + 2u + 300u);
  EXPECT_EQ(*Decoded(bytes).As<std::string>(), text);
}

// Arrays go tighter than a tag per element; both forms read back the same.
TEST(WireCodec, ArraysPackTheirTagsAndFloatsGoRaw) {
  struct Size {
    const char* what;
    Array array;
    std::size_t bytes;
  };
  // A packed array is a tag, a count, half a byte of tag for each element, then the payloads.
  // Float, true and int32 give 1 + 1 + 2 + 4 + 4 = 12, as the boolean lives in its tag alone. The
  // array inside another gives 1 + 1 + 1 for the outer one, then its own count and 12 bytes of
  // floats, 16 in all. An array of floats only has a tag of its own and needs no element tags.
  const Size sizes[] = {
      {"three floats: tag, count, 12 bytes", {1.0f, 2.0f, 3.0f}, 14},
      {"float, true, int: two tag bytes, no byte for the boolean", {1.0f, true, std::int32_t{7}}, 12},
      {"one boolean", {false}, 3},
      {"a vector inside: its tag in the outer tags", {true, Array{1.0f, 2.0f, 3.0f}}, 16},
      {"empty", {}, 2},
  };
  for (const Size& c : sizes) {
    SCOPED_TRACE(c.what);
    const Bytes bytes = Encode(Value(c.array));
    EXPECT_EQ(bytes.size(), c.bytes);
    EXPECT_EQ(Decoded(bytes), Value(c.array));
  }
  // One tag per element, as older peers and stored records write it, still reads.
  EXPECT_EQ(Decoded(Bytes{10, 3, 4, 7, 0, 0, 0, 2, 6, 0, 0, 0x80, 0x3f}),
            Value(Array{std::int32_t{7}, true, 1.0f}));
  // A message's own array stays in that form, so any peer reads its code (a refusal, say).
  EXPECT_EQ(EncodeMessage(MessageCode::JoinRoom, {Value("r")})[0], 10);
}

// Input with exactly one expected verdict: status is what both Decode and Check must report, not
// just that they fail.
struct Malformed {
  const char* name;
  Bytes bytes;
  DecodeStatus status;
};

// Joins a short header to a long filler, which a single braced list of bytes cannot express.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

TEST(WireCodec, RejectsMalformedMessages) {
  // Limits are set low so that a case can step just past one of them: 65 bytes against 64, text of
  // 17 against 16, a count of 9 against 8, four levels against three.
  WireLimits limits;
  limits.maxMessageBytes = 64;
  limits.maxDepth = 3;
  limits.maxCount = 8;
  limits.maxTextBytes = 16;
  limits.maxBytesLength = 16;
  const Bytes nested4 = {10, 1, 10, 1, 10, 1, 10, 0};  // four arrays inside each other
  // Each case has to fail for its named reason, so the rest of its bytes are kept valid where that
  // matters. The array of count 9 really has nine nulls behind it, so only the limit can refuse
  // it, while a count of 5 with one byte left is within the limit and fails as Truncated. In the
  // packed cases the first element's tag is the low half of the byte: 0x21 with a count of 1 is
  // one element and a nonzero unused half, and 0xe1 with a count of 2 is a known tag followed by
  // the unknown 14.
  const Malformed cases[] = {
      {"empty", {}, DecodeStatus::Empty},
      {"over the size limit", Bytes(65, 0), DecodeStatus::TooLarge},
      {"unknown tag", {42}, DecodeStatus::UnknownTag},
      {"int32 cut short", {4, 1, 2}, DecodeStatus::Truncated},
      {"double cut short", {7, 0, 0, 0, 0}, DecodeStatus::Truncated},
      {"byte without payload", {3}, DecodeStatus::Truncated},
      {"text longer than the data", {8, 5, 'a', 'b'}, DecodeStatus::Truncated},
      {"text over its limit", Concat({{8, 17}, Bytes(17, 'a')}), DecodeStatus::TextTooLong},
      {"bytes over their limit", Concat({{9, 17}, Bytes(17, 0)}), DecodeStatus::TextTooLong},
      {"overlong UTF-8", {8, 2, 0xc0, 0xaf}, DecodeStatus::InvalidUtf8},
      {"UTF-8 surrogate", {8, 3, 0xed, 0xa0, 0x80}, DecodeStatus::InvalidUtf8},
      {"UTF-8 past U+10FFFF", {8, 4, 0xf4, 0x90, 0x80, 0x80}, DecodeStatus::InvalidUtf8},
      {"lone continuation byte", {8, 1, 0x80}, DecodeStatus::InvalidUtf8},
      {"invalid UTF-8 key", {11, 1, 1, 0xff, 0}, DecodeStatus::InvalidUtf8},
      {"array count above the limit", {10, 9, 0, 0, 0, 0, 0, 0, 0, 0, 0}, DecodeStatus::TooMany},
      {"array count above the bytes left", {10, 5, 0}, DecodeStatus::Truncated},
      {"huge varint count", {10, 0xff, 0xff, 0xff, 0xff, 0x0f}, DecodeStatus::TooMany},
      {"varint longer than 5 bytes", {8, 0x80, 0x80, 0x80, 0x80, 0x80, 0x00}, DecodeStatus::BadLength},
      {"varint not in shortest form", {8, 0x80, 0x00}, DecodeStatus::BadLength},
      {"nested too deep", nested4, DecodeStatus::TooDeep},
      {"duplicate map key", {11, 2, 1, 'k', 0, 1, 'k', 1}, DecodeStatus::DuplicateKey},
      {"map value missing", {11, 1, 1, 'k'}, DecodeStatus::Truncated},
      {"trailing bytes", {0, 0}, DecodeStatus::TrailingBytes},
      {"packed count above the limit", {12, 9, 0, 0, 0, 0, 0}, DecodeStatus::TooMany},
      {"packed tags cut short", {12, 5, 0x11, 0x11}, DecodeStatus::Truncated},
      {"packed element cut short", {12, 2, 0x64, 1, 2, 3, 4, 5}, DecodeStatus::Truncated},
      {"unknown packed tag", {12, 2, 0xe1}, DecodeStatus::UnknownTag},
      {"unused tag half not zero", {12, 1, 0x21}, DecodeStatus::BadLength},
      {"packed text over its limit", Concat({{12, 1, 8, 17}, Bytes(17, 'a')}), DecodeStatus::TextTooLong},
      {"packed too deep", {12, 1, 0x0c, 1, 0x0c, 1, 0x0c, 0}, DecodeStatus::TooDeep},
      {"float array cut short", {13, 2, 0, 0, 0x80, 0x3f, 0, 0}, DecodeStatus::Truncated},
      {"float array count above the limit", {13, 9, 0}, DecodeStatus::TooMany},
      {"float array too deep", {12, 1, 0x0c, 1, 0x0c, 1, 0x0d, 0}, DecodeStatus::TooDeep},
      {"unknown tag past the array forms", {14}, DecodeStatus::UnknownTag},
  };
  for (const Malformed& c : cases) {
    Value v;
    DecodeError error;
    EXPECT_FALSE(Decode(c.bytes, limits, v, error)) << c.name;
    EXPECT_EQ(error.status, c.status) << c.name << ": " << error.message;
    // Every refusal must also say something readable, since callers pass the message on in their
    // own errors.
    EXPECT_FALSE(error.message.empty()) << c.name;
    // Checking without building finds the same fault.
    DecodeError checked;
    // A fresh DecodeError is used, so the status Decode left behind cannot make this check pass.
    EXPECT_FALSE(Check(c.bytes, limits, 1, checked)) << c.name;
    EXPECT_EQ(checked.status, c.status) << c.name << ": " << checked.message;
  }
}

TEST(WireCodec, DepthLimitAllowsExactlyTheLimit) {
  // The bytes are three arrays, the innermost empty, at depths 1, 2 and 3. Starting at 2 puts them
  // at 2, 3 and 4, past the limit.
  WireLimits limits;
  limits.maxDepth = 3;
  Value v;
  DecodeError error;
  EXPECT_TRUE(Decode(Bytes{10, 1, 10, 1, 10, 0}, limits, v, error)) << error.message;
  EXPECT_TRUE(Check(Bytes{10, 1, 10, 1, 10, 0}, limits, 1, error)) << error.message;
  // Counted from where the value sits: one level down, the same bytes are one too deep.
  EXPECT_FALSE(Check(Bytes{10, 1, 10, 1, 10, 0}, limits, 2, error));
  EXPECT_EQ(error.status, DecodeStatus::TooDeep);
}

// A relay takes a state's values as they came: checked, never built, and passed on whole.
TEST(Protocol, StateMessagesAreRelayedAsTheyCame) {
  // Mixes fixed-size elements, a boolean, a nested float array and text outside ASCII, so that
  // more than one array form has to survive the trip.
  const Array values{0.5f, std::int32_t{3}, true, Array{1.0f, 2.0f, 3.0f}, "ünï"};
  const Bytes message = EncodeMessage(MessageCode::State, {std::int32_t{2001}, Value(values)});
  const std::optional<StateMessage> state = ReadStateMessage(message, WireLimits{});
  ASSERT_TRUE(state);
  EXPECT_EQ(state->viewId, 2001);
  // The values come out in encoded form, tag included, and must match byte for byte what Encode
  // gives for the same array.
  EXPECT_EQ(Bytes(state->values.begin(), state->values.end()), Encode(Value(values)));

  // The encoded values go into the new event as they are, behind 7 and the view id. Only the full
  // decoder at the far end turns them back into an array.
  Result<Message> event = DecodeMessage(EncodeStateEvent(7, 2001, state->values), ServerMessageLimits());
  ASSERT_TRUE(event) << event.Error();
  EXPECT_EQ(event->code, MessageCode::StateEvent);
  EXPECT_EQ(IntArg(*event, 0), 7);
  EXPECT_EQ(IntArg(*event, 1), 2001);
  EXPECT_EQ(ArrayArg(*event, 2), values);
}

TEST(Protocol, AnythingButAWellFormedStateIsLeftToTheFullDecoder) {
  // Builds a State message around values that may be broken, which EncodeMessage could not do as
  // it takes real values. Its output starts with tag 10 and a count of 2, for the code and the
  // view id; the count is raised to 3 and the given bytes become the third element. With no bytes
  // given, the count promises an element that is not there.
  auto state = [](Bytes values) {
    Bytes m = EncodeMessage(MessageCode::State, {std::int32_t{2001}});
    m[1] = 3;  // the count, with the values appended below
    m.insert(m.end(), values.begin(), values.end());
    return m;
  };
  // Some of these are good values in a shape the shortcut does not take, such as the packed outer
  // array, which starts with tag 12 instead of 10. Others hide the fault inside the values, such
  // as a map with the key k twice, so the shortcut has to walk them to the end and not just look
  // at the first tag.
  const struct {
    const char* name;
    Bytes bytes;
  } cases[] = {
      {"another code", EncodeMessage(MessageCode::Destroy, {std::int32_t{2001}})},
      {"the message's own array packed",
       Encode(Value(Array{std::uint8_t(MessageCode::State), 2001, Array{1}}))},
      {"a view id of another type", EncodeMessage(MessageCode::State, {std::int64_t{2001}, Array{1}})},
      {"values that are not an array", state(Encode(Value(1.0f)))},
      {"no values", state({})},
      {"values cut short", state({13, 2, 0, 0, 0x80, 0x3f})},
      {"invalid UTF-8 inside", state({12, 1, 0x08, 1, 0xff})},
      {"bytes after the values", state({13, 1, 0, 0, 0x80, 0x3f, 0})},
      {"a map key repeated inside", state({12, 1, 0x0b, 2, 1, 'k', 0, 1, 'k', 1})},
  };
  // The default limits apply, so these small inputs are refused for their shape and not for their
  // size.
  for (const auto& c : cases) EXPECT_FALSE(ReadStateMessage(c.bytes, WireLimits{})) << c.name;
}

// Holds a value and not bytes: it encodes without trouble, and the fault lies in what it means as
// a message.
struct BadMessage {
  const char* name;
  Value value;
};

// The wire format is valid in every case, so the refusal has to come from the message layer: the
// code must be a known byte, and the arguments must fit that code in number and type.
TEST(Protocol, RejectsMessagesOfTheWrongShape) {
  const BadMessage cases[] = {
      {"not an array", Value(3)},
      {"empty array", Value(Array{})},
      {"code is not a byte", Value(Array{Value(1), Value("x")})},
      {"unknown code", Value(Array{Value(std::uint8_t{200})})},
      {"too few arguments", Value(Array{Value(std::uint8_t(MessageCode::JoinRoom))})},
      {"too many arguments", Value(Array{Value(std::uint8_t(MessageCode::JoinLobby)), Value(1)})},
      {"wrong argument type", Value(Array{Value(std::uint8_t(MessageCode::JoinRoom)), Value(5)})},
      {"null where a value is required", Value(Array{Value(std::uint8_t(MessageCode::Destroy)), Value()})},
  };
  for (const BadMessage& c : cases) {
    Result<Message> m = DecodeMessage(Encode(c.value), WireLimits{});
    EXPECT_FALSE(m.Ok()) << c.name;
    EXPECT_FALSE(m.Error().empty()) << c.name;
  }
}

// Each byte differs from the others, counting up from 0xa0, so a ticket that comes back shifted,
// reordered or cut cannot compare equal.
Ticket SomeTicket() {
  Ticket t;
  for (std::size_t i = 0; i < t.bits.size(); ++i) t.bits[i] = static_cast<std::uint8_t>(0xa0 + i);
  return t;
}

// Puts the code in front of any argument list, fitting or not. Passed through Encode it becomes a
// packed array, so the good cases built with it also show that DecodeMessage reads that form and
// not only the one EncodeMessage writes.
Value Raw(MessageCode code, Array args) {
  args.insert(args.begin(), Value(static_cast<std::uint8_t>(code)));
  return Value(std::move(args));
}

TEST(Protocol, RedirectRoundTrips) {
  const Redirect sent{MessageCode::JoinRandomRoom, "node-b.local", 29751, SomeTicket(), "Harbour 7"};
  Result<Message> m = DecodeMessage(sent.Encode(), ServerMessageLimits());
  ASSERT_TRUE(m.Ok()) << m.Error();
  // The code is settled first, because FromMessage reads the arguments as those of a Redirect.
  ASSERT_EQ(m->code, MessageCode::Redirect);
  const Redirect got = Redirect::FromMessage(*m);
  EXPECT_EQ(got.operation, sent.operation);
  EXPECT_EQ(got.host, sent.host);
  EXPECT_EQ(got.port, sent.port);
  EXPECT_TRUE(got.ticket == sent.ticket);
  EXPECT_EQ(got.room, sent.room);
}

// Each room operation carries its ticket last; a sender that has none may leave the slot out.
TEST(Protocol, RoomOperationsCarryAnOptionalTicketInTheirLastSlot) {
  const Value ticket = TicketValue(SomeTicket());
  // withTicket is the full argument list, and leastArgs is how many of its leading arguments a
  // sender must give.
  struct Case {
    MessageCode op;
    Array withTicket;
    std::size_t leastArgs;
  };
  // JoinRandomRoom can be sent with no arguments at all, while the others need everything up to
  // the ticket.
  const Case cases[] = {
      {MessageCode::CreateRoom, {"r", Map{}, ticket}, 2},
      {MessageCode::JoinRoom, {"r", ticket}, 1},
      {MessageCode::RejoinRoom, {"r", Bytes(16, 1), ticket}, 2},
      {MessageCode::JoinRandomRoom, {"r", ticket}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(MessageCodeName(c.op));
    EXPECT_TRUE(IsRoomOperation(c.op));
    // The index counts arguments without the code, so CreateRoom with its three arguments has its
    // ticket at 2.
    const std::size_t slot = TicketArgIndex(c.op);
    EXPECT_EQ(slot, c.withTicket.size() - 1);
    Result<Message> full = DecodeMessage(Encode(Raw(c.op, c.withTicket)), WireLimits{});
    ASSERT_TRUE(full.Ok()) << full.Error();
    std::optional<Ticket> got = TicketArg(*full, slot);
    ASSERT_TRUE(got.has_value());
    EXPECT_TRUE(*got == SomeTicket());

    // Cut to the required arguments: CreateRoom keeps two of three, JoinRandomRoom none of two.
    Array shortest(c.withTicket.begin(), c.withTicket.begin() + static_cast<std::ptrdiff_t>(c.leastArgs));
    Result<Message> bare = DecodeMessage(Encode(Raw(c.op, shortest)), WireLimits{});
    ASSERT_TRUE(bare.Ok()) << bare.Error();
    ASSERT_EQ(bare->args.size(), c.withTicket.size());  // left-out slots read as null
    EXPECT_FALSE(TicketArg(*bare, slot).has_value());
    // With nothing required there is no shorter list to try, and stepping back from the end of an
    // empty array would be invalid.
    if (c.leastArgs > 0) {
      Array tooShort(shortest.begin(), shortest.end() - 1);
      EXPECT_FALSE(DecodeMessage(Encode(Raw(c.op, tooShort)), WireLimits{}).Ok());
    }
    // Even a null past the last slot counts as an argument too many.
    Array tooLong = c.withTicket;
    tooLong.push_back(Value());
    EXPECT_FALSE(DecodeMessage(Encode(Raw(c.op, tooLong)), WireLimits{}).Ok());
  }
  EXPECT_FALSE(IsRoomOperation(MessageCode::LeaveRoom));
}

TEST(Protocol, RejectsMalformedTicketsAndRedirects) {
  const Value ticket = TicketValue(SomeTicket());
  // Takes every field, so a case can spoil one and keep the others good; a refusal then points at
  // that field.
  const auto redirect = [&](Value op, Value host, Value port, Value t, Value room) {
    return Raw(MessageCode::Redirect,
               {std::move(op), std::move(host), std::move(port), std::move(t), std::move(room)});
  };
  const Value join(static_cast<std::uint8_t>(MessageCode::JoinRoom));
  WireLimits limits;
  // The numbers sit right beside the valid ones: tickets of 15 and 17 bytes around the 16
  // required, ports 0 and 65536 around the range 1 to 65535. The ticket sent as text has sixteen
  // characters, so only its type is wrong, and the long host is one byte over the text limit.
  const BadMessage cases[] = {
      {"short ticket", Raw(MessageCode::JoinRoom, {"r", Bytes(15, 0)})},
      {"long ticket", Raw(MessageCode::JoinRoom, {"r", Bytes(17, 0)})},
      {"ticket as text", Raw(MessageCode::CreateRoom, {"r", Map{}, "0123456789abcdef"})},
      {"join random room as a number", Raw(MessageCode::JoinRandomRoom, {7, ticket})},
      {"redirect without a ticket", redirect(join, "h", 1, Value(), "r")},
      {"redirect to port 0", redirect(join, "h", 0, ticket, "r")},
      {"redirect past port 65535", redirect(join, "h", 65536, ticket, "r")},
      {"redirect answering a non-room operation",
       redirect(Value(static_cast<std::uint8_t>(MessageCode::LeaveRoom)), "h", 1, ticket, "r")},
      {"redirect without its room", Raw(MessageCode::Redirect, {join, "h", 1, ticket})},
      {"redirect host over the text limit",
       redirect(join, std::string(limits.maxTextBytes + 1, 'h'), 1, ticket, "r")},
  };
  for (const BadMessage& c : cases) {
    Result<Message> m = DecodeMessage(Encode(c.value), limits);
    EXPECT_FALSE(m.Ok()) << c.name;
    EXPECT_FALSE(m.Error().empty()) << c.name;
  }
}

TEST(Protocol, OptionalArgumentsAcceptNull) {
  // The same null is refused as the argument of Destroy; here the slot is optional, and it must
  // stay null rather than turn into empty text.
  Result<Message> m = DecodeMessage(EncodeMessage(MessageCode::CreateRoom, {Value(), Map{}}), WireLimits{});
  ASSERT_TRUE(m.Ok()) << m.Error();
  EXPECT_EQ(m->code, MessageCode::CreateRoom);
  EXPECT_TRUE(m->args[0].IsNull());
}

}  // namespace
}  // namespace platform::net
