#pragma once
// The field application's application object (an exception barrier around every event
// handler and the quit event), its language loading, and the alphabet of the on-screen
// keyboards.

#include <QtWidgets/QApplication>

class QTranslator;

namespace Kit {

namespace TracelonApplication {

// The alphabet the on-screen keyboards offer besides Latin: 0 Latin only, 1 Greek, 2 Russian.
// Written by installLanguage (and by tests); GUI thread only.
inline int keyboardAlphabet = 0;

// The English name of the language in effect ("English" when no translation is): written by
// installLanguage (and by tests); GUI thread only.
inline QString installedLanguage = QStringLiteral("English");

// The event type that asks the application to quit with exit code 0.
inline constexpr int kQuitEventType = 1000;

class TracelonApp : public QApplication {
    Q_OBJECT
public:
    TracelonApp(int& argc, char** argv);

    // Delivers the event; an exception escaping the handler becomes errorText and ends the
    // event loop with exit code 1.
    bool notify(QObject* receiver, QEvent* event) override;

    bool m_quitRequested = false;
    QString m_errorText;

    // The text kept for an exception (details empty for one that is not a std::exception).
    static QString buildErrorText(const QString& details);
    // Keeps the text of the exception being handled (call inside a catch block) and ends the
    // event loop with exit code 1, as an exception escaping an event handler does.
    static void captureCurrentException();

protected:
    void customEvent(QEvent* event) override;
};

// Installs the named language (English name; empty and "English" mean English) into the
// installed translator, and Qt's own texts in it where the system has them. True when that
// language is in effect, false when English is used instead (a warning box says why).
bool installLanguage(QTranslator& translator, const QString& language);
bool isAsianLanguage(const QString& language);
bool fontFamilyAvailable(const QString& prefix);
// The first family offered for the Asian languages that the font database holds: "SimHei",
// then common CJK families of Linux systems; empty when none is installed.
QString asianFontFamily();

} // namespace TracelonApplication

} // namespace Kit
