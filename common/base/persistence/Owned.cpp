#include "base/persistence/Owned.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "base/text/Text.h"

namespace Ulv::detail {

namespace {

// Reads nest only as deep as documents hold documents; a few entries at most.
thread_local std::vector<uint64_t> t_activeReads;

std::atomic<uint64_t> g_lastRead { 0 };

} // namespace

uint64_t beginReadOwnership()
{
    uint64_t read = 0;
    while (read == 0)
        read = g_lastRead.fetch_add(1, std::memory_order_relaxed) + 1;
    t_activeReads.push_back(read);
    return read;
}

void endReadOwnership(uint64_t read) noexcept
{
    const auto it = std::find(t_activeReads.begin(), t_activeReads.end(), read);
    if (it != t_activeReads.end())
        t_activeReads.erase(it);
}

bool readStillOwns(uint64_t read) noexcept
{
    if (read == 0)
        return false;
    return std::find(t_activeReads.begin(), t_activeReads.end(), read) != t_activeReads.end();
}

char16_t* copyText(const char16_t* text)
{
    return text != nullptr ? Ulv::wcsdup(text) : nullptr;
}

void deleteText(char16_t* text) noexcept
{
    delete[] text;
}

} // namespace Ulv::detail
