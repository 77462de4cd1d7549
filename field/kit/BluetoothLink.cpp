#include "kit/BluetoothLink.h"

#include <bluetooth/bluetooth.h>
#include <bluetooth/hci.h>
#include <bluetooth/hci_lib.h>
#include <bluetooth/rfcomm.h>
#include <bluetooth/sdp.h>
#include <bluetooth/sdp_lib.h>

#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace Kit {

std::string frameMessage(std::string_view message)
{
    if (message.empty() || message.size() > kMaxFrameBytes)
        return {};
    const auto size = static_cast<uint32_t>(message.size());
    std::string framed;
    framed.reserve(kFrameHeaderBytes + message.size());
    framed.push_back(char(size >> 24));
    framed.push_back(char(size >> 16));
    framed.push_back(char(size >> 8));
    framed.push_back(char(size));
    framed.append(message);
    return framed;
}

bool FrameReader::feed(const char* data, size_t size, const std::function<void(std::string&&)>& onFrame)
{
    if (m_broken)
        return false;
    m_buffer.append(data, size);
    size_t start = 0;
    while (m_buffer.size() - start >= kFrameHeaderBytes) {
        const auto* head = reinterpret_cast<const unsigned char*>(m_buffer.data() + start);
        const uint32_t length = uint32_t(head[0]) << 24 | uint32_t(head[1]) << 16 | uint32_t(head[2]) << 8 | head[3];
        if (length == 0 || length > kMaxFrameBytes) {
            m_broken = true;
            m_buffer.clear();
            return false;
        }
        if (m_buffer.size() - start - kFrameHeaderBytes < length)
            break;
        onFrame(m_buffer.substr(start + kFrameHeaderBytes, length));
        start += kFrameHeaderBytes + length;
    }
    m_buffer.erase(0, start);
    return true;
}

BluetoothLink::~BluetoothLink() = default;

namespace {

constexpr int kInquiryUnits = 8; // of 1.28 s
constexpr int kMaxResponses = 255;
constexpr int kNameTimeoutMs = 5000;

class BlueZLink : public BluetoothLink {
public:
    BlueZLink()
    {
        m_deviceId = ::hci_get_route(nullptr);
        if (m_deviceId < 0)
            throw std::runtime_error("no Bluetooth adapter");
        m_hci = ::hci_open_dev(m_deviceId);
        if (m_hci < 0)
            throw std::runtime_error("Bluetooth adapter cannot be opened");
    }
    ~BlueZLink() override
    {
        if (m_socket >= 0)
            ::close(m_socket);
        ::close(m_hci);
    }

    std::vector<std::string> scan() override
    {
        inquiry_info* found = nullptr;
        const int count = ::hci_inquiry(m_deviceId, kInquiryUnits, kMaxResponses, nullptr, &found, IREQ_CACHE_FLUSH);
        if (count < 0)
            throw std::runtime_error("Bluetooth inquiry failed");
        std::vector<std::string> names;
        m_addresses.clear();
        for (int i = 0; i < count; ++i) {
            std::array<char, 249> name {};
            if (::hci_read_remote_name(m_hci, &found[i].bdaddr, int(name.size()), name.data(), kNameTimeoutMs) < 0)
                continue;
            std::string text(name.data(), ::strnlen(name.data(), name.size()));
            if (text.empty() || m_addresses.count(text))
                continue;
            m_addresses.emplace(text, found[i].bdaddr);
            names.push_back(std::move(text));
        }
        ::bt_free(found);
        return names;
    }

    bool connect(const std::string& deviceName, const std::string& serviceName) override
    {
        if (m_socket >= 0 || serviceName.empty())
            return false;
        if (!m_addresses.count(deviceName)) {
            try {
                scan();
            }
            catch (const std::exception&) {
                return false;
            }
        }
        const auto it = m_addresses.find(deviceName);
        if (it == m_addresses.end())
            return false;
        const int channel = findChannel(it->second, serviceName);
        if (channel <= 0)
            return false;
        const int socket = ::socket(AF_BLUETOOTH, SOCK_STREAM | SOCK_CLOEXEC, BTPROTO_RFCOMM);
        if (socket < 0)
            return false;
        sockaddr_rc target {};
        target.rc_family = AF_BLUETOOTH;
        target.rc_channel = uint8_t(channel);
        bacpy(&target.rc_bdaddr, &it->second);
        if (::connect(socket, reinterpret_cast<const sockaddr*>(&target), sizeof target) < 0) {
            ::close(socket);
            return false;
        }
        m_socket = socket;
        m_connected = deviceName;
        return true;
    }

    int takeSocket() override
    {
        const int socket = m_socket;
        m_socket = -1;
        return socket;
    }

    std::string connectedDevice() const override { return m_connected; }

private:
    // The RFCOMM channel of the service with that name, 0 when the device offers none.
    static int findChannel(const bdaddr_t& address, const std::string& serviceName)
    {
        bdaddr_t any {};
        sdp_session_t* session = ::sdp_connect(&any, &address, SDP_RETRY_IF_BUSY);
        if (!session)
            return 0;
        uuid_t browse;
        ::sdp_uuid16_create(&browse, PUBLIC_BROWSE_GROUP);
        sdp_list_t* search = ::sdp_list_append(nullptr, &browse);
        uint32_t range = 0x0000ffff;
        sdp_list_t* attributes = ::sdp_list_append(nullptr, &range);
        sdp_list_t* records = nullptr;
        int channel = 0;
        if (::sdp_service_search_attr_req(session, search, SDP_ATTR_REQ_RANGE, attributes, &records) == 0) {
            for (sdp_list_t* r = records; r; r = r->next) {
                auto* record = static_cast<sdp_record_t*>(r->data);
                std::array<char, 256> name {};
                if (channel == 0 && ::sdp_get_service_name(record, name.data(), int(name.size())) == 0
                    && serviceName == name.data()) {
                    sdp_list_t* protocols = nullptr;
                    if (::sdp_get_access_protos(record, &protocols) == 0) {
                        channel = ::sdp_get_proto_port(protocols, RFCOMM_UUID);
                        for (sdp_list_t* p = protocols; p; p = p->next)
                            ::sdp_list_free(static_cast<sdp_list_t*>(p->data), nullptr);
                        ::sdp_list_free(protocols, nullptr);
                    }
                }
                ::sdp_record_free(record);
            }
            ::sdp_list_free(records, nullptr);
        }
        ::sdp_list_free(search, nullptr);
        ::sdp_list_free(attributes, nullptr);
        ::sdp_close(session);
        return channel;
    }

    int m_deviceId = -1;
    int m_hci = -1;
    int m_socket = -1;
    std::string m_connected;
    std::map<std::string, bdaddr_t> m_addresses;
};

} // namespace

std::unique_ptr<BluetoothLink> openBlueZLink()
{
    return std::make_unique<BlueZLink>();
}

} // namespace Kit
