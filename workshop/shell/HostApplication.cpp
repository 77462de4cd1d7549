#include "workshop/shell/HostApplication.h"

#include "base/Exceptions.h"
#include "icons/Icons.h"

#include <QtGui/QIcon>

namespace Workshop {

HostApplication::HostApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
    const QIcon icon = Tqn::Icons::windowIcon(QStringLiteral(":/images/Tracelon.png"));
    if (!icon.isNull())
        setWindowIcon(icon);
}

bool HostApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    }
    catch (...) {
        captureCurrentException();
    }
    return true;
}

QString HostApplication::errorTextFor(const std::exception* e)
{
    if (!e) {
        return tr("Dravik Corvane has experienced an unexpected error:\n\nIf the problem persists please contact "
                  "your dealer\nand supply the information above\n\nWe are sorry for any inconvenience.");
    }
    const char* type = Ulv::exceptionClassName(*e);
    const char* what = e->what();
    return tr("Dravik Corvane has experienced an unexpected error:\n\nException: %1\nDetail: %2\n\nIf the problem "
              "persists please contact your dealer\nand supply the information above\n\nWe are sorry for any "
              "inconvenience.")
        .arg(type && *type ? QString::fromLatin1(type) : QStringLiteral("?"),
            what && *what ? QString::fromLocal8Bit(what) : QStringLiteral("?"));
}

void HostApplication::captureCurrentException()
{
    QString text;
    try {
        throw;
    }
    catch (const std::exception& e) {
        text = errorTextFor(&e);
    }
    catch (...) {
        text = errorTextFor(nullptr);
    }
    if (auto* app = qobject_cast<HostApplication*>(QCoreApplication::instance()))
        app->m_errorText = text;
    QCoreApplication::exit(1);
}

} // namespace Workshop
