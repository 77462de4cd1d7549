#pragma once
// Byte-stream interfaces under every binary document: readers, writers and the
// optional progress reporter that can follow (and abort) a transfer.
// Positions and counters are 64-bit even where the stored format counts in 32.

#include <cstdint>

namespace Ulv {

class ProgressReporter {
public:
    virtual ~ProgressReporter() = default;

    // Receives the scaled position; answering false aborts the transfer.
    virtual bool progress(int32_t value) = 0;

    // Scales the position and calls progress() when the scaled value changed.
    bool report(int64_t position);
    bool step() { return report(m_current + 1); }

    bool isAborted() const { return m_aborted; }

    int32_t reportInterval() const { return m_interval; }
    void setReportInterval(int32_t bytes) { m_interval = bytes; }
    int32_t expectedTotal() const { return m_total; }
    void setExpectedTotal(int32_t total) { m_total = total; }
    int32_t scale() const { return m_scale; }
    void setScale(int32_t scale) { m_scale = scale; }
    int64_t current() const { return m_current; }
    int32_t lastValue() const { return m_lastValue; }

private:
    int32_t m_interval = 1024;
    int32_t m_total = 1024;
    int32_t m_scale = 100;
    int64_t m_current = 0;
    int32_t m_lastValue = 0;
    bool m_aborted = false;
};

class Reader {
public:
    Reader() = default;
    virtual ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    virtual bool isEof() const = 0;
    virtual bool isAborted() const = 0;
    virtual int getError() const = 0;
    virtual bool isValid() const = 0;
    // At most len bytes into buf; the count read, or -1 on end, error or abort.
    virtual int32_t read(void* buf, int32_t len) = 0;

    // An upper bound of the bytes this source can still deliver, or -1 when unknown.
    // Readers of outside data use it to refuse counts the input cannot hold.
    virtual int64_t bytesLeftHint() const { return -1; }
    // The size of the whole source the reader reads (a file, an array), wherever the reader
    // stands in it; -1 when unknown. A source of size 0 held nothing at all.
    virtual int64_t sourceSizeHint() const { return -1; }

    void setProgressReporter(ProgressReporter* reporter) { m_reporter = reporter; }
    ProgressReporter* progressReporter() const { return m_reporter; }
    int64_t getPos() const { return m_pos; }

protected:
    // With a reporter whose interval has been reached: its report(position); else true.
    // Unlike the writer side the counter is not reset.
    bool reportProgress();
    bool reporterAborted() const { return m_reporter != nullptr && m_reporter->isAborted(); }

    ProgressReporter* m_reporter = nullptr;
    int64_t m_pos = 0;
    int64_t m_sinceReport = 0;
};

class Writer {
public:
    explicit Writer(ProgressReporter* reporter = nullptr)
        : m_reporter(reporter)
    {
    }
    Writer(const Writer&) = delete;
    Writer& operator=(const Writer&) = delete;

    virtual bool reportProgress();
    virtual ~Writer();
    virtual bool isClosed() const = 0;
    virtual bool isAborted() const = 0;
    virtual int getError() const = 0;
    virtual int64_t getPos() const { return m_pos; }
    virtual int64_t resetPos();
    virtual bool isValid() const = 0;
    virtual bool write(const void* buf, int32_t len) = 0;
    virtual bool flush() = 0;
    virtual bool close() { return true; }

    ProgressReporter* progressReporter() const { return m_reporter; }

protected:
    bool reporterAborted() const { return m_reporter != nullptr && m_reporter->isAborted(); }

    ProgressReporter* m_reporter = nullptr;
    int64_t m_pos = 0;
    int64_t m_sinceReport = 0;
};

} // namespace Ulv
