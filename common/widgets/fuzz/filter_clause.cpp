// Filter clauses arrive as bytes from the other program: any bytes must read or be refused,
// and what reads must write back to bytes that read to the same clause.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "widgets/db/SqlStatements.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const auto clause = Tqn::FilterClause::fromByteArray(bytes);
    if (!clause)
        return 0;
    const QByteArray once = clause->toBytes();
    const auto again = Tqn::FilterClause::fromByteArray(once);
    if (!again || again->toBytes() != once)
        std::abort();
    return 0;
}
