#pragma once
// What the remote-operation tests share: the address of a PC or a device on plain sockets.

#include <arpa/inet.h>
#include <netinet/in.h>

#include <cstdint>

namespace RemoteTest {

inline sockaddr_in addressOf(const char* address, uint16_t port)
{
    sockaddr_in a {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &a.sin_addr);
    return a;
}

} // namespace RemoteTest
