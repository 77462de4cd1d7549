#pragma once
// Helpers of the library's tests: the sqlite3 command-line tool as the independent reader
// of the files we write, and fixtures made by SQL scripts.

#include "base/text/TypedText.h"
#include "base/text/ValueFormatter.h"
#include "testsupport/TestSupport.h"
#include "workshop/core/settings/HostSettings.h"
#include "workshop/library/LibraryDatabase.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtCore/QTranslator>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <deque>
#include <functional>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace LibraryTest {

inline std::string trimmed(std::string out)
{
    while (!out.empty() && (out.back() == '\n' || out.back() == '\r' || out.back() == ' '))
        out.pop_back();
    return out;
}

// One statement (or dot command) through the sqlite3 tool; its output, trimmed.
inline std::string sqlite3(const std::filesystem::path& file, const std::string& statement)
{
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "sqlite3", file.string(), statement });
    EXPECT_EQ(r.exitCode, 0) << r.output;
    return trimmed(r.output);
}

inline std::string readText(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// Runs a script of tests/data through the sqlite3 tool into a new file.
inline void runScript(const std::filesystem::path& file, const std::string& scriptName)
{
    const std::string script = readText(TqnTest::testData() / scriptName);
    ASSERT_FALSE(script.empty()) << scriptName;
    const TqnTest::CheckerResult r = TqnTest::runChecker({ "sqlite3", "-bail", file.string() }, script);
    ASSERT_EQ(r.exitCode, 0) << r.output;
}

// Lets the event loop run until the condition holds; false after the time-out.
inline bool processUntil(const std::function<bool()>& condition, int timeoutMs = 5000)
{
    QElapsedTimer timer;
    timer.start();
    while (!condition()) {
        if (timer.elapsed() > timeoutMs)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// The program's language for the life of the scope, as the settings hold it ("Deutsch" for a
// German install) and as the start-up gives it to typed numbers (German's decimal comma); the
// earlier one back at its end.
class ProgramLanguage {
public:
    explicit ProgramLanguage(const char* language)
        : m_saved(Workshop::hostLanguage())
        , m_savedSign(Tqn::typedDecimalSign())
    {
        Workshop::setHostLanguage(QString::fromLatin1(language));
        Tqn::setTypedDecimalSign(QString::fromLatin1(language) == QStringLiteral("Deutsch") ? ',' : '.');
    }
    ~ProgramLanguage()
    {
        Workshop::setHostLanguage(m_saved);
        Tqn::setTypedDecimalSign(m_savedSign);
    }
    ProgramLanguage(const ProgramLanguage&) = delete;
    ProgramLanguage& operator=(const ProgramLanguage&) = delete;

private:
    QString m_saved;
    char m_savedSign;
};

// A German install for the life of the scope: the program's language as ProgramLanguage sets
// it, and the German translation, shipped beside the program (and the tests), installed.
class GermanInstall {
public:
    GermanInstall()
        : m_language("Deutsch")
    {
        m_loaded = m_translation.load(QCoreApplication::applicationDirPath() + QStringLiteral("/language/Deutsch.qm"));
        if (m_loaded)
            QCoreApplication::installTranslator(&m_translation);
    }
    ~GermanInstall()
    {
        if (m_loaded)
            QCoreApplication::removeTranslator(&m_translation);
    }
    GermanInstall(const GermanInstall&) = delete;
    GermanInstall& operator=(const GermanInstall&) = delete;
    bool loaded() const { return m_loaded; }

private:
    ProgramLanguage m_language;
    QTranslator m_translation;
    bool m_loaded = false;
};

inline QString qpath(const std::filesystem::path& p)
{
    return QString::fromStdString(p.string());
}

inline Tqn::RecordValues named(const QString& name)
{
    Tqn::RecordValues values;
    values.insert(QStringLiteral("_1"), name);
    return values;
}

// Answers every message box that comes up while it lives, from a timer, with the next answer
// (Ok when none are left), and keeps each box's title and text. A box the test did not
// expect is recorded instead of blocking the test.
class BoxAnswers {
public:
    explicit BoxAnswers(std::deque<QMessageBox::StandardButton> answers = {})
        : m_answers(std::move(answers))
    {
        m_poll.setInterval(5);
        QObject::connect(&m_poll, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box == nullptr || !box->isVisible())
                return;
            titles << box->windowTitle();
            texts << box->text();
            plainText << (box->textFormat() == Qt::PlainText);
            defaults << (box->defaultButton() != nullptr ? box->defaultButton()->text() : QString());
            QMessageBox::StandardButton answer = QMessageBox::Ok;
            if (!m_answers.empty()) {
                answer = m_answers.front();
                m_answers.pop_front();
            }
            if (QAbstractButton* button = box->button(answer))
                button->click();
            else
                box->reject();
        });
        m_poll.start();
    }

    QStringList titles;
    QStringList texts;
    QList<bool> plainText;
    QStringList defaults; // the text of each box's default button, the one Enter presses

private:
    std::deque<QMessageBox::StandardButton> m_answers;
    QTimer m_poll;
};

} // namespace LibraryTest
