#pragma once
// File permissions as they bind a workstation's user, for tests that run as the superuser (a
// container, a CI runner): while it lives, the thread that made it loses the overrides of file
// permissions from its effective set; they stay permitted and come back when it goes. A folder
// without write permission then refuses this thread as it refuses the shop's user.

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace TqnTest {

class PermissionsBind {
public:
    PermissionsBind()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        m_held = ::syscall(SYS_capget, &m_header, m_saved) == 0;
        if (!m_held)
            return;
        __user_cap_data_struct bound[2] = { m_saved[0], m_saved[1] };
        for (const int capability : { CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER })
            bound[capability / 32].effective &= ~(1u << (capability % 32));
        m_held = ::syscall(SYS_capset, &m_header, bound) == 0;
    }
    ~PermissionsBind()
    {
        if (m_held)
            (void)::syscall(SYS_capset, &m_header, m_saved);
    }
    PermissionsBind(const PermissionsBind&) = delete;
    PermissionsBind& operator=(const PermissionsBind&) = delete;
    // Whether the overrides were dropped (or were never held).
    bool held() const { return m_held; }

private:
    __user_cap_header_struct m_header {};
    __user_cap_data_struct m_saved[2] {};
    bool m_held = false;
};

} // namespace TqnTest
