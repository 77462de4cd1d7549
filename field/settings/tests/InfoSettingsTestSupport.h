/*
 * Runs the page without real dialogs or real device folders. InfoDevice points the device's base
 * folders at a temporary directory, and its write helpers fill that directory before a test loads
 * the page. ScriptedPage overrides the page's modal steps, so a button click runs straight through
 * on answers queued beforehand. Afterwards the read helpers go back to the disk, which separates
 * what was saved from what the page merely holds in memory.
 */
#pragma once
// The information page under test: a temporary device whose settings folder holds the
// configurations, templates, report templates and logos a test writes, and a page whose modal
// steps are answered from lists.

#include "settings/InfoSettingsWidget.h"
#include "settings/NewInfoConfigDlg.h"
#include "settings/tests/SettingsTestSupport.h"

#include "core/ProcessState.h"
#include "kit/LineEdit.h"
#include "kit/UserFieldsDlg.h"
#include "kit/UserFieldsFrame.h"
#include "projects/ProjectInfoFile.h"

#include "measurement/MsrAttrDef.h"
#include "report/InfoConfig.h"

#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QSettings>
#include <QtCore/QTemporaryDir>
#include <QtGui/QImage>
#include <QtWidgets/QComboBox>

#include <deque>
#include <functional>
#include <memory>

namespace InfoSettingsTest {

// Borrows the string's own buffer, so the result is valid only while that string lives unchanged.
inline const char16_t* utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

// A null pointer becomes a null QString, which compares equal to an empty one; other values are
// read up to their terminating zero.
inline QString text(const char16_t* value)
{
    return value ? QString::fromUtf16(value) : QString();
}

// What the scripted page answers: the new-configuration dialog gets a name and a base and is
// accepted (or not), the name prompt gets the entries in turn and is cancelled when they run
// out, the template editor runs the given step.
class ScriptedPage : public Field::InfoSettingsWidget {
public:
    using InfoSettingsWidget::InfoSettingsWidget;

    // The base is matched by its text in the dialog's combo box. With accept false the name and
    // base are ignored.
    struct NewConfigAnswer {
        QString name;
        QString base;
        bool accept = true;
    };
    std::deque<NewConfigAnswer> newConfigAnswers;
    std::deque<QString> promptEntries;
    // Counts cancelled prompts too, so a test can tell "asked and cancelled" from "not asked".
    int prompts = 0;
    // While unset, the editor counts as cancelled.
    std::function<bool(Kit::UserFieldsDlg&)> editorStep;
    int editorRuns = 0;
    // The USB disk: its folder, empty while none is in.
    QString usbFolder;
    int usbQuestions = 0;

protected:
    bool runNewConfigDialog(Field::NewInfoConfigDlg& dialog) override
    {
        if (newConfigAnswers.empty())
            return false;
        // Copied, because pop_front destroys the queued element before its values are used.
        const NewConfigAnswer answer = newConfigAnswers.front();
        newConfigAnswers.pop_front();
        if (!answer.accept)
            return false;
        dialog.nameEdit->setText(answer.name);
        dialog.configsCombo->setCurrentIndex(dialog.configsCombo->findText(answer.base));
        // The dialog is not executed; its OK slot is called directly. The result is then read back
        // from the dialog, so a name its slot does not accept comes out as a refusal here as well.
        dialog.on_okButton_clicked();
        return dialog.result() == QDialog::Accepted;
    }
    bool promptTemplateName(QString& entry) override
    {
        ++prompts;
        if (promptEntries.empty())
            return false;
        // Written only on acceptance; a cancelled prompt leaves the caller's text as it was.
        entry = promptEntries.front();
        promptEntries.pop_front();
        return true;
    }
    bool usbDiskFolder(QString& folder) override
    {
        ++usbQuestions;
        // The folder is assigned even when no disk is in, so the caller's string is then emptied
        // and the result is false.
        folder = usbFolder;
        return !usbFolder.isEmpty();
    }
    QString mountedUsbDiskFolder() override { return usbFolder; }
    bool runTemplateEditor(Kit::UserFieldsDlg& editor) override
    {
        ++editorRuns;
        return editorStep ? editorStep(editor) : false;
    }
};

class InfoDevice : public SettingsTest::SettingsSandbox {
protected:
    void SetUp() override
    {
        SettingsTest::SettingsSandbox::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        m_settingsDir = m_dir.filePath(QStringLiteral("settings"));
        m_projectDir = m_dir.filePath(QStringLiteral("projects"));
        ASSERT_TRUE(QDir().mkpath(m_settingsDir));
        ASSERT_TRUE(QDir().mkpath(m_projectDir));
        // The lambdas hold this fixture's address and read the members when called, so they must
        // not be called after the fixture is gone.
        FieldCore::setDeviceBaseFolders({ [this] { return m_projectDir; }, [this] { return m_settingsDir; } });
    }
    void TearDown() override
    {
        // Undone in reverse order of SetUp, while the members the lambdas read still exist.
        FieldCore::resetProcessState();
        SettingsTest::SettingsSandbox::TearDown();
    }

    QString settingsFile(const QString& relative) const { return QDir(m_settingsDir).filePath(relative); }
    // True for a folder as well as for a file.
    bool exists(const QString& relative) const { return QFileInfo::exists(settingsFile(relative)); }
    // Succeeds when the folder is already there. As in the other void helpers, a failed assertion
    // leaves only the helper; the test body goes on.
    void makeFolder(const QString& relative) const { ASSERT_TRUE(QDir().mkpath(settingsFile(relative))); }

    // The four names are stored unchecked, so a test can name files that do not exist.
    void writeConfig(const QString& name, const QString& project, const QString& measurement, const QString& pdf,
        const QString& logo) const
    {
        makeFolder(QStringLiteral("config"));
        Tqn::InfoConfig config;
        config.setProjectTemplateName(utf16(project));
        config.setMeasurementTemplateName(utf16(measurement));
        config.setPdfTemplateName(utf16(pdf));
        config.setLogoName(utf16(logo));
        ASSERT_TRUE(config.storeFile(settingsFile(QStringLiteral("config/%1.iconf").arg(name))));
    }
    // A configuration whose four files all exist.
    void writeCompleteConfig(const QString& name, const QString& stem) const
    {
        // Stem "A" gives attrDef/APrj.tqad, attrDef/AMsr.tqad, pdfDef/A.pdfTmpl and images/A.png.
        // The configuration names the logo with its extension and the others without.
        writeTemplate(stem + QStringLiteral("Prj"));
        writeTemplate(stem + QStringLiteral("Msr"));
        writeFile(QStringLiteral("pdfDef/%1.pdfTmpl").arg(stem), "report");
        writeLogo(stem + QStringLiteral(".png"));
        writeConfig(
            name, stem + QStringLiteral("Prj"), stem + QStringLiteral("Msr"), stem, stem + QStringLiteral(".png"));
    }
    void writeTemplate(const QString& name) const
    {
        makeFolder(QStringLiteral("attrDef"));
        // Templates written here share the built-in fields and differ only by file name.
        ASSERT_TRUE(TqnSD::MsrAttrDefList::save(
            *FieldProjects::builtInInfoDefinitions(), settingsFile(QStringLiteral("attrDef/%1.tqad").arg(name))));
    }
    void writeFile(const QString& relative, const QByteArray& content) const
    {
        ASSERT_TRUE(QDir().mkpath(QFileInfo(settingsFile(relative)).absolutePath()));
        // Opening for writing truncates, so a second call replaces the content; the destructor
        // closes and flushes the file.
        QFile file(settingsFile(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    void writeLogo(const QString& name, QSize size = QSize(40, 20)) const
    {
        makeFolder(QStringLiteral("images"));
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::blue);
        // The image format follows from the name's extension, so the name must carry one.
        ASSERT_TRUE(image.save(settingsFile(QStringLiteral("images/") + name)));
    }
    QByteArray read(const QString& relative) const
    {
        QFile file(settingsFile(relative));
        // A file that cannot be opened and an empty file both read as an empty array.
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    std::unique_ptr<Tqn::InfoConfig> storedConfig(const QString& name) const
    {
        // Loads afresh from disk and takes ownership of the result, independent of the page's own
        // copy.
        return std::unique_ptr<Tqn::InfoConfig>(
            Tqn::InfoConfig::loadFile(settingsFile(QStringLiteral("config/%1.iconf").arg(name))));
    }
    QStringList configFiles() const
    {
        // Sorted by name. Folders are left out, and a missing config folder gives an empty list.
        return QDir(settingsFile(QStringLiteral("config"))).entryList(QDir::Files, QDir::Name);
    }
    static QStringList items(const QComboBox* combo)
    {
        QStringList list;
        for (int i = 0; i < combo->count(); ++i)
            list << combo->itemText(i);
        return list;
    }

    // Deletes the folder and its content when the fixture is destroyed.
    QTemporaryDir m_dir;
    QString m_settingsDir;
    QString m_projectDir;
};

} // namespace InfoSettingsTest
