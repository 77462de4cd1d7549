#include "smartpen/HexCode.h"

#include "base/Exceptions.h"

#include <algorithm>

namespace Manager {

void HexCode::clear()
{
    m_blocks.clear();
    startAddress = 0;
}

const HexBlock& HexCode::operator[](int index) const
{
    if (index < 0 || index >= count())
        throw Ulv::IndexOutOfBoundsException("HexCode::operator[]");
    return m_blocks[std::size_t(index)];
}

uint64_t HexCode::endAddress() const
{
    uint64_t end = 0;
    for (const HexBlock& block : m_blocks)
        end = std::max(end, block.end());
    return end;
}

int HexCode::blockCount() const
{
    return int(endAddress() / kBlockWords + 1);
}

} // namespace Manager
