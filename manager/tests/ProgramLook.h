#pragma once
// The manager's look for one test, as the program sets it: its style, its font and a language;
// the process gets its own back afterwards.

#include "manager/ManagerStyle.h"

#include "kit/TracelonApp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QTranslator>
#include <QtGui/QFont>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>

namespace ManagerTest {

class ProgramLook {
public:
    explicit ProgramLook(const QString& language)
        : m_font(QApplication::font())
        , m_style(QApplication::style()->name())
        , m_alphabet(Kit::TracelonApplication::keyboardAlphabet)
    {
        QApplication::setStyle(new Manager::ManagerStyle);
        m_loaded = Kit::TracelonApplication::installLanguage(m_translator, language);
        QCoreApplication::installTranslator(&m_translator);
    }
    ~ProgramLook()
    {
        QCoreApplication::removeTranslator(&m_translator);
        QApplication::setStyle(m_style);
        QApplication::setFont(m_font);
        Kit::TracelonApplication::keyboardAlphabet = m_alphabet;
    }
    ProgramLook(const ProgramLook&) = delete;
    ProgramLook& operator=(const ProgramLook&) = delete;
    bool loaded() const { return m_loaded; }

private:
    QFont m_font;
    QString m_style;
    int m_alphabet;
    QTranslator m_translator;
    bool m_loaded = false;
};

} // namespace ManagerTest
