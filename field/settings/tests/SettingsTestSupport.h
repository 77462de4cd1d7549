#pragma once
// The settings screen under test: pages that record every call the screen makes, a main window
// that records where the screen sends it, message boxes answered from a list, and settings of a
// test of their own.

#include "settings/AbstractSettingsWidget.h"
#include "settings/SetupFrame.h"

#include "core/FieldWindow.h"
#include "kit/MsgBox.h"

#include <gtest/gtest.h>

#include <QtCore/QSettings>
#include <QtCore/QTranslator>
#include <QtCore/QVariant>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>

#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace SettingsTest {

// Every call of the screen, in order, as "load 3", "save 3" ...
using CallLog = std::vector<std::string>;

class RecordingPage : public Field::AbstractSettingsWidget {
    Q_OBJECT
public:
    RecordingPage(int index, CallLog& log, QWidget* parent)
        : Field::AbstractSettingsWidget(parent)
        , m_index(index)
        , m_log(log)
    {
    }

    void setServiceProxies(Tqn::Ipc::ServiceProxies* proxies) override
    {
        note("services");
        Field::AbstractSettingsWidget::setServiceProxies(proxies);
    }
    void load() override
    {
        note("load");
        modified = false;
    }
    bool save() override
    {
        note("save");
        if (saves)
            modified = false;
        return saves;
    }
    void resetPage() override
    {
        note("reset");
        modified = false;
    }
    bool isModified() override { return modified; }
    void onBackButtonClicked() override
    {
        note("back");
        emit showBack(false);
    }

    // The page's state as the test sets it.
    bool modified = false;
    bool saves = true;

    // Lets the test emit the page's signals.
    void askClose(bool on) { emit showClose(on); }
    void askBack(bool on) { emit showBack(on); }
    void askPage(int index) { emit showPage(index); }

private:
    void note(const char* call) { m_log.push_back(std::string(call) + " " + std::to_string(m_index)); }
    int m_index;
    CallLog& m_log;
};

// The pages a test's screen is made of: recording ones, each at its tab index.
inline Field::SettingsPageFactories recordingPages(CallLog& log)
{
    Field::SettingsPageFactories factories;
    for (int i = 0; i < Field::kSettingsPageCount; ++i)
        factories[std::size_t(i)] = [&log, i](QWidget* parent) { return new RecordingPage(i, log, parent); };
    return factories;
}

class RecordingWindow : public FieldCore::FieldWindow {
public:
    void showPage(int page, bool initialise) override
    {
        shown.emplace_back(page, initialise);
        m_current = page;
    }
    int currentPage() const override { return m_current; }
    void onModelChanged() override { }
    void updateEditButtons() override { ++editButtonUpdates; }

    std::vector<std::pair<int, bool>> shown;
    int editButtonUpdates = 0;

private:
    int m_current = 0;
};

// Answers each message box with the next code of the list (Ok once the list is used up) and
// keeps what the boxes said.
class Answers {
public:
    explicit Answers(std::deque<int> codes = {})
        : m_codes(std::move(codes))
    {
        Kit::MsgBox::setExecHook([this](Kit::MsgBox& box) {
            titles.push_back(box.windowTitle().toStdString());
            texts.push_back(box.textLabel->text().toStdString());
            std::vector<std::string> shown;
            for (QPushButton* button : { box.button0, box.button1, box.button2, box.button3 }) {
                if (!button->isHidden())
                    shown.push_back(button->text().toStdString());
            }
            buttons.push_back(shown);
            if (m_codes.empty())
                return int(Kit::MsgBox::Ok);
            const int code = m_codes.front();
            m_codes.pop_front();
            return code;
        });
    }
    ~Answers() { Kit::MsgBox::setExecHook({}); }
    Answers(const Answers&) = delete;
    Answers& operator=(const Answers&) = delete;

    std::vector<std::string> titles;
    std::vector<std::string> texts;
    std::vector<std::vector<std::string>> buttons; // the shown buttons of each box

private:
    std::deque<int> m_codes;
};

// Puts every text of one context in brackets, so that a test sees what was translated again.
class BracketTranslator : public QTranslator {
public:
    explicit BracketTranslator(const char* context)
        : m_context(context)
    {
    }
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QLatin1String(context) != QLatin1String(m_context))
            return QString();
        return QLatin1Char('[') + QLatin1String(source) + QLatin1Char(']');
    }
    bool isEmpty() const override { return false; }

private:
    const char* m_context;
};

// Empties the stored settings and puts back what the process had when it ends.
class SettingsSnapshot {
public:
    SettingsSnapshot()
    {
        const QSettings settings;
        for (const QString& key : settings.allKeys())
            m_before.emplace_back(key, settings.value(key));
        QSettings().clear();
    }
    ~SettingsSnapshot()
    {
        QSettings settings;
        settings.clear();
        for (const auto& [key, value] : m_before)
            settings.setValue(key, value);
    }
    SettingsSnapshot(const SettingsSnapshot&) = delete;
    SettingsSnapshot& operator=(const SettingsSnapshot&) = delete;

private:
    std::vector<std::pair<QString, QVariant>> m_before;
};

// Every test starts from no stored settings; what the process had is put back afterwards.
class SettingsSandbox : public testing::Test {
protected:
    void SetUp() override { m_snapshot.emplace(); }
    void TearDown() override { m_snapshot.reset(); }

private:
    std::optional<SettingsSnapshot> m_snapshot;
};

} // namespace SettingsTest
