#include "base/Result.h"

#include "base/Exceptions.h"
#include "base/files/LogFile.h"
#include "base/persistence/Document.h"
#include "base/xml/XmlArchive.h"

#include <QtCore/QCoreApplication>

#include <atomic>

namespace Tqn {

QString damagedFileText()
{
    return QCoreApplication::translate("Tqn::Failure", "The file is damaged or incomplete.");
}

QString emptyFileText()
{
    return QCoreApplication::translate("Tqn::Failure", "The file is empty (0 bytes).");
}

namespace {

// The reason alone, or at the end of a reader's "...: <reason>" (a drawing read in its older
// form after the other, a failure of the persistence writer's form).
bool endsWithReason(const QString& message, QLatin1StringView reason)
{
    return message == reason || message.endsWith(QStringLiteral(": ") + reason);
}

void toDeviceLog(const QString& words, const QString& reason)
{
    (void)LogFile::instance().write(words, reason);
}

std::atomic<ReasonLog> g_reasonLog { toDeviceLog };

} // namespace

void setReasonLog(ReasonLog log)
{
    g_reasonLog.store(log ? log : toDeviceLog);
}

Failure Failure::under(const QString& words, ReasonGap gap) const
{
    if (!isDamagedFile())
        return withMessage(textUnder(words, message, gap));
    if (const QString reason = message.trimmed(); !reason.isEmpty())
        g_reasonLog.load()(words, reason);
    return withMessage(textUnder(words, isEmptyFile() ? emptyFileText() : damagedFileText()));
}

Failure::Failure(const Ulv::LoadError& error)
    : message(QString::fromStdString(error.message))
    , offset(error.offset)
    , brokenStream(error.brokenStream)
    , endedEarly(error.endedEarly)
    , emptyStream(error.emptyStream)
{
}

bool Failure::isDamagedFile() const
{
    if (brokenStream || endedEarly || emptyStream)
        return true;
    // The XML archive's failures reach a caller as its exception's text, most often after the
    // words of a reader that tried another form first.
    return endsWithReason(message, QLatin1StringView(XmlArchiveTooShort().what()))
        || endsWithReason(message, QLatin1StringView(XmlArchiveBadAlloc().what()));
}

bool Failure::isEmptyFile() const
{
    return emptyStream;
}

namespace detail {

void throwNoValue(const Failure& failure)
{
    throw Ulv::IllegalStateException("no value: " + failure.message.toStdString());
}

} // namespace detail

} // namespace Tqn
