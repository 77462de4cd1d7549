#pragma once
// The text source of the DXF reader.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

#include <QtCore/QByteArray>
#include <QtCore/QString>

namespace Tqn {

class AsciiReader {
public:
    // Fills buf with up to capacity bytes: the count, 0 at the end, negative on error.
    virtual int read(char* buf, int capacity) = 0;
    // Called as the reader goes; false stops it.
    virtual bool progress(qint64 bytes, qint64 line);
    virtual ~AsciiReader();
};

// Reads bytes held by the caller (not copied; they must outlive the reader).
class MemoryAsciiReader : public AsciiReader {
public:
    MemoryAsciiReader(const char* data, size_t size)
        : m_data(data)
        , m_size(data ? size : 0)
    {
    }
    explicit MemoryAsciiReader(const QByteArray& bytes)
        : m_data(bytes.constData())
        , m_size(static_cast<size_t>(bytes.size()))
    {
    }
    int read(char* buf, int capacity) override;

private:
    const char* m_data;
    size_t m_size;
    size_t m_pos = 0;
};

// Reads a file; isOpen() tells whether it could be opened.
class FileAsciiReader : public AsciiReader {
public:
    explicit FileAsciiReader(const QString& path);

    bool isOpen() const { return m_file != nullptr; }
    int read(char* buf, int capacity) override;

private:
    struct Closer {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    std::unique_ptr<std::FILE, Closer> m_file;
};

} // namespace Tqn
