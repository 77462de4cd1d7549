#include "base/streams/FileStream.h"

#include <sys/stat.h>

#include "base/Exceptions.h"

namespace Ulv {

StdioReader::StdioReader(FILE* file, bool ownsFile)
    : m_file(file)
    , m_owns(ownsFile)
{
    if (file == nullptr)
        throw NullPointerException("StdioReader file == NULL");
}

StdioReader::~StdioReader()
{
    if (m_owns && m_file != nullptr)
        std::fclose(m_file);
}

bool StdioReader::isEof() const
{
    return m_file == nullptr || isAborted() || std::feof(m_file) != 0 || std::ferror(m_file) != 0;
}

int32_t StdioReader::read(void* buf, int32_t len)
{
    if (buf == nullptr)
        throw NullPointerException("StdioReader::read: buf == NULL");
    if (len < 1)
        throw IllegalArgumentException("StdioReader::read: cap < 1");
    if (isEof())
        return -1;
    const size_t got = std::fread(buf, 1, static_cast<size_t>(len), m_file);
    if (got == 0) {
        m_error = std::ferror(m_file);
        return -1;
    }
    m_pos += static_cast<int64_t>(got);
    m_sinceReport += static_cast<int64_t>(got);
    if (!reportProgress())
        return -1;
    return static_cast<int32_t>(got);
}

int64_t StdioReader::bytesLeftHint() const
{
    if (m_file == nullptr)
        return 0;
    struct stat st { };
    if (fstat(fileno(m_file), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    const long at = std::ftell(m_file);
    if (at < 0)
        return -1;
    // Bytes still buffered inside the FILE are part of what follows the position.
    const int64_t left = static_cast<int64_t>(st.st_size) - static_cast<int64_t>(at);
    return left < 0 ? 0 : left;
}

int64_t StdioReader::sourceSizeHint() const
{
    if (m_file == nullptr)
        return -1;
    struct stat st { };
    if (fstat(fileno(m_file), &st) != 0 || !S_ISREG(st.st_mode))
        return -1;
    return static_cast<int64_t>(st.st_size);
}

StdioWriter::StdioWriter(FILE* file, ProgressReporter* reporter, bool ownsFile)
    : Writer(reporter)
    , m_file(file)
    , m_owns(ownsFile)
{
    if (file == nullptr)
        throw NullPointerException("StdioWriter file == NULL");
}

StdioWriter::~StdioWriter()
{
    if (m_owns && m_file != nullptr)
        std::fclose(m_file);
}

bool StdioWriter::write(const void* buf, int32_t len)
{
    if (buf == nullptr)
        throw NullPointerException("StdioWriter::write: buf == NULL");
    if (len < 0)
        throw IllegalArgumentException("StdioWriter::write: sz < 1");
    if (isClosed())
        return false;
    if (len == 0)
        return true;
    const size_t done = std::fwrite(buf, 1, static_cast<size_t>(len), m_file);
    if (done < static_cast<size_t>(len)) {
        m_error = std::ferror(m_file);
        if (m_error == 0)
            m_error = -1;
        return false;
    }
    m_pos += len;
    m_sinceReport += len;
    return reportProgress();
}

bool StdioWriter::flush()
{
    if (isClosed())
        return false;
    // A store that fails at flush must not be taken for a success; the C library's
    // error indicator also keeps a failure of an earlier flush or write that a
    // caller did not check (the data of that write is lost).
    if (std::fflush(m_file) != 0 || std::ferror(m_file) != 0) {
        m_error = std::ferror(m_file);
        if (m_error == 0)
            m_error = -1;
        return false;
    }
    return true;
}

bool StdioWriter::close()
{
    bool ok = true;
    if (m_file != nullptr) {
        // A write or flush that failed earlier leaves the file incomplete: say so here too.
        const bool failedBefore = std::ferror(m_file) != 0;
        if (std::fclose(m_file) != 0 || failedBefore) {
            m_error = -1;
            ok = false;
        }
        m_file = nullptr;
    }
    return ok;
}

} // namespace Ulv
