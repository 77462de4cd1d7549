#include "base/streams/CompressedStream.h"

#include <zlib.h>

#include <algorithm>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <mutex>
#include <system_error>
#include <thread>

#include "base/Exceptions.h"

namespace Ulv {

// ---------------------------------------------------------------- writer

namespace {
// A section starts at zlib's default level and goes on at a fast one once this much has gone
// in. Large sections are mostly measured numbers, where the default level's longer match
// search costs about three times the fast level's time for less than a tenth of the size;
// small files (settings, calibrations, templates) keep the bytes they always had.
constexpr int64_t FastLevelAfter = int64_t(1) << 20;
constexpr int FastLevel = 2;
// zlib's window: the history a deflater that takes over is given.
constexpr uInt WindowSize = 32768;
// The zlib header of a stream at the default level (32 KB window, no dictionary).
constexpr unsigned char StreamHeader[2] = { 0x78, 0x9C };
} // namespace

// The section is one zlib stream written as its parts: the header, raw deflate blocks and the
// Adler-32 of the input. zlib cannot lower the level in the middle of a stream without
// losing most of its matches after the change (a stale match length of the slower level
// stays behind), so the change ends the blocks on a byte boundary and a fresh deflater goes
// on from there with the history as its dictionary: the blocks simply continue.
struct CompressedWriter::State {
    z_stream zs {};
    unsigned char in[BufferSize];
    int32_t inFill = 0;
    unsigned char out[BufferSize];
    int32_t outFill = 0;
    bool started = false; // the section's header is out
    bool fastLevel = false; // the section went on at the fast level
    int64_t sectionIn = 0; // input bytes of the section so far
    uLong adler = 0;
    unsigned char window[WindowSize];
};

CompressedWriter::CompressedWriter(Writer* inner)
    : m_state(std::make_unique<State>())
    , m_inner(inner)
{
    if (inner == nullptr)
        throw NullPointerException("CompressedWriter::CompressedWriter: w == NULL");
    // Raw deflate at the level and memory of deflateInit: the blocks are those of a zlib stream.
    if (deflateInit2(&m_state->zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw OutOfMemoryException("CompressedWriter::CompressedWriter");
}

CompressedWriter::~CompressedWriter()
{
    if (!m_clean)
        flush();
    deflateEnd(&m_state->zs);
}

bool CompressedWriter::isClosed() const
{
    return m_inner->isClosed() || reporterAborted();
}

bool CompressedWriter::reportProgress()
{
    if (m_reporter == nullptr || m_sinceReport < m_reporter->reportInterval())
        return true;
    m_sinceReport = 0;
    return m_reporter->report(m_total);
}

int64_t CompressedWriter::resetPos()
{
    m_total = 0;
    m_pos = 0;
    m_sinceReport = 0;
    return 0;
}

bool CompressedWriter::emitOutput(int32_t count)
{
    if (count > 0) {
        if (!m_inner->write(m_state->out, count))
            return false;
        m_pos += count;
    }
    m_state->outFill = 0;
    return true;
}

// Compresses the input buffer; with finish, also ends the zlib stream.
bool CompressedWriter::deflateInput(bool finish)
{
    State& s = *m_state;
    const auto put = [&](const unsigned char* bytes, int32_t count) {
        for (int32_t i = 0; i < count; ++i) {
            if (s.outFill == BufferSize && !emitOutput(BufferSize))
                return false;
            s.out[s.outFill++] = bytes[i];
        }
        return true;
    };
    // The deflater over zs.next_in until it has taken all of it and, with a flush, delivered
    // everything; false when the inner stream fails.
    const auto run = [&](int flush) {
        for (;;) {
            if (s.outFill == BufferSize && !emitOutput(BufferSize))
                return false;
            if (flush == Z_NO_FLUSH && s.zs.avail_in == 0)
                return true;
            s.zs.next_out = s.out + s.outFill;
            s.zs.avail_out = static_cast<uInt>(BufferSize - s.outFill);
            const int ret = deflate(&s.zs, flush);
            s.outFill = BufferSize - static_cast<int32_t>(s.zs.avail_out);
            if (ret == Z_STREAM_ERROR)
                return false;
            if (flush == Z_FINISH ? ret == Z_STREAM_END : flush != Z_NO_FLUSH && s.zs.avail_out != 0)
                return true;
        }
    };
    if (!s.started) {
        if (!put(StreamHeader, 2))
            return false;
        s.started = true;
        s.adler = adler32(0L, Z_NULL, 0);
    }
    if (!s.fastLevel && s.sectionIn >= FastLevelAfter) {
        s.zs.next_in = s.in;
        s.zs.avail_in = 0;
        if (!run(Z_SYNC_FLUSH))
            return false;
        uInt length = 0;
        if (deflateGetDictionary(&s.zs, s.window, &length) != Z_OK || deflateReset(&s.zs) != Z_OK
            || deflateParams(&s.zs, FastLevel, Z_DEFAULT_STRATEGY) != Z_OK
            || deflateSetDictionary(&s.zs, s.window, length) != Z_OK)
            return false;
        s.fastLevel = true;
    }
    s.adler = adler32(s.adler, s.in, static_cast<uInt>(s.inFill));
    s.sectionIn += s.inFill;
    s.zs.next_in = s.in;
    s.zs.avail_in = static_cast<uInt>(s.inFill);
    if (!run(finish ? Z_FINISH : Z_NO_FLUSH))
        return false;
    s.inFill = 0;
    if (finish) {
        const unsigned char trailer[4]
            = { static_cast<unsigned char>(s.adler >> 24), static_cast<unsigned char>(s.adler >> 16),
                  static_cast<unsigned char>(s.adler >> 8), static_cast<unsigned char>(s.adler) };
        if (!put(trailer, 4))
            return false;
    }
    return true;
}

bool CompressedWriter::write(const void* buf, int32_t len)
{
    if (buf == nullptr)
        throw NullPointerException("CompressedWriter::write: v == NULL");
    if (len < 0)
        throw IllegalArgumentException("CompressedWriter::write: len < 0");
    if (isClosed())
        return false;
    if (len == 0)
        return true;
    m_clean = false;
    State& s = *m_state;
    const auto* p = static_cast<const unsigned char*>(buf);
    int32_t left = len;
    if (m_compressing) {
        while (left > 0) {
            const int32_t n = std::min(left, BufferSize - s.inFill);
            std::memcpy(s.in + s.inFill, p, static_cast<size_t>(n));
            s.inFill += n;
            p += n;
            left -= n;
            if (s.inFill == BufferSize && !deflateInput(false))
                return false;
        }
    }
    else {
        while (left > 0) {
            if (s.outFill == BufferSize && !emitOutput(BufferSize))
                return false;
            const int32_t n = std::min(left, BufferSize - s.outFill);
            std::memcpy(s.out + s.outFill, p, static_cast<size_t>(n));
            s.outFill += n;
            p += n;
            left -= n;
        }
    }
    m_total += len;
    m_sinceReport += len;
    if (!reportProgress()) {
        flush();
        return false;
    }
    return true;
}

bool CompressedWriter::putBuffered(const void* buf, int32_t len)
{
    State& s = *m_state;
    if (m_reporter != nullptr || len <= 0)
        return false;
    unsigned char* buffer = m_compressing ? s.in : s.out;
    int32_t& fill = m_compressing ? s.inFill : s.outFill;
    // An input buffer filled to the end is deflated at once, as write does: the general path's turn.
    if (len > BufferSize - fill - (m_compressing ? 1 : 0))
        return false;
    std::memcpy(buffer + fill, buf, static_cast<size_t>(len));
    fill += len;
    m_clean = false;
    m_total += len;
    m_sinceReport += len;
    return true;
}

bool CompressedWriter::flush()
{
    if (isClosed())
        return false;
    if (m_clean)
        return true;
    if (m_compressing) {
        if (!deflateInput(true))
            return false;
        // The next section starts at the default level again (a reset leaves nothing to flush).
        State& s = *m_state;
        deflateReset(&s.zs);
        if (s.fastLevel)
            deflateParams(&s.zs, Z_DEFAULT_COMPRESSION, Z_DEFAULT_STRATEGY);
        s.started = false;
        s.fastLevel = false;
        s.sectionIn = 0;
    }
    if (!emitOutput(m_state->outFill))
        return false;
    m_clean = true;
    return m_inner->flush();
}

void CompressedWriter::setCompressed(bool on)
{
    if (on == m_compressing)
        return;
    flush();
    m_compressing = on;
}

// ---------------------------------------------------------------- reader

namespace {
// Inflated bytes kept at hand for small reads: large enough that the per-call cost of zlib
// is spread over many values. Reads of at least this much inflate into the caller's buffer.
constexpr int32_t InflatedBufferSize = 64 * 1024;
// Compressed input taken from the source at a time: zlib copies the output of every call
// into its window, so a call must have enough input to make that copy a small part.
constexpr int32_t InputBufferSize = 64 * 1024;
// A section that has given this much to small reads goes on inflating ahead on a thread of its
// own: reading a large document of many objects spends about half of its time in the inflater,
// and that half then runs beside the parsing of what it made. Settings, templates and other
// small files never start one, nor do sections that are mostly large arrays, which are
// inflated straight into their place and leave the reader nothing to do beside the inflater.
constexpr int64_t AheadAfter = 256 * 1024;
// Blocks of InflatedBufferSize between the two threads; the reader's own is one of them. A
// thread that found the ring full goes on once half of it is free again, and each side is
// woken only when the other waits: waking a thread costs about as much as inflating a block.
constexpr int AheadBlocks = 16;

enum class Inflated { More, End, Failed };

// One step of the inflater into target: More when target is full or the input taken so far is
// used up with something made, End at the stream's end (the inflater is then ready for the
// next), Failed when the input ends first or the stream is damaged. produced receives what was
// made in every case.
Inflated inflateStep(
    z_stream& zs, unsigned char* input, Reader& source, unsigned char* target, int32_t capacity, int32_t& produced)
{
    produced = 0;
    zs.next_out = target;
    zs.avail_out = static_cast<uInt>(capacity);
    for (;;) {
        if (zs.avail_in == 0) {
            if (source.isEof())
                return Inflated::Failed;
            const int32_t n = source.read(input, InputBufferSize);
            if (n < 1)
                return Inflated::Failed;
            zs.next_in = input;
            zs.avail_in = static_cast<uInt>(n);
        }
        const uInt inBefore = zs.avail_in;
        const int ret = inflate(&zs, Z_NO_FLUSH);
        produced = capacity - static_cast<int32_t>(zs.avail_out);
        if (ret == Z_STREAM_END) {
            inflateReset(&zs);
            return Inflated::End;
        }
        if (ret != Z_OK && ret != Z_BUF_ERROR)
            return Inflated::Failed;
        if (zs.avail_out == 0 || (produced > 0 && zs.avail_in == 0))
            return Inflated::More;
        if (ret == Z_BUF_ERROR && zs.avail_in > 0 && zs.avail_in == inBefore)
            return Inflated::Failed; // no progress possible
    }
}

bool hasSeveralCores()
{
    static const bool several = std::thread::hardware_concurrency() > 1;
    return several;
}
} // namespace

// The rest of a compressed section inflated by a thread of its own into a ring of blocks, the
// steps exactly those the reader would take itself, in the same sizes: the reader meets the
// same bytes, the same end and the same failure at the same place. While it runs the thread
// alone uses the inflater, the input buffer and the source; it ends after the section's end
// or a failure, or when told to stop.
struct CompressedReader::Ahead {
    struct Block {
        std::unique_ptr<unsigned char[]> data { new unsigned char[InflatedBufferSize] };
        int32_t fill = 0;
        Inflated result = Inflated::More;
        std::exception_ptr thrown; // what the source threw in this step
        // The input left after the step (the source's bound and what the inflater holds), for
        // the reader's bound of what is left to be the one it would give at this place itself.
        int64_t sourceLeft = -1;
        uInt inputHeld = 0;
    };
    std::mutex lock;
    std::condition_variable changed;
    Block blocks[AheadBlocks];
    int head = 0; // the reader's block, or the next one it takes
    int ready = 0; // filled blocks not yet given back, the reader's own among them
    bool holding = false; // the reader reads blocks[head]
    bool readerWaits = false; // for a block
    bool aheadWaits = false; // for room
    bool stop = false;
    bool finished = false; // the reader took the last block and the thread has ended
    std::thread thread;
};

struct CompressedReader::State {
    z_stream zs {};
    unsigned char in[InputBufferSize];
    unsigned char out[InflatedBufferSize];
    unsigned char* cur = out; // the decoded bytes at hand: out, or a block of the thread ahead
    int32_t outRead = 0;
    int32_t outFill = 0;
    int64_t sectionOut = 0; // bytes the current compressed section has given
    int64_t sectionSmall = 0; // the part of them given to small reads, through out
    std::unique_ptr<Ahead> ahead;
};

CompressedReader::CompressedReader(Reader* inner)
    : m_state(std::make_unique<State>())
    , m_inner(inner)
{
    if (inner == nullptr)
        throw NullPointerException("CompressedReader::CompressedReader: r == NULL");
    if (inflateInit(&m_state->zs) != Z_OK)
        throw OutOfMemoryException("CompressedReader::CompressedReader");
}

CompressedReader::~CompressedReader()
{
    if (Ahead* a = m_state->ahead.get()) {
        {
            const std::lock_guard<std::mutex> hold(a->lock);
            a->stop = true;
        }
        a->changed.notify_all();
        if (a->thread.joinable())
            a->thread.join();
    }
    inflateEnd(&m_state->zs);
}

bool CompressedReader::aheadRunning() const
{
    return m_state->ahead != nullptr && !m_state->ahead->finished;
}

int CompressedReader::getError() const
{
    // The source's error is the thread's to set while it runs; one it meets reaches the
    // reader as a failed block, after the thread has ended.
    return aheadRunning() ? 0 : m_inner->getError();
}

bool CompressedReader::isEof() const
{
    if (isAborted())
        return true;
    if (m_state->outRead < m_state->outFill)
        return false;
    // Inside a compressed section the inflater may still hold output for which it
    // needs no further input.
    if (aheadRunning() || (m_mode && !m_boundary))
        return false;
    if (m_state->zs.avail_in > 0)
        return false;
    return m_inner->isEof();
}

int64_t CompressedReader::bytesLeftHint() const
{
    int64_t inner = 0;
    uInt held = 0;
    if (aheadRunning()) {
        const Ahead& a = *m_state->ahead;
        inner = a.blocks[a.head].sourceLeft;
        held = a.blocks[a.head].inputHeld;
    }
    else {
        inner = m_inner->bytesLeftHint();
        held = m_state->zs.avail_in;
    }
    if (inner < 0)
        return -1;
    const int64_t input = inner + static_cast<int64_t>(held);
    constexpr int64_t maxRatio = 1032;
    const int64_t pending = m_state->outFill - m_state->outRead;
    if (input > (std::numeric_limits<int64_t>::max() - pending - 65536) / maxRatio)
        return std::numeric_limits<int64_t>::max();
    // The slack covers what the inflater holds between calls.
    return input * maxRatio + pending + 65536;
}

void CompressedReader::setCompressed(bool on)
{
    m_pending = on;
    if (m_boundary)
        m_mode = on;
}

bool CompressedReader::refillCompressed()
{
    State& s = *m_state;
    if (s.ahead && s.ahead->finished)
        dropAhead();
    s.outRead = 0;
    s.outFill = 0;
    if (s.ahead || startAhead())
        return takeAhead();
    s.cur = s.out;
    const bool ok = inflateInto(s.out, InflatedBufferSize, s.outFill);
    if (!m_boundary)
        s.sectionSmall += s.outFill;
    return ok;
}

bool CompressedReader::inflateInto(unsigned char* target, int32_t capacity, int32_t& produced)
{
    State& s = *m_state;
    // Asked for more at a section's boundary with the input used up: the stream's end, not a break.
    const bool atStreamEnd = m_boundary && s.zs.avail_in == 0 && m_inner->isEof();
    m_boundary = false;
    const Inflated result = inflateStep(s.zs, s.in, *m_inner, target, capacity, produced);
    s.sectionOut += produced;
    if (result == Inflated::Failed && !(atStreamEnd && produced == 0))
        m_broken = true;
    return stepTaken(result == Inflated::End, result != Inflated::Failed);
}

bool CompressedReader::stepTaken(bool ended, bool ok)
{
    if (ended) {
        m_mode = m_pending;
        m_boundary = true;
        m_state->sectionOut = 0;
        m_state->sectionSmall = 0;
    }
    return ok;
}

bool CompressedReader::startAhead()
{
    State& s = *m_state;
    // A reporter is called by whoever reads, and its pace and cancelling belong to the
    // reader's thread: with one watching, every step stays here.
    if (s.sectionSmall < AheadAfter || s.sectionSmall * 2 < s.sectionOut || m_reporter != nullptr
        || m_inner->progressReporter() != nullptr || !hasSeveralCores())
        return false;
    s.ahead = std::make_unique<Ahead>();
    try {
        s.ahead->thread = std::thread([this] { inflateAhead(); });
    }
    catch (const std::system_error&) {
        s.ahead.reset(); // no thread to be had: the reader inflates by itself
        return false;
    }
    return true;
}

void CompressedReader::inflateAhead()
{
    State& s = *m_state;
    Ahead& a = *s.ahead;
    for (;;) {
        int slot = 0;
        {
            std::unique_lock<std::mutex> hold(a.lock);
            if (a.ready == AheadBlocks) {
                a.aheadWaits = true;
                a.changed.wait(hold, [&] { return a.stop || a.ready <= AheadBlocks / 2; });
                a.aheadWaits = false;
            }
            if (a.stop)
                return;
            slot = (a.head + a.ready) % AheadBlocks;
        }
        Ahead::Block& b = a.blocks[slot];
        b.thrown = nullptr;
        try {
            b.result = inflateStep(s.zs, s.in, *m_inner, b.data.get(), InflatedBufferSize, b.fill);
        }
        catch (...) {
            b.thrown = std::current_exception();
            b.result = Inflated::Failed;
        }
        b.sourceLeft = m_inner->bytesLeftHint();
        b.inputHeld = s.zs.avail_in;
        bool wake = false;
        {
            const std::lock_guard<std::mutex> hold(a.lock);
            ++a.ready;
            wake = a.readerWaits;
        }
        if (wake)
            a.changed.notify_one();
        if (b.result != Inflated::More)
            return;
    }
}

bool CompressedReader::takeAhead()
{
    State& s = *m_state;
    Ahead& a = *s.ahead;
    std::unique_lock<std::mutex> hold(a.lock);
    if (a.holding) {
        a.head = (a.head + 1) % AheadBlocks;
        --a.ready;
        a.holding = false;
        if (a.aheadWaits && a.ready <= AheadBlocks / 2)
            a.changed.notify_one();
    }
    if (a.ready == 0) {
        a.readerWaits = true;
        a.changed.wait(hold, [&] { return a.ready > 0; });
        a.readerWaits = false;
    }
    a.holding = true;
    hold.unlock();
    Ahead::Block& b = a.blocks[a.head];
    s.cur = b.data.get();
    s.outRead = 0;
    s.outFill = b.fill;
    s.sectionOut += b.fill;
    if (b.result == Inflated::More)
        return true;
    // The thread has made its last step: from here on the inflater and the source are the
    // reader's again (the block stays at hand until the next refill).
    a.thread.join();
    a.finished = true;
    if (b.thrown)
        std::rethrow_exception(b.thrown);
    // The thread starts only inside a section: a failed step there is always a break.
    if (b.result == Inflated::Failed)
        m_broken = true;
    return stepTaken(b.result == Inflated::End, b.result != Inflated::Failed);
}

void CompressedReader::dropAhead()
{
    State& s = *m_state;
    // Only once the last block's bytes are all taken (they live in it).
    s.ahead.reset();
    s.cur = s.out;
    s.outRead = 0;
    s.outFill = 0;
}

bool CompressedReader::refillPlain()
{
    State& s = *m_state;
    if (m_inner->isEof()) {
        m_boundary = true;
        return false;
    }
    const int32_t n = m_inner->read(s.in, InputBufferSize);
    if (n < 1) {
        m_boundary = true;
        return false;
    }
    s.zs.next_in = s.in;
    s.zs.avail_in = static_cast<uInt>(n);
    return true;
}

bool CompressedReader::takeBuffered(void* buf, int32_t len)
{
    State& s = *m_state;
    if (m_reporter != nullptr || len <= 0)
        return false;
    if (s.outFill - s.outRead >= len) {
        std::memcpy(buf, s.cur + s.outRead, static_cast<size_t>(len));
        s.outRead += len;
        m_pos += len;
        return true;
    }
    if (!m_mode && s.outRead == s.outFill && s.zs.avail_in >= static_cast<uInt>(len)) {
        std::memcpy(buf, s.zs.next_in, static_cast<size_t>(len));
        s.zs.next_in += len;
        s.zs.avail_in -= static_cast<uInt>(len);
        m_pos += len;
        return true;
    }
    return false;
}

const unsigned char* CompressedReader::peekBuffered(int32_t& available) const
{
    const State& s = *m_state;
    available = 0;
    if (m_reporter != nullptr)
        return nullptr;
    if (s.outFill > s.outRead) {
        available = s.outFill - s.outRead;
        return s.cur + s.outRead;
    }
    if (!m_mode && s.zs.avail_in > 0) {
        available = static_cast<int32_t>(std::min<uInt>(s.zs.avail_in, INT32_MAX));
        return s.zs.next_in;
    }
    return nullptr;
}

void CompressedReader::dropBuffered(int32_t len)
{
    State& s = *m_state;
    if (len <= 0)
        return;
    if (s.outFill - s.outRead >= len) {
        s.outRead += len;
    }
    else if (!m_mode && s.outRead == s.outFill && s.zs.avail_in >= static_cast<uInt>(len)) {
        s.zs.next_in += len;
        s.zs.avail_in -= static_cast<uInt>(len);
    }
    else {
        throw IllegalStateException("CompressedReader::dropBuffered: more than is at hand");
    }
    m_pos += len;
}

bool CompressedReader::finishSection()
{
    State& s = *m_state;
    if (s.outRead < s.outFill)
        return false;
    if (!m_mode || m_boundary)
        return true;
    // Only the end of the last deflate block and the checksum are left: the inflater
    // reaches the stream end without delivering anything.
    if (!refillCompressed())
        return false;
    return m_boundary && s.outFill == 0;
}

int32_t CompressedReader::read(void* buf, int32_t len)
{
    if (buf == nullptr)
        throw NullPointerException("CompressedReader::read: v == NULL");
    if (len <= 0)
        throw IllegalArgumentException("CompressedReader::read: len <= 0");
    if (isEof())
        return -1;
    State& s = *m_state;
    auto* p = static_cast<unsigned char*>(buf);
    int32_t done = 0;
    while (done < len) {
        // Decoded bytes of a section that has just ended are delivered first.
        if (s.outRead < s.outFill) {
            const int32_t n = std::min(len - done, s.outFill - s.outRead);
            std::memcpy(p + done, s.cur + s.outRead, static_cast<size_t>(n));
            s.outRead += n;
            done += n;
            continue;
        }
        if (s.ahead && s.ahead->finished)
            dropAhead();
        if (m_mode) {
            // A large read (an array) is inflated straight into its place: one copy fewer.
            // With a thread ahead its blocks are copied instead.
            if (len - done >= InflatedBufferSize && !s.ahead) {
                int32_t n = 0;
                if (!inflateInto(p + done, len - done, n))
                    return -1;
                done += n;
                continue;
            }
            if (!refillCompressed())
                return -1;
            continue;
        }
        if (s.zs.avail_in == 0 && !refillPlain())
            return -1;
        const int32_t n = std::min<int32_t>(len - done, static_cast<int32_t>(s.zs.avail_in));
        std::memcpy(p + done, s.zs.next_in, static_cast<size_t>(n));
        s.zs.next_in += n;
        s.zs.avail_in -= static_cast<uInt>(n);
        done += n;
    }
    m_pos += len;
    if (m_reporter != nullptr) {
        m_sinceReport += len;
        if (m_sinceReport >= m_reporter->reportInterval() && !m_reporter->report(m_pos))
            return -1;
    }
    return len;
}

} // namespace Ulv
