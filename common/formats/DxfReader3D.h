#pragma once
// A streaming reader of text DXF (R12 to current versions) that hands layers,
// blocks and planar geometry to a DxfBuilder3D. The file is read through a
// fixed buffer, never held whole; bad input ends in a DxfReadError naming the
// line, or in a reported skip of the entity that carries it.

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace Tqn {

class AsciiReader;
class DxfBuilder3D;

class DxfReadError : public std::runtime_error {
public:
    DxfReadError(const std::string& message, int64_t line, int64_t offset)
        : std::runtime_error(message)
        , m_line(line)
        , m_offset(offset)
    {
    }
    int64_t line() const { return m_line; } // 1-based, 0 when the file had none
    int64_t offset() const { return m_offset; } // byte offset of that line

private:
    int64_t m_line;
    int64_t m_offset;
};

struct DxfReadWarning {
    int64_t line = 0;
    std::string message;
};

// Millimetres per unit of a $INSUNITS code 1..20, 0 for any other code.
double dxfUnitsToMillimetres(int insunits);

class DxfReader3D {
public:
    enum class Result { Ok = 0, Cancelled = 1, SourceError = 2 };

    // Longest line accepted; no DXF value comes near it.
    static constexpr int kMaxLineLength = 256 * 1024;
    // Warnings kept in full; later ones are only counted.
    static constexpr int kMaxWarnings = 1000;

    DxfReader3D(AsciiReader* source, DxfBuilder3D* builder);
    ~DxfReader3D();
    DxfReader3D(const DxfReader3D&) = delete;
    DxfReader3D& operator=(const DxfReader3D&) = delete;

    // Ok, Cancelled when progress asked to stop, SourceError when the source
    // failed. Throws DxfReadError ("Not a DXF file", "Premature End of File",
    // ...) for malformed input.
    [[nodiscard]] Result read();

    // Entities left out with the reason (non-finite numbers, zero radius, a
    // block inserting itself, ...).
    const std::vector<DxfReadWarning>& warnings() const;
    int64_t warningCount() const;
    // Entity types this reader does not import, with how often each was met.
    const std::vector<std::pair<std::string, int64_t>>& skippedEntities() const;
    // $ACADVER of the file, empty when it had none.
    const std::string& version() const;
    // Millimetres per drawing unit used, 0 before the first entity.
    double unitFactor() const;

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};

} // namespace Tqn
