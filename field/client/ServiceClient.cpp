#include "client/ServiceClient.h"

namespace Tqn::Ipc {

QByteArray requestAnswer(uint16_t id, const QByteArray& payload)
{
    MessageQueue::Impl* endpoint = MessageQueue::instance();
    if (!endpoint || !endpoint->isConnected())
        throw std::runtime_error(kNotConnected);
    return endpoint->requestPayload(id, payload);
}

QByteArray requestExactAnswer(uint16_t id, std::size_t size, const QByteArray& payload)
{
    QByteArray answer = requestAnswer(id, payload);
    if (std::size_t(answer.size()) != size)
        throw std::runtime_error(kCannotDeserialize);
    return answer;
}

bool requestBool(uint16_t id)
{
    return requestValue<bool>(id);
}

int32_t requestInt(uint16_t id)
{
    return requestValue<int32_t>(id);
}

QString requestString(uint16_t id)
{
    return requestValue<QString>(id);
}

bool requestBoolString(uint16_t id, QString& text)
{
    bool result = false;
    requestInto(id, {}, result, text);
    return result;
}

bool requestByteArray(uint16_t id, QByteArray& bytes)
{
    bool result = false;
    requestInto(id, {}, result, bytes);
    return result;
}

bool requestBoolWithByte(uint16_t id, uint8_t value)
{
    return requestValue<bool>(id, encodeValues(value));
}

bool requestBoolWithInt(uint16_t id, int32_t value)
{
    return requestValue<bool>(id, encodeValues(value));
}

bool requestBoolWithTwoInts(uint16_t id, int32_t first, int32_t second)
{
    return requestValue<bool>(id, encodeValues(first, second));
}

bool requestWithByteArray(uint16_t id, const QByteArray& bytes)
{
    return requestValue<bool>(id, encodeByteArray(bytes));
}

uint16_t requestUShort(uint16_t id)
{
    return requestValue<uint16_t>(id);
}

bool requestBoolWithUShort(uint16_t id, uint16_t value)
{
    return requestValue<bool>(id, encodeValues(value));
}

int32_t requestIntWithString(uint16_t id, const QString& text)
{
    return requestValue<int32_t>(id, encodeString(text));
}

bool requestBoolWithTwoStrings(uint16_t id, const QString& first, const QString& second)
{
    return requestValue<bool>(id, encodeValues(first, second));
}

bool requestBoolWithIntAndByte(uint16_t id, int32_t value, uint8_t byte)
{
    return requestValue<bool>(id, encodeValues(value, byte));
}

bool isConnected()
{
    const MessageQueue::Impl* endpoint = MessageQueue::instance();
    return endpoint && endpoint->isConnected();
}

namespace {

bool postPayload(uint16_t id, const QByteArray& payload)
{
    MessageQueue::Impl* endpoint = MessageQueue::instance();
    if (!endpoint || !endpoint->isConnected())
        return false;
    return endpoint->post(id, payload);
}

} // namespace

bool post(uint16_t id)
{
    return postPayload(id, {});
}

bool postByte(uint16_t id, uint8_t value)
{
    return postPayload(id, encodeValues(value));
}

bool postInt(uint16_t id, int32_t value)
{
    return postPayload(id, encodeValues(value));
}

bool postString(uint16_t id, const QString& text)
{
    return postPayload(id, encodeString(text));
}

bool postTwoInts(uint16_t id, int32_t first, int32_t second)
{
    return postPayload(id, encodeValues(first, second));
}

bool postStringAndByte(uint16_t id, const QString& text, uint8_t byte)
{
    return postPayload(id, encodeValues(text, byte));
}

bool postStringList(uint16_t id, const QStringList& list)
{
    return postPayload(id, encodeStringList(list));
}

void connectToServer(HandlerTable& table, const ChannelOptions& options)
{
    MessageQueue::connectClient(table, options);
}

} // namespace Tqn::Ipc
