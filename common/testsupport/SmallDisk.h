#pragma once
// A small file system of its own (a tmpfs) mounted on a folder of a test, gone with the object:
// a disk that fills up for real, and that can be made read-only as a share mounted so is. Only
// the superuser mounts; elsewhere the object says why not, and the test skips.

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace TqnTest {

class SmallDisk {
public:
    explicit SmallDisk(std::filesystem::path where, const char* size = "4m")
        : m_where(std::move(where))
    {
        std::filesystem::create_directories(m_where);
        if (::geteuid() != 0) {
            m_why = "mounting a small file system needs root";
            return;
        }
        const std::string options = std::string("size=") + size + ",mode=0755";
        if (::mount("tmpfs", m_where.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            m_why = std::string("tmpfs could not be mounted: ") + std::strerror(errno);
            return;
        }
        m_mounted = true;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            ::umount2(m_where.c_str(), MNT_DETACH);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool mounted() const { return m_mounted; }
    const std::string& why() const { return m_why; }
    const std::filesystem::path& path() const { return m_where; }

    // Fills what is left with one hidden file until the file system refuses a byte more; an
    // empty file still fits (a tmpfs counts blocks, not names).
    bool fill() const
    {
        const int fd = ::open(filler().c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (fd < 0)
            return false;
        const std::vector<char> block(64 * 1024, 'x');
        bool full = false;
        for (size_t size = block.size(); size > 0;) {
            const ssize_t n = ::write(fd, block.data(), size);
            if (n < 0 && errno == ENOSPC) {
                if (size == 1) {
                    full = true;
                    break;
                }
                size /= 2; // the last free bytes in ever smaller pieces
            }
            else if (n < 0) {
                break;
            }
        }
        ::close(fd);
        return full;
    }
    // Room again, as a shop that deleted some files has.
    void free() const { std::filesystem::remove(filler()); }
    // The whole file system read-only, as a share mounted so (every write answers EROFS), or
    // writable again. Refused while a file on it is open for writing.
    bool setReadOnly(bool readOnly) const
    {
        const unsigned long flags = MS_REMOUNT | MS_NOSUID | MS_NODEV | (readOnly ? MS_RDONLY : 0);
        return m_mounted && ::mount(nullptr, m_where.c_str(), nullptr, flags, nullptr) == 0;
    }

private:
    std::filesystem::path filler() const { return m_where / ".filler"; }

    std::filesystem::path m_where;
    std::string m_why;
    bool m_mounted = false;
};

} // namespace TqnTest
