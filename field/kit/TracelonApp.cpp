/*
 * Keeps the event loop behind an exception barrier and switches the program's language. An
 * exception that leaves an event handler is caught in notify, turned into text in m_errorText and
 * ends the loop with code 1, while the quit event ends it with code 0. A language switch enters
 * through installLanguage: the program's translation, font and keyboard alphabet come first, then
 * Qt's own texts follow the language that really took effect. The outcome is left in the globals
 * keyboardAlphabet and installedLanguage.
 */
#include "kit/TracelonApp.h"

#include "base/Exceptions.h"
#include "kit/MsgBox.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QLibraryInfo>
#include <QtCore/QLocale>
#include <QtCore/QTranslator>
#include <QtGui/QFontDatabase>

#include <exception>

namespace Kit {

namespace TracelonApplication {

TracelonApp::TracelonApp(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

// Non-empty details must end with their own blank line, as captureCurrentException builds them,
// because the closing sentences are appended directly.
QString TracelonApp::buildErrorText(const QString& details)
{
    return tr("Tracelon has experienced an unexpected error.") + QStringLiteral("\n\n") + details
        + tr("If the problem persists please contact your dealer and supply the information above.")
        + QStringLiteral("\n\n") + tr("We are sorry for any inconvenience.");
}

bool TracelonApp::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    }
    catch (...) {
        captureCurrentException();
    }
    return true;
}

// Rethrows the exception in flight to learn its type, so one function serves any catch (...)
// block. With no exception being handled, the bare throw would end the process through
// std::terminate.
void TracelonApp::captureCurrentException()
{
    QString text;
    try {
        throw;
    }
    catch (const std::exception& e) {
        const char* what = e.what();
        const char* type = Ulv::exceptionClassName(e);
        const QString details = tr("Exception: ") + QString::fromLocal8Bit(what ? what : "?") + QStringLiteral("\n")
            + tr("Details: ") + QString::fromLatin1(type ? type : "?") + QStringLiteral("\n\n");
        text = buildErrorText(details);
    }
    catch (...) {
        text = buildErrorText(QString());
    }
    if (auto* app = qobject_cast<TracelonApp*>(QCoreApplication::instance()))
        app->m_errorText = text;
    QCoreApplication::exit(1);
}

void TracelonApp::customEvent(QEvent* event)
{
    if (event->type() == static_cast<QEvent::Type>(kQuitEventType)) {
        // The flag goes first so that close handlers run by closeAllWindows can already see it.
        // exit(0) follows whatever the windows answer, so one that refuses to close does not hold
        // up the quit.
        m_quitRequested = true;
        closeAllWindows();
        exit(0);
    }
}

bool isAsianLanguage(const QString& language)
{
    return language == QLatin1String("Japanese") || language == QLatin1String("Chinese")
        || language == QLatin1String("Chinese (Taiwanese)");
}

// Matches by prefix because installed families often carry a suffix: "Noto Sans CJK" is met by
// "Noto Sans CJK JP".
bool fontFamilyAvailable(const QString& prefix)
{
    const QStringList families = QFontDatabase::families();
    for (const QString& family : families) {
        if (family.startsWith(prefix, Qt::CaseSensitive))
            return true;
    }
    return false;
}

QString asianFontFamily()
{
    // "SimHei" is what the devices carry; a Linux desktop has other CJK families.
    const char* const candidates[] = { "SimHei", "Noto Sans CJK SC", "Noto Sans CJK", "WenQuanYi Zen Hei",
        "WenQuanYi Micro Hei", "Droid Sans Fallback", "AR PL UMing" };
    // The order is the preference: a narrower name stands before the shorter prefix that other
    // variants also meet. The full installed name is returned, not the prefix.
    for (const char* candidate : candidates) {
        const QString prefix = QString::fromLatin1(candidate);
        if (!fontFamilyAvailable(prefix))
            continue;
        const QStringList families = QFontDatabase::families();
        for (const QString& family : families) {
            if (family.startsWith(prefix))
                return family;
        }
    }
    return QString();
}

namespace {

void clearTranslator(QTranslator& translator)
{
    // A load that fails empties the translator.
    (void)translator.load(QString());
    installedLanguage = QStringLiteral("English");
}

// Qt's own texts (the file dialog's labels, buttons and questions) in the program's language,
// from Qt's translations where the system has them for it; English otherwise.
void installQtTexts(const QString& language)
{
    // Static because an installed translator must outlive this call. It is taken out before it is
    // emptied, so the early return leaves Qt's texts in English.
    static QTranslator qt;
    QCoreApplication::removeTranslator(&qt);
    (void)qt.load(QString());
    if (language.isEmpty() || language == QLatin1String("English"))
        return;
    // languageToString gives names such as "German". A name that matches none, such as "Chinese
    // (Taiwanese)", leaves Qt's texts in English.
    for (int i = QLocale::AnyLanguage + 1; i <= QLocale::LastLanguage; ++i) {
        const auto candidate = static_cast<QLocale::Language>(i);
        if (QLocale::languageToString(candidate) != language)
            continue;
        // qtbase holds every text of Qt's widgets.
        if (qt.load(QLocale(candidate), QStringLiteral("qtbase"), QStringLiteral("_"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
            QCoreApplication::installTranslator(&qt);
        return;
    }
}

bool installProgramLanguage(QTranslator& translator, const QString& language)
{
    // Alphabet and font are reset before anything can fail, so Greek followed by French ends with
    // 0 and Arial, not with the Greek keyboard.
    keyboardAlphabet = 0;
    QApplication::setFont(QFont(QStringLiteral("Arial"), 16));
    if (language.isEmpty() || language == QLatin1String("English")) {
        clearTranslator(translator);
        return true;
    }
    if (!translator.load(QStringLiteral(":/lang/") + language)) {
        MsgBox::warning(nullptr, QStringLiteral("No Language"),
            QStringLiteral("Cannot load language '%1', using English instead.").arg(language), QStringLiteral("Ok"),
            QString(), QString(), 0, -1);
        clearTranslator(translator);
        return false;
    }
    installedLanguage = language;
    if (!isAsianLanguage(language)) {
        if (language == QLatin1String("Greek"))
            keyboardAlphabet = 1;
        else if (language == QLatin1String("Russian"))
            keyboardAlphabet = 2;
        return true;
    }
    const QString family = asianFontFamily();
    if (!family.isEmpty()) {
        QApplication::setFont(QFont(family, 16));
        return true;
    }
    MsgBox::warning(nullptr, QStringLiteral("No Font"),
        QStringLiteral("No font available for '%1', using English instead.\nYou may need to install an "
                       "extra font.")
            .arg(language),
        QStringLiteral("Ok"), QString(), QString(), 0, -1);
    clearTranslator(translator);
    return false;
}

} // namespace

bool installLanguage(QTranslator& translator, const QString& language)
{
    const bool installed = installProgramLanguage(translator, language);
    // A failed switch passes an empty name, so Qt's texts fall back to English together with the
    // program's.
    installQtTexts(installed ? language : QString());
    return installed;
}

} // namespace TracelonApplication

} // namespace Kit
