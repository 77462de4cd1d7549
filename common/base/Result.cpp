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

namespace {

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
    return withMessage(textUnder(words, damagedFileText()));
}

Failure::Failure(const Ulv::LoadError& error)
    : message(QString::fromStdString(error.message))
    , offset(error.offset)
    , brokenStream(error.brokenStream)
{
}

bool Failure::isDamagedFile() const
{
    if (brokenStream)
        return true;
    // The archive's text alone, or at the end of a reader's "...: <text>" (a drawing read in
    // its older form, a failure of the persistence writer's form).
    const QString inflate = QString::fromLatin1(XmlArchiveBadAlloc().what());
    return message == inflate || message.endsWith(QStringLiteral(": ") + inflate);
}

namespace detail {

void throwNoValue(const Failure& failure)
{
    throw Ulv::IllegalStateException("no value: " + failure.message.toStdString());
}

} // namespace detail

} // namespace Tqn
