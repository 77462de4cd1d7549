#pragma once
// What an operation that can fail answers: its value, or a failure that says why and where.
// Loads and stores of every kind of file answer this, so that a caller shows one text and a
// test asserts one message and one place, whatever the format. The text is the one shown to
// the user as it is; where, offset and line are kept beside it for whoever wants the place
// without parsing the text (a log, a test, a message that adds its own words).

#include <cstdint>
#include <optional>
#include <type_traits>
#include <utility>
#include <variant>

#include <QtCore/QString>

namespace Ulv {
struct LoadError;
}

namespace Tqn {

// How a reason stands below the words of whoever shows it.
enum class ReasonGap { Line, BlankLine };

// The words a caller shows, with the reason below them when there is one: the one form of
// every message that says what failed and then why, for callers that hold the reason as a
// text (a writer's answer, a log line) rather than as a Failure.
[[nodiscard]] inline QString textUnder(const QString& words, const QString& reason, ReasonGap gap = ReasonGap::Line)
{
    const QString why = reason.trimmed();
    if (why.isEmpty())
        return words;
    return words + (gap == ReasonGap::BlankLine ? QStringLiteral("\n\n") : QStringLiteral("\n")) + why;
}

// "The file is damaged or incomplete.", translated: what a shop reads of a file that broke off
// or does not inflate.
[[nodiscard]] QString damagedFileText();
// "The file is empty (0 bytes).", translated: what a shop reads of a file that holds nothing, as
// an interrupted copy onto a share leaves it.
[[nodiscard]] QString emptyFileText();

// Where a reader's own reason goes that a message leaves out (the place a damaged file broke
// off, the archive's "bad allocation"): the program's log. A program sets its own at start-up;
// until then the device programs' log file takes it while it is open.
using ReasonLog = void (*)(const QString& words, const QString& reason);
void setReasonLog(ReasonLog log);

struct Failure {
    // The whole text for the user, in the words of whoever failed.
    QString message;
    // The file or path that failed; empty when there is none (bytes in memory).
    QString where;
    // Byte offset in the (decompressed) stream where the fault was found; -1 when unknown.
    int64_t offset = -1;
    // One-based line of a text format; -1 when unknown.
    int64_t line = -1;
    // The reader met a compressed stream that broke off (cut short, or bytes that do not
    // inflate); the text names only where it noticed.
    bool brokenStream = false;
    // The reader's stream ended before its object did.
    bool endedEarly = false;
    // The reader's source held no byte at all.
    bool emptyStream = false;

    Failure() = default;
    explicit Failure(QString text, QString path = QString(), int64_t byteOffset = -1, int64_t lineNumber = -1)
        : message(std::move(text))
        , where(std::move(path))
        , offset(byteOffset)
        , line(lineNumber)
    {
    }
    // The persistence reader's failure: its text ("ShortClassName: message"), its offset and
    // whether its stream broke off, ended early or held nothing.
    Failure(const Ulv::LoadError& error);

    // The same place with the text a caller puts around it.
    [[nodiscard]] Failure withMessage(QString text) const&
    {
        Failure other = *this;
        other.message = std::move(text);
        return other;
    }
    [[nodiscard]] Failure withMessage(QString text) &&
    {
        message = std::move(text);
        return std::move(*this);
    }
    // Whether the file is damaged or cut short: a stream that broke off or ended before its
    // object did, an XML archive too short for its header, or one whose bytes did not inflate
    // (its reader's std::bad_alloc, "bad allocation", which a shop would read as the computer's
    // memory running out).
    [[nodiscard]] bool isDamagedFile() const;
    // Whether the reader's source held no byte at all: the file is empty.
    [[nodiscard]] bool isEmptyFile() const;
    // The same place with the caller's words first and, below them, the text of whoever
    // failed (left out when there is none): "Cannot open file "a.dxf".\nThe file ...". A box
    // whose own words run over several lines sets the reason off with a blank line. For an
    // empty file the words are followed by emptyFileText() alone, for another damaged one by
    // damagedFileText(): the reader's own text says nothing a shop can act on and goes to the
    // log (setReasonLog).
    [[nodiscard]] Failure under(const QString& words, ReasonGap gap = ReasonGap::Line) const;
    // The same failure, naming the file it happened in.
    [[nodiscard]] Failure at(QString path) &&
    {
        where = std::move(path);
        return std::move(*this);
    }

    bool operator==(const Failure& other) const = default;
};

namespace detail {
[[noreturn]] void throwNoValue(const Failure& failure);
}

// A value or a failure, never both and never neither. Converts implicitly from either, so a
// function returns its value or `Tqn::Failure(...)` (or a persistence LoadError) as it is.
// Moves as its value does, so move-only values (std::unique_ptr) travel through it.
template <class T> class [[nodiscard]] Result {
    static_assert(!std::is_reference_v<T> && !std::is_same_v<std::remove_cv_t<T>, Failure>);

public:
    Result(T value)
        : m_state(std::in_place_index<0>, std::move(value))
    {
    }
    Result(Failure failure)
        : m_state(std::in_place_index<1>, std::move(failure))
    {
    }
    Result(const Ulv::LoadError& error)
        : m_state(std::in_place_index<1>, Failure(error))
    {
    }

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The value; asking a failure for it throws Ulv::IllegalStateException with its text.
    T& value() &
    {
        check();
        return *std::get_if<0>(&m_state);
    }
    const T& value() const&
    {
        check();
        return *std::get_if<0>(&m_state);
    }
    T&& value() &&
    {
        check();
        return std::move(*std::get_if<0>(&m_state));
    }
    T& operator*() & { return value(); }
    const T& operator*() const& { return value(); }
    T&& operator*() && { return std::move(*this).value(); }
    T* operator->() { return &value(); }
    const T* operator->() const { return &value(); }

    // The value, or fallback for a failure (the form of the old APIs that answered an empty
    // array or null).
    T valueOr(T fallback) &&
    {
        if (ok())
            return std::move(*std::get_if<0>(&m_state));
        return fallback;
    }

    // Why it failed; an empty failure for a value.
    const Failure& failure() const
    {
        static const Failure none;
        const Failure* failure = std::get_if<1>(&m_state);
        return failure ? *failure : none;
    }
    // The failure's text; empty for a value.
    const QString& message() const { return failure().message; }

private:
    void check() const
    {
        if (!ok())
            detail::throwNoValue(*std::get_if<1>(&m_state));
    }

    std::variant<T, Failure> m_state;
};

// A store, a write, anything that answers only whether it worked. Default-constructed (or
// `return {};`) it is success.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure)
        : m_failure(std::move(failure))
    {
    }
    Result(const Ulv::LoadError& error)
        : m_failure(Failure(error))
    {
    }

    bool ok() const { return !m_failure.has_value(); }
    explicit operator bool() const { return ok(); }
    // Throws Ulv::IllegalStateException with the failure's text.
    void value() const
    {
        if (m_failure)
            detail::throwNoValue(*m_failure);
    }

    const Failure& failure() const
    {
        static const Failure none;
        return m_failure ? *m_failure : none;
    }
    const QString& message() const { return failure().message; }

private:
    std::optional<Failure> m_failure;
};

} // namespace Tqn
