#pragma once
// The client side of the message channel: requests that wait for their answer, posts that do
// not, and the decoding of answers and events. Everything goes through the process-wide client
// endpoint of the channel; its payload codecs do the encoding.
//
// Answers and events are outside input: every value is read against the bytes that remain, a
// declared length beyond the payload ends the decode, and reference arguments are assigned only
// after the whole answer decoded.

#include "ipc/IpcCommon.h"
#include "ipc/MessageIds.h"
#include "ipc/MessageQueue.h"
#include "ipc/PayloadCodec.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtCore/QStringList>

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <tuple>
#include <type_traits>
#include <utility>

namespace Tqn::Ipc {

// --- Values in order ----------------------------------------------------------------------------
inline bool readValue(PayloadReader& in, bool& v)
{
    return in.readBool(v);
}
inline bool readValue(PayloadReader& in, uint8_t& v)
{
    return in.readU8(v);
}
inline bool readValue(PayloadReader& in, uint16_t& v)
{
    return in.readU16(v);
}
inline bool readValue(PayloadReader& in, int16_t& v)
{
    return in.readI16(v);
}
inline bool readValue(PayloadReader& in, int32_t& v)
{
    return in.readI32(v);
}
inline bool readValue(PayloadReader& in, uint64_t& v)
{
    return in.readU64(v);
}
inline bool readValue(PayloadReader& in, double& v)
{
    return in.readDouble(v);
}
inline bool readValue(PayloadReader& in, QString& v)
{
    return in.readString(v);
}
inline bool readValue(PayloadReader& in, QByteArray& v)
{
    return in.readByteArray(v);
}
inline bool readValue(PayloadReader& in, QStringList& v)
{
    return in.readStringList(v);
}

// Reads the values in order and stops at the first that does not fit: the values after it keep
// what they held, so an event's zero-initialised values stay zero.
template <class... T> bool readValues(PayloadReader& in, T&... values)
{
    return (readValue(in, values) && ...);
}

inline void writeValue(PayloadWriter& out, bool v)
{
    out.writeBool(v);
}
inline void writeValue(PayloadWriter& out, uint8_t v)
{
    out.writeU8(v);
}
inline void writeValue(PayloadWriter& out, uint16_t v)
{
    out.writeU16(v);
}
inline void writeValue(PayloadWriter& out, int32_t v)
{
    out.writeI32(v);
}
inline void writeValue(PayloadWriter& out, double v)
{
    out.writeDouble(v);
}
inline void writeValue(PayloadWriter& out, const QString& v)
{
    out.writeString(v);
}
inline void writeValue(PayloadWriter& out, const QByteArray& v)
{
    out.writeByteArray(v);
}
inline void writeValue(PayloadWriter& out, const QStringList& v)
{
    out.writeStringList(v);
}

// A payload of the values in order.
template <class... T> QByteArray encodeValues(const T&... values)
{
    PayloadWriter out;
    (writeValue(out, values), ...);
    return out.take();
}

// --- Encoding ------------------------------------------------------------------------------------
// The payloads of the variable kinds; the endpoint sends them inline up to 52 bytes and through
// a shared block beyond.
inline QByteArray encodeString(const QString& text)
{
    return encodeValues(text);
}
inline QByteArray encodeByteArray(const QByteArray& bytes)
{
    return encodeValues(bytes);
}
inline QByteArray encodeStringList(const QStringList& list)
{
    return encodeValues(list);
}

// --- Decoding ------------------------------------------------------------------------------------
// The payload of a received message (inline or from its block), read in order; false when it is
// too short or its block cannot be read. Outputs are assigned only on success.
template <class... T> bool decodeMessage(const Message& message, std::size_t length, T&... out)
{
    const auto received = ReceivedPayload::open(message, length);
    if (!received)
        return false;
    PayloadReader in = received->reader();
    std::tuple<T...> values {};
    if (!std::apply([&in](auto&... v) { return readValues(in, v...); }, values))
        return false;
    std::tie(out...) = std::move(values);
    return true;
}
inline bool decodeBool(const Message& message, std::size_t length, bool& out)
{
    return decodeMessage(message, length, out);
}
inline bool decodeInt(const Message& message, std::size_t length, int32_t& out)
{
    return decodeMessage(message, length, out);
}
inline bool decodeString(const Message& message, std::size_t length, QString& out)
{
    return decodeMessage(message, length, out);
}
inline bool decodeBoolString(const Message& message, std::size_t length, bool& flag, QString& text)
{
    return decodeMessage(message, length, flag, text);
}

// An event's values: what a short payload does not carry stays zero (empty); false when the
// payload's block cannot be read at all.
template <class... T> bool decodeEvent(const Message& message, std::size_t length, T&... out)
{
    const auto received = ReceivedPayload::open(message, length);
    if (!received)
        return false;
    PayloadReader in = received->reader();
    readValues(in, out...);
    return true;
}

// --- Requests ------------------------------------------------------------------------------------
// Requests and posts name their message by its scoped id (EncoderMsg::SelectedPen), never by
// its number.
//
// The answer's payload to one request: "Not connected", "Response timeout", "Invalid response"
// and "Cannot deserialize result message parameter." as std::runtime_error.
QByteArray requestAnswer(MessageId id, const QByteArray& payload = {});

// An answer's payload read into the given values; all or none are assigned.
template <class... T> bool decodeAnswer(const QByteArray& answer, T&... out)
{
    PayloadReader in(answer);
    std::tuple<T...> values {};
    if (!std::apply([&in](auto&... v) { return readValues(in, v...); }, values))
        return false;
    std::tie(out...) = std::move(values);
    return true;
}

// A request whose answer is read into the given values; all or none are assigned.
template <class... T> void requestInto(MessageId id, const QByteArray& payload, T&... out)
{
    if (!decodeAnswer(requestAnswer(id, payload), out...))
        throw std::runtime_error(kCannotDeserialize);
}
// A request whose answer must have exactly `size` payload bytes; "Cannot deserialize result
// message parameter." for a shorter or a longer one.
QByteArray requestExactAnswer(MessageId id, std::size_t size, const QByteArray& payload = {});

// The payload bytes of a value of fixed size.
template <class T> constexpr std::size_t wireSize()
{
    static_assert(std::is_arithmetic_v<T>, "a value of fixed size");
    return std::is_same_v<T, bool> ? 1 : sizeof(T);
}

// A request whose answer is exactly the given values of fixed size, read into them; "Cannot
// deserialize result message parameter." for a shorter or a longer one.
template <class... T> void requestIntoExact(MessageId id, const QByteArray& payload, T&... out)
{
    if (!decodeAnswer(requestExactAnswer(id, (wireSize<T>() + ... + 0), payload), out...))
        throw std::runtime_error(kCannotDeserialize);
}

// A request with a single answer value.
template <class R> R requestValue(MessageId id, const QByteArray& payload = {})
{
    R result {};
    requestInto(id, payload, result);
    return result;
}

bool requestBool(MessageId id);
int32_t requestInt(MessageId id);
QString requestString(MessageId id);
bool requestBoolString(MessageId id, QString& text);
bool requestByteArray(MessageId id, QByteArray& bytes);
bool requestBoolWithByte(MessageId id, uint8_t value);
bool requestBoolWithInt(MessageId id, int32_t value);
bool requestBoolWithTwoInts(MessageId id, int32_t first, int32_t second);
bool requestWithByteArray(MessageId id, const QByteArray& bytes);
uint16_t requestUShort(MessageId id);
bool requestBoolWithUShort(MessageId id, uint16_t value);
int32_t requestIntWithString(MessageId id, const QString& text);
bool requestBoolWithTwoStrings(MessageId id, const QString& first, const QString& second);
bool requestBoolWithIntAndByte(MessageId id, int32_t value, uint8_t byte);

// --- Posts -------------------------------------------------------------------------------------
// True when a post may go: a process-wide endpoint in the connected state.
bool isConnected();
// Each sends at priority 0 and returns whether it went; while not connected nothing is sent.
bool post(MessageId id);
bool postByte(MessageId id, uint8_t value);
bool postInt(MessageId id, int32_t value);
bool postString(MessageId id, const QString& text);
bool postTwoInts(MessageId id, int32_t first, int32_t second);
bool postStringAndByte(MessageId id, const QString& text, uint8_t byte);
bool postStringList(MessageId id, const QStringList& list);
// A number as it came from outside (a console command), posted as it is, registered or not.
bool postWire(uint16_t wire, const QByteArray& payload = {});

// --- Connection --------------------------------------------------------------------------------
// Opens the host's queues, takes over the table (leaving it empty), starts the reader and greets
// the host; "Cannot connect to server" with nothing left behind when no answer comes in time.
void connectToServer(HandlerTable& table, const ChannelOptions& options = ChannelOptions::fromEnvironment());

} // namespace Tqn::Ipc
