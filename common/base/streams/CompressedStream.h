#pragma once
// zlib between a byte stream and the data streams. Compression is switched per
// section: each compressed section is one complete zlib stream, whose end the
// inflater finds by itself, so no lengths are stored around it.

#include <cstdint>
#include <memory>

#include "base/streams/Stream.h"

namespace Ulv {

class CompressedWriter : public Writer {
public:
    static constexpr int32_t BufferSize = 4096;

    explicit CompressedWriter(Writer* inner);
    ~CompressedWriter() override;

    bool reportProgress() override;
    bool isClosed() const override;
    bool isAborted() const override { return m_inner->isAborted() || reporterAborted(); }
    int getError() const override { return m_inner->getError(); }
    int64_t resetPos() override;
    bool isValid() const override { return true; }
    bool write(const void* buf, int32_t len) override;
    // Takes len bytes into the buffer when they fit without sending it on (and no reporter
    // watches): true when taken, as write would have; false, and nothing taken, otherwise.
    bool putBuffered(const void* buf, int32_t len);
    // Ends the current section (a compressed one as a complete zlib stream).
    bool flush() override;
    bool close() override { return true; }

    void setCompressed(bool on);
    bool isCompressed() const { return m_compressing; }
    // Bytes accepted by write() since construction or resetPos().
    int64_t uncompressedTotal() const { return m_total; }

private:
    bool deflateInput(bool finish);
    bool emitOutput(int32_t count);

    struct State;
    std::unique_ptr<State> m_state;
    Writer* m_inner;
    bool m_compressing = true;
    bool m_clean = true;
    int64_t m_total = 0;
};

class CompressedReader : public Reader {
public:
    static constexpr int32_t BufferSize = 4096;

    explicit CompressedReader(Reader* inner);
    ~CompressedReader() override;

    bool isEof() const override;
    bool isAborted() const override { return m_inner->isAborted() || reporterAborted(); }
    int getError() const override;
    bool isValid() const override { return true; }
    // Delivers exactly len bytes or -1.
    int32_t read(void* buf, int32_t len) override;
    // Upper bound of the bytes still deliverable: what zlib can at most make of the
    // input left (its ratio is below 1032:1), plus what is buffered.
    int64_t bytesLeftHint() const override;

    void setCompressed(bool on);
    bool isCompressed() const { return m_mode; }
    bool atBoundary() const { return m_boundary; }
    // Whether a thread of its own inflates the current section ahead of the reads (large
    // sections on a machine of several cores, when no progress reporter watches).
    bool isInflatingAhead() const { return aheadRunning(); }

    // Copies len bytes when they are already at hand (decoded, or plain input), without
    // reading further; false when not (use read()). For the data reader's small values.
    bool takeBuffered(void* buf, int32_t len);
    // The bytes already at hand (decoded, or plain input) in place, without reading further:
    // available receives how many (0 while a progress reporter watches, so that reports and
    // cancelling keep their pace). dropBuffered takes len of them, at most that many.
    const unsigned char* peekBuffered(int32_t& available) const;
    void dropBuffered(int32_t len);

    // Reads the rest of the current compressed section, which must hold no further
    // data: true once its zlib stream has ended with a matching checksum (at once when
    // plain or already at a section boundary); false when the input ends before that,
    // the stream is damaged, or more data follows.
    bool finishSection();
    // Whether a compressed section broke off: its input ended before the zlib stream did, or
    // the bytes did not inflate. What the reader then fails on is a consequence of that.
    bool hasBrokenSection() const { return m_broken; }

private:
    bool refillCompressed();
    // Inflates into target (at most capacity bytes, produced receives how many); false when
    // the input ends or the stream is damaged. Passing the section's end is as in refilling.
    bool inflateInto(unsigned char* target, int32_t capacity, int32_t& produced);
    bool refillPlain();
    // The section's end (the pending mode takes over) and the step's answer.
    bool stepTaken(bool ended, bool ok);
    // A large section goes on inflating on a thread of its own (see the source).
    bool startAhead();
    void inflateAhead();
    bool takeAhead();
    void dropAhead();
    bool aheadRunning() const;

    struct Ahead;
    struct State;
    std::unique_ptr<State> m_state;
    Reader* m_inner;
    bool m_mode = true;
    bool m_pending = true;
    bool m_boundary = true;
    bool m_broken = false;
};

} // namespace Ulv
