#include "base/Result.h"

#include "base/Exceptions.h"
#include "base/persistence/Document.h"
#include "base/xml/XmlArchive.h"

#include <QtCore/QCoreApplication>

namespace Tqn {

QString damagedFileText()
{
    return QCoreApplication::translate("Tqn::Failure", "The file is damaged or incomplete.");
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
