#pragma once
// Streams over a C FILE. By default they do not own the file: the caller opens and
// closes it. Built with ownsFile = true they close it on destruction.

#include <cstdio>

#include "base/streams/Stream.h"

namespace Ulv {

class StdioReader : public Reader {
public:
    explicit StdioReader(FILE* file, bool ownsFile = false);
    ~StdioReader() override;

    bool isEof() const override;
    bool isAborted() const override { return reporterAborted(); }
    int getError() const override { return m_error; }
    bool isValid() const override { return true; }
    int32_t read(void* buf, int32_t len) override;
    int64_t bytesLeftHint() const override;
    // The file's size, where it is a regular file.
    int64_t sourceSizeHint() const override;

    FILE* file() const { return m_file; }

private:
    FILE* m_file;
    bool m_owns;
    int m_error = 0;
};

class StdioWriter : public Writer {
public:
    explicit StdioWriter(FILE* file, ProgressReporter* reporter = nullptr, bool ownsFile = false);
    ~StdioWriter() override;

    bool isClosed() const override { return m_file == nullptr || isAborted(); }
    bool isAborted() const override { return reporterAborted(); }
    int getError() const override { return m_error; }
    bool isValid() const override { return true; }
    bool write(const void* buf, int32_t len) override;
    bool flush() override;
    // Closes the file (fclose) and forgets it; a failing fclose is kept as the error.
    bool close() override;

    FILE* file() const { return m_file; }

private:
    FILE* m_file;
    bool m_owns;
    int m_error = 0;
};

} // namespace Ulv
