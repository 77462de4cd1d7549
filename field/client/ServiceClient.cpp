/*
 * Turns typed calls into payloads for the process-wide client endpoint and turns its answers back
 * into values. Requests funnel through requestAnswer, which throws when there is no connection, so
 * a returned false or 0 is what the host answered. Posts funnel through postWire, which reports
 * the same condition as false. No state is kept here: each call looks up the endpoint anew, and
 * connectToServer has to succeed before anything can be sent.
 */
#include "client/ServiceClient.h"

namespace Tqn::Ipc {

QByteArray requestAnswer(MessageId id, const QByteArray& payload)
{
    MessageQueue::Impl* endpoint = MessageQueue::instance();
    if (!endpoint || !endpoint->isConnected())
        throw std::runtime_error(kNotConnected);
    return endpoint->requestPayload(id.wire(), payload);
}

QByteArray requestExactAnswer(MessageId id, std::size_t size, const QByteArray& payload)
{
    QByteArray answer = requestAnswer(id, payload);
    // decodeAnswer ignores bytes left over after the last value, so a longer answer is caught only
    // here. For a bool and three doubles, requestIntoExact passes 1 + 3 * 8 = 25, and 24 or 26
    // bytes both throw.
    if (std::size_t(answer.size()) != size)
        throw std::runtime_error(kCannotDeserialize);
    return answer;
}

bool requestBool(MessageId id)
{
    return requestValue<bool>(id);
}

int32_t requestInt(MessageId id)
{
    return requestValue<int32_t>(id);
}

QString requestString(MessageId id)
{
    return requestValue<QString>(id);
}

bool requestBoolString(MessageId id, QString& text)
{
    bool result = false;
    // The flag precedes the text in the answer. If either does not decode this throws, and the
    // caller's text keeps its old value.
    requestInto(id, {}, result, text);
    return result;
}

bool requestByteArray(MessageId id, QByteArray& bytes)
{
    bool result = false;
    requestInto(id, {}, result, bytes);
    return result;
}

bool requestBoolWithByte(MessageId id, uint8_t value)
{
    // The argument's type picks the writeValue overload and so the width on the wire: a uint8_t
    // goes as one byte, whereas an int32_t would take four.
    return requestValue<bool>(id, encodeValues(value));
}

bool requestBoolWithInt(MessageId id, int32_t value)
{
    return requestValue<bool>(id, encodeValues(value));
}

bool requestBoolWithTwoInts(MessageId id, int32_t first, int32_t second)
{
    return requestValue<bool>(id, encodeValues(first, second));
}

bool requestWithByteArray(MessageId id, const QByteArray& bytes)
{
    return requestValue<bool>(id, encodeByteArray(bytes));
}

uint16_t requestUShort(MessageId id)
{
    return requestValue<uint16_t>(id);
}

bool requestBoolWithUShort(MessageId id, uint16_t value)
{
    return requestValue<bool>(id, encodeValues(value));
}

int32_t requestIntWithString(MessageId id, const QString& text)
{
    return requestValue<int32_t>(id, encodeString(text));
}

bool requestBoolWithTwoStrings(MessageId id, const QString& first, const QString& second)
{
    return requestValue<bool>(id, encodeValues(first, second));
}

bool requestBoolWithIntAndByte(MessageId id, int32_t value, uint8_t byte)
{
    return requestValue<bool>(id, encodeValues(value, byte));
}

bool isConnected()
{
    const MessageQueue::Impl* endpoint = MessageQueue::instance();
    return endpoint && endpoint->isConnected();
}

bool postWire(uint16_t wire, const QByteArray& payload)
{
    MessageQueue::Impl* endpoint = MessageQueue::instance();
    // Checked before the endpoint is used, since instance() may give null.
    if (!endpoint || !endpoint->isConnected())
        return false;
    return endpoint->post(wire, payload);
}

namespace {

bool postPayload(MessageId id, const QByteArray& payload)
{
    return postWire(id.wire(), payload);
}

} // namespace

bool post(MessageId id)
{
    return postPayload(id, {});
}

bool postByte(MessageId id, uint8_t value)
{
    return postPayload(id, encodeValues(value));
}

bool postInt(MessageId id, int32_t value)
{
    return postPayload(id, encodeValues(value));
}

bool postString(MessageId id, const QString& text)
{
    return postPayload(id, encodeString(text));
}

bool postTwoInts(MessageId id, int32_t first, int32_t second)
{
    return postPayload(id, encodeValues(first, second));
}

bool postStringAndByte(MessageId id, const QString& text, uint8_t byte)
{
    return postPayload(id, encodeValues(text, byte));
}

bool postStringList(MessageId id, const QStringList& list)
{
    return postPayload(id, encodeStringList(list));
}

void connectToServer(HandlerTable& table, const ChannelOptions& options)
{
    // Handlers must be registered before this call, because the table is handed over here.
    MessageQueue::connectClient(table, options);
}

} // namespace Tqn::Ipc
